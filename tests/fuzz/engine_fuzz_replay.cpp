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
// What base fields mostly hold, and what a paste can add.
constexpr char kBaseBytes[] = "0123456789012345678901 +-";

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
// the rest are any byte. Three in ten are shaped as the panels' fields; about a quarter are calculations: two
// numbers of up to 17 digits (16 is the longest operand) joined by '+', '-' or '*', long enough to reach
// saturated sums and products.
void feedRandom(long count) {
    std::mt19937_64 rng(1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> smallBase(0, 17);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> operandLength(0, 17);
    std::uniform_int_distribution<std::size_t> numberByte(0, sizeof kNumberBytes - 2);
    std::uniform_int_distribution<std::size_t> signByte(0, sizeof kSignBytes - 2);
    std::uniform_int_distribution<std::size_t> baseByte(0, sizeof kBaseBytes - 2);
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
        const int shape = percent(rng);
        if (shape < 30) {
            // The panels' six fields, split at '|' (see fieldsOf): number, base, base, number, base, base.
            // Mostly bases 2 to 16 and digits that fit them; sometimes empty, too long, any base text, or
            // a byte from the upper half.
            input[0] = static_cast<std::uint8_t>(anyByte(rng));
            const auto baseField = [&](int& value) {
                std::vector<std::uint8_t> field;
                value = 16;
                if (percent(rng) < 75) {
                    value = std::uniform_int_distribution<int>(2, 16)(rng);
                    for (const char c : std::to_string(value))
                        field.push_back(static_cast<std::uint8_t>(c));
                    return field;
                }
                for (std::size_t k = length(rng) % 4; k > 0; --k)
                    field.push_back(percent(rng) < 85
                                        ? static_cast<std::uint8_t>(kBaseBytes[baseByte(rng)])
                                        : static_cast<std::uint8_t>(0x80 + anyByte(rng) % 0x80));
                return field;
            };
            const auto numberField = [&](int fits) {
                std::vector<std::uint8_t> field;
                for (std::size_t k = percent(rng) < 5 ? 0 : 1 + length(rng) % 10; k > 0; --k) {
                    const int roll = percent(rng);
                    if (roll < 85)
                        field.push_back(kDigitBytes[std::uniform_int_distribution<int>(0, fits - 1)(rng)]);
                    else if (roll < 96)
                        field.push_back(kNumberBytes[numberByte(rng)]);
                    else
                        field.push_back(static_cast<std::uint8_t>(0x80 + anyByte(rng) % 0x80));
                }
                return field;
            };
            int firstBase = 16;
            int secondBase = 16;
            int unused = 16;
            std::vector<std::vector<std::uint8_t>> fields(6);
            fields[1] = baseField(firstBase);
            fields[2] = baseField(unused);
            fields[4] = baseField(secondBase);
            fields[5] = baseField(unused);
            // Column work needs one base for both numbers and the result.
            if (percent(rng) < 25) {
                fields[4] = fields[5] = fields[1];
                secondBase = firstBase;
            }
            fields[0] = numberField(firstBase);
            fields[3] = numberField(secondBase);
            for (std::size_t field = 0; field < fields.size(); ++field) {
                if (field > 0)
                    input.push_back('|');
                input.insert(input.end(), fields[field].begin(), fields[field].end());
            }
        } else if (shape < 53) {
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
