// What a user downloads for the window, set beside the web edition's page
// in the summary: the built executable stripped, then gzip -9
// ("gzipped_KiB"). The shared libraries it loads (SDL2, libpng, ...) come
// with the system and are not counted.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;

// The bytes gzip -9 makes of the data: zlib's deflate at level 9 with the
// gzip wrapper; 0 when zlib fails.
std::size_t gzipped_size(const std::string& data) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
    std::vector<unsigned char> out(deflateBound(&stream, data.size()) + 64);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const std::size_t size = stream.total_out;
    deflateEnd(&stream);
    return status == Z_STREAM_END ? size : 0;
}

void BM_WindowDownloadSize(benchmark::State& state) {
    testing_support::TemporaryDirectory scratch{"bench-size"};
    const fs::path stripped = scratch / "marbeta";
    std::size_t gzipped = 0;
    std::size_t plain = 0;
    for (auto _ : state) {
        if (bench::run_timed(scratch.path(), {"strip", "-o", stripped.string(), bench::program()})
                .status != 0) {
            state.SkipWithError("strip failed");
            break;
        }
        const std::string bytes = testing_support::read_file(stripped);
        plain = bytes.size();
        gzipped = gzipped_size(bytes);
    }
    state.counters["stripped_KiB"] = static_cast<double>(plain) / 1024;
    state.counters["gzipped_KiB"] = static_cast<double>(gzipped) / 1024;
}
BENCHMARK(BM_WindowDownloadSize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
