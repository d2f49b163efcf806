// SPDX-License-Identifier: MIT
#include "numerals.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// One fixed set of values for every run: log-uniform magnitudes, so short and long texts are both
// represented, all within what Render writes.
const std::vector<std::uint64_t>& values() {
    // Built by the lambda on the first call and kept; later calls return the same vector, so all
    // benchmarks in a run work on identical values.
    static const std::vector<std::uint64_t> chosen = [] {
        // The constant seed makes runs repeatable with one standard library. How
        // uniform_int_distribution maps the engine's output is left to the implementation, so
        // another library may pick other values.
        std::mt19937_64 rng(7);
        std::uniform_int_distribution<int> pickBits(1, 31);
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 1024; ++i) {
            const int bits = pickBits(rng);
            // The remainder keeps the low bits: 4 bits give 0 to 15, and 31 bits give at most
            // 2147483647, which is exactly kMaxRenderable. Raising the upper bound of pickBits
            // would make Render refuse some values.
            out.push_back(rng() % (std::uint64_t{1} << bits));
        }
        return out;
    }();
    return chosen;
}

// The same values written in base, as the engine reads them and as the standard parser reads them.
struct Texts {
    std::vector<std::u32string> wide;
    std::vector<std::string> narrow;
};

Texts textsIn(int base) {
    Texts texts;
    for (std::uint64_t v : values()) {
        // value() throws if Render refuses. A value below the base arrives with its leading zero,
        // such as "05", so both parsers read that extra digit.
        const std::string digits = numerals::Render(v, base).value();
        texts.narrow.push_back(digits);
        texts.wide.emplace_back(digits.begin(), digits.end());
    }
    return texts;
}

void BM_Evaluate(benchmark::State& state) {
    const int base = static_cast<int>(state.range(0));
    // Prepared before the timed loop, so rendering the texts is not measured.
    const Texts texts = textsIn(base);
    for (auto _ : state)
        for (const auto& text : texts.wide)
            benchmark::DoNotOptimize(numerals::Evaluate(text, base));
    // One iteration covers the whole set, so the item count is what gives a rate per text.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.wide.size()));
}

void BM_FromChars(benchmark::State& state) {
    const int base = static_cast<int>(state.range(0));
    const Texts texts = textsIn(base);
    for (auto _ : state)
        for (const auto& text : texts.narrow) {
            std::uint64_t value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value, base);
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.narrow.size()));
}

void BM_Render(benchmark::State& state) {
    const int base = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (std::uint64_t v : values())
            benchmark::DoNotOptimize(numerals::Render(v, base));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}

void BM_ToChars(benchmark::State& state) {
    const int base = static_cast<int>(state.range(0));
    char buf[64];
    for (auto _ : state)
        for (std::uint64_t v : values()) {
            // Writes neither a terminator nor the leading zero that Render adds: 5 in base 10 is
            // "5" here and "05" there.
            const auto result = std::to_chars(buf, buf + sizeof buf, v, base);
            benchmark::DoNotOptimize(result.ptr);
            // Makes the compiler treat buf as read, so the digit writes can't be dropped.
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}

// Base 2 gives the longest texts, 10 the common case, 16 the shortest.
BENCHMARK(BM_Evaluate)->Arg(2)->Arg(10)->Arg(16);
BENCHMARK(BM_FromChars)->Arg(2)->Arg(10)->Arg(16);
BENCHMARK(BM_Render)->Arg(2)->Arg(10)->Arg(16);
BENCHMARK(BM_ToChars)->Arg(2)->Arg(10)->Arg(16);

} // namespace
