#pragma once

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

// Whether the benchmarks run at their smallest size: CORVELTA_BENCH_MINIMA set (the test
// command runs every benchmark program so, once each, to see that all of them still run).
inline bool misuraMinima()
{
    return !qEnvironmentVariableIsEmpty("CORVELTA_BENCH_MINIMA");
}

// The sizes a benchmark runs at: all of them, or only the smallest.
inline std::vector<int> misureBench(std::initializer_list<int> misure)
{
    if (!misuraMinima())
        return misure;
    return {std::min(misure)};
}

using OperazioneBench = std::pair<const char *, void (*)(benchmark::State &)>;

// Registers every operation at each size (misureBench), one size after the other, in
// milliseconds; true, for a registration run at start-up.
inline bool registraPerMisura(std::initializer_list<int> misure, std::initializer_list<OperazioneBench> operazioni)
{
    for (int n : misureBench(misure)) {
        for (const auto &[nome, funzione] : operazioni)
            benchmark::RegisterBenchmark(nome, funzione)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    return true;
}
