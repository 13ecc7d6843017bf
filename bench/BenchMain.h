#pragma once

#include "platform/app/MemoryPolicy.h"

#include <benchmark/benchmark.h>

// The benchmarks run under the program's own allocator policy, as main() sets it.
#define CORVELTA_BENCHMARK_MAIN()                                                                                      \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        MemoryPolicy::keepFreedMemory();                                                                               \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
