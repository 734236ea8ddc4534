// The run of the window's benchmarks: off-screen, as a first start (the user's saved settings
// neither read nor written), no message box shown.
#pragma once

#include "platform/BoiteMessage.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

inline int LanceBancsFenetre(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QTemporaryDir Configuration;
    setenv("XDG_CONFIG_HOME", Configuration.path().toLocal8Bit().constData(), 1);
    QApplication Application(argc, argv);
    DefinitIntercepteurMessages([](const TMessageAffiche&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
