// SPDX-License-Identifier: MIT
// Runs the engine's fuzz properties without libFuzzer: every file of the given corpus directories, then
// a fixed-seed random set shaped like field input. Any broken property aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr char kNumberBytes[] = "0123456789ABCDEFabcdef";
constexpr char kDigitBytes[] = "0123456789ABCDEF";
constexpr char kSignBytes[] = "+-*";

void feed(const std::vector<std::uint8_t>& input) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

std::size_t replayFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    feed(input);
    return 1;
}

std::size_t replay(const std::filesystem::path& path) {
    if (!std::filesystem::is_directory(path))
        return replayFile(path);
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file())
            count += replayFile(entry.path());
    return count;
}

// Mostly valid bases and digits that fit them, so that most inputs reach Evaluate and the round trip;
// the rest are any byte. A third are calculations: two numbers of up to 17 digits (16 is the longest
// operand) joined by '+', '-' or '*', long enough to reach saturated sums and products.
void feedRandom(long count) {
    std::mt19937_64 rng(1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> smallBase(0, 17);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> operandLength(0, 17);
    std::uniform_int_distribution<std::size_t> numberByte(0, sizeof kNumberBytes - 2);
    std::uniform_int_distribution<std::size_t> signByte(0, sizeof kSignBytes - 2);
    std::vector<std::uint8_t> input;
    for (long i = 0; i < count; ++i) {
        const int base = percent(rng) < 80 ? smallBase(rng) : anyByte(rng);
        input.assign(1, static_cast<std::uint8_t>(base));
        const auto addDigits = [&](std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) {
                const int roll = percent(rng);
                if (roll < 75 && base % 32 >= 2 && base % 32 <= 16)
                    input.push_back(kDigitBytes[std::uniform_int_distribution<int>(0, base % 32 - 1)(rng)]);
                else if (roll < 92)
                    input.push_back(kNumberBytes[numberByte(rng)]);
                else
                    input.push_back(static_cast<std::uint8_t>(anyByte(rng)));
            }
        };
        if (percent(rng) < 33) {
            // Half of the operands are 16 digits long: in base 16 two of them can overflow a sum.
            const auto pickOperandLength = [&] { return percent(rng) < 50 ? 16 : operandLength(rng); };
            addDigits(pickOperandLength());
            input.push_back(kSignBytes[signByte(rng)]);
            addDigits(pickOperandLength());
        } else {
            addDigits(length(rng));
        }
        feed(input);
    }
}

} // namespace

int main(int argc, char** argv) {
    long randomCount = 500000;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--random" && i + 1 < argc)
            randomCount = std::strtol(argv[++i], nullptr, 10);
        else
            paths.emplace_back(arg);
    }

    std::size_t files = 0;
    for (const auto& path : paths)
        files += replay(path);
    if (files == 0) {
        std::fputs(
            "engine_fuzz_replay: no corpus files found; usage: engine_fuzz_replay [--random N] PATH...\n",
            stderr);
        return EXIT_FAILURE;
    }
    feedRandom(randomCount);
    std::printf("engine_fuzz_replay: %zu corpus files and %ld random inputs (seed 1), every property held\n",
                files, randomCount);
    return EXIT_SUCCESS;
}
