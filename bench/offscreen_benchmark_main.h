#pragma once

#include <benchmark/benchmark.h>

#include <QtGlobal>

// Runs the registered benchmarks inside a Qt application of kind App
// (QGuiApplication for fonts and printing, QApplication for widgets), on
// the offscreen platform unless another is asked for.
template <typename App>
int RunOffscreenBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
