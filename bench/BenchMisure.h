#pragma once

#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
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
