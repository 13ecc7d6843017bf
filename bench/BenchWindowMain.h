#pragma once

#include "BenchMain.h"

#include "platform/database/Database.h"

#include <QApplication>

// The window benchmarks: offscreen unless a platform is set, with an application object,
// and the shared connection closed before the program ends.
#define CORVELTA_WINDOW_BENCHMARK_MAIN()                                                                               \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        MemoryPolicy::keepFreedMemory();                                                                               \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        benchmark::Initialize(&argc, argv);                                                                            \
        const int esito = eseguiBenchmark();                                                                           \
        Database::closeShared();                                                                                       \
        return esito;                                                                                                  \
    }
