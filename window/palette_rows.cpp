/*
 * Turns rows of colour indices into 32-bit pixels by table lookup. The palette is first cut into
 * four byte planes; the vector form looks sixteen indices up in each plane, then interleaves the
 * four results into whole pixels. An x86 build chooses between that and the plain loop at run
 * time, and other builds have the loop alone. The plain loop also takes the rows too short for one
 * vector group.
 */
#include "window/palette_rows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MARBETA_SHUFFLED_ROWS 1
#endif

namespace platform {

PaletteTable palette_table(const std::array<std::uint32_t, 16>& entries) {
    PaletteTable table;
    table.entries = entries;
    // Plane k takes bits 8k to 8k + 7: an entry 5 of 0x00112233 puts 0x33, 0x22, 0x11 and 0x00 at
    // position 5 of planes 0 to 3.
    for (std::size_t entry = 0; entry < entries.size(); ++entry)
        for (std::size_t k = 0; k < table.planes.size(); ++k)
            table.planes[k][entry] = static_cast<std::uint8_t>(entries[entry] >> (8 * k));
    return table;
}

void convert_palette_row_plain(const std::uint8_t* indices, std::uint32_t* pixels, int count,
                               const PaletteTable& palette) {
    for (int i = 0; i < count; ++i) pixels[i] = palette.entries[indices[i] & 15u];
}

#if defined(MARBETA_SHUFFLED_ROWS)

namespace {

// The attribute allows SSSE3 instructions in this function alone, whatever the build's baseline,
// so it may be called only once has_shuffle() has said yes.
__attribute__((target("ssse3"))) void convert_shuffled(const std::uint8_t* indices,
                                                       std::size_t index_stride,
                                                       std::uint32_t* pixels,
                                                       std::size_t pixel_stride, int count,
                                                       int rows, const PaletteTable& palette) {
    // The last group starts at count - 16, which would lie before the row here; a count of 0 also
    // ends in this branch.
    if (count < 16) {
        for (int row = 0; row < rows; ++row)
            convert_palette_row_plain(indices + static_cast<std::size_t>(row) * index_stride,
                                      pixels + static_cast<std::size_t>(row) * pixel_stride,
                                      count, palette);
        return;
    }
    const auto plane = [&](std::size_t k) {
        // The aligned load relies on the table's alignas(16): each plane is 16 bytes long, so all
        // four start on a boundary.
        return _mm_load_si128(reinterpret_cast<const __m128i*>(palette.planes[k].data()));
    };
    const __m128i plane0 = plane(0);
    const __m128i plane1 = plane(1);
    const __m128i plane2 = plane(2);
    const __m128i plane3 = plane(3);
    const __m128i low_bits = _mm_set1_epi8(0x0F);
    for (int row = 0; row < rows; ++row, indices += index_stride, pixels += pixel_stride) {
        // For a count of 37 the groups start at 0, 16 and 21, the last moved back from 32.
        for (int i = 0;; i += 16) {
            // The last group ends at the row's end, overlapping the one
            // before: the pixels written twice are the same pixels.
            if (i + 16 > count) i = count - 16;
            // The shuffle gives 0 for an index byte with its top bit set, so without the mask 0x85
            // would give a zero byte instead of entry 5's.
            const __m128i index = _mm_and_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i)), low_bits);
            const __m128i b0 = _mm_shuffle_epi8(plane0, index);
            const __m128i b1 = _mm_shuffle_epi8(plane1, index);
            const __m128i b2 = _mm_shuffle_epi8(plane2, index);
            const __m128i b3 = _mm_shuffle_epi8(plane3, index);
            // Bytes 0 and 1, and 2 and 3, side by side; then the pairs
            // together: four pixels a register, in the order of the indices.
            const __m128i low01 = _mm_unpacklo_epi8(b0, b1);
            const __m128i high01 = _mm_unpackhi_epi8(b0, b1);
            const __m128i low23 = _mm_unpacklo_epi8(b2, b3);
            const __m128i high23 = _mm_unpackhi_epi8(b2, b3);
            auto* out = reinterpret_cast<__m128i*>(pixels + i);
            // Plane 0 goes lowest in memory, so the bytes 33 22 11 00 read back on little-endian
            // x86 as 0x00112233.
            _mm_storeu_si128(out, _mm_unpacklo_epi16(low01, low23));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low01, low23));
            _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high01, high23));
            _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high01, high23));
            if (i + 16 == count) break;
        }
    }
}

bool has_shuffle() {
    // The processor is asked once, at the first call; later rows reuse the answer.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
}

}  // namespace

void convert_palette_rows(const std::uint8_t* indices, std::size_t index_stride,
                          std::uint32_t* pixels, std::size_t pixel_stride, int count, int rows,
                          const PaletteTable& palette) {
    if (has_shuffle()) {
        convert_shuffled(indices, index_stride, pixels, pixel_stride, count, rows, palette);
        return;
    }
    for (int row = 0; row < rows; ++row, indices += index_stride, pixels += pixel_stride)
        convert_palette_row_plain(indices, pixels, count, palette);
}

#else

void convert_palette_rows(const std::uint8_t* indices, std::size_t index_stride,
                          std::uint32_t* pixels, std::size_t pixel_stride, int count, int rows,
                          const PaletteTable& palette) {
    for (int row = 0; row < rows; ++row, indices += index_stride, pixels += pixel_stride)
        convert_palette_row_plain(indices, pixels, count, palette);
}

#endif

void convert_palette_row(const std::uint8_t* indices, std::uint32_t* pixels, int count,
                         const PaletteTable& palette) {
    // With a single row no stride is needed to reach another, so both are 0.
    convert_palette_rows(indices, 0, pixels, 0, count, 1, palette);
}

}  // namespace platform
