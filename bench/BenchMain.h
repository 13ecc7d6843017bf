#pragma once

#include "platform/app/MemoryPolicy.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <vector>

// The reporter the command line asks for (--benchmark_format), counting the runs that ended
// with an error: SkipWithError alone leaves the program's exit code at 0.
class BenchErrori : public benchmark::BenchmarkReporter
{
public:
    BenchErrori() : m_reporter(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context &context) override { return m_reporter->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.error_occurred)
                ++m_errori;
        m_reporter->ReportRuns(runs);
    }
    void Finalize() override { m_reporter->Finalize(); }

    int errori() const { return m_errori; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_reporter;
    int m_errori = 0;
};

// Runs the benchmarks the command line names (after benchmark::Initialize): the exit code,
// 1 when one of them ended with an error.
inline int eseguiBenchmark()
{
    BenchErrori reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errori() == 0)
        return 0;
    std::cerr << reporter.errori() << " benchmark ended with an error\n";
    return 1;
}

// The benchmarks run under the program's own allocator policy, as main() sets it.
#define CORVELTA_BENCHMARK_MAIN()                                                                                      \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        MemoryPolicy::keepFreedMemory();                                                                               \
        benchmark::Initialize(&argc, argv);                                                                            \
        return eseguiBenchmark();                                                                                      \
    }
