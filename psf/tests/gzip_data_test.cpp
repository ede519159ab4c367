// Gzip input: members one after the other as gunzip reads them, and data
// damaged, cut short or too large refused with a reason.
#include "psf/gzip_data.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One gzip member of the bytes, as gzip(1) writes it.
Bytes gzipped(const Bytes& plain) {
    z_stream stream{};
    // The zeroed stream makes zlib use its own allocator. 16 + MAX_WBITS asks for a gzip wrapper,
    // the form gunzip expects.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    // Room for the whole result, since the single deflate call below must finish the stream; the
    // buffer is cut to the bytes written afterwards.
    Bytes out(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32);
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Bytes that step by 7, and by 8 at each multiple of 251, so the pattern does not simply repeat
// every 256 bytes.
Bytes counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

TEST(Gzip, ReadsOneMemberOrSeveral) {
    // 100000 bytes are more than the 65536-byte chunk gunzip inflates into, so the first member
    // takes several rounds.
    const Bytes first = counting(100000), second = {'P', 'S', 'F'};
    const Bytes one = gzipped(first);
    EXPECT_TRUE(psf::is_gzip(one));
    // The plain bytes begin 0, 7, not 1F 8B.
    EXPECT_FALSE(psf::is_gzip(first));
    const auto plain = psf::gunzip(one, 1u << 20);
    ASSERT_TRUE(plain) << plain.error().message;
    EXPECT_EQ(*plain, first);
    Bytes two = one;
    const Bytes more = gzipped(second);
    two.insert(two.end(), more.begin(), more.end());
    const auto both = psf::gunzip(two, 1u << 20);
    ASSERT_TRUE(both) << both.error().message;
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(*both, expected);
}

TEST(Gzip, RefusesDamagedShortAndOversizedData) {
    const Bytes whole = gzipped(counting(5000));
    Bytes damaged = whole;
    // Index 10 because the header zlib writes here, without a file name, takes ten bytes.
    damaged[10] ^= 0xFF;  // the first byte of the deflate data
    damaged[11] ^= 0xFF;
    struct Case {
        const char* what;
        Bytes bytes;
        std::size_t largest;
        const char* message;
    };
    // Cutting 12 bytes removes the 8-byte trailer and the last 4 bytes of deflate data, so input
    // runs out before the stream ends. The 3 MiB of zeros compress to little, so only the inflated
    // size can break the 2 MiB limit.
    const Case cases[] = {
        {"damaged", damaged, 1u << 20, "damaged gzip data"},
        {"cut short", Bytes(whole.begin(), whole.end() - 12), 1u << 20, "gzip data cut short"},
        {"too large", gzipped(Bytes(3u << 20, 0)), 2u << 20,
         "more than 2 MiB once decompressed, too large for a font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plain = psf::gunzip(c.bytes, c.largest);
        // Ends the whole test at the first case accepted, as there is no error to read then; the
        // trace names the case.
        ASSERT_FALSE(plain);
        EXPECT_EQ(plain.error().message, c.message);
    }
}

}  // namespace
