// The main() of the text benchmarks: text layout measures fonts, so a QGuiApplication must exist
// (offscreen, so no display is needed).
#pragma once

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace velloran {

inline int runTextBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velloran
