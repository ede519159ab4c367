#include "bench/bench_support.h"

#include <fstream>
#include <random>

#include "testing/temporary_directory.h"

namespace bench {

namespace {

struct NamesDirectory {
    testing_support::TemporaryDirectory directory{"bench"};
    std::string text = directory.path().string() + "/";
    NamesDirectory() {
        // Names of 6-12 letters and digits in mixed case, so that sorting and
        // the case-blind matching have real work to do.
        std::mt19937 generator(12345);
        const std::string alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> length(6, 12);
        for (std::size_t i = 0; i < name_count; ++i) {
            std::string name = std::to_string(i) + "_";
            for (int n = length(generator); n > 0; --n) name += alphabet[pick(generator)];
            std::ofstream(directory / (name + (i % 2 ? ".qls" : ".QLS")));
        }
    }
};

}  // namespace

const std::string& many_names_directory() {
    static const NamesDirectory names;
    return names.text;
}

}  // namespace bench
