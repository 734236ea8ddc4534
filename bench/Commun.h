// What the plane's benchmarks share: the plane's settings as the window's, and the peer, a bare
// fill and copy of an image of the same size through a widget's painting.
#pragma once

#include "plane/NaloSPC.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

inline const QColor Argent(0xC0, 0xC0, 0xC0);

// The window's grid, step, colour and font on a plane.
inline void RegleBanc(TNaloPlan& Plan, TNaloPlan::TOptionGrille Grille) {
    Plan.SetGrilleStyle(Grille);
    Plan.SetPasGradu(2);
    Plan.SetColor(Argent);
    QFont Police(QStringLiteral("Courier New"));
    Police.setPixelSize(11);
    Police.setBold(true);
    Plan.SetFont(Police);
}

// The reference: fill an image, copy it.
class TFondSeul : public QWidget {
public:
    TFondSeul() { setAttribute(Qt::WA_OpaquePaintEvent); }
    QImage Image;

protected:
    void paintEvent(QPaintEvent*) override {
        if (Image.size() != size()) {
            Image = QImage(size(), QImage::Format_RGB32);
        }
        Image.fill(Argent);
        QPainter Ecran(this);
        Ecran.setCompositionMode(QPainter::CompositionMode_Source);
        Ecran.drawImage(0, 0, Image);
    }
};

inline double SecondesDepuis(std::chrono::steady_clock::time_point Debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Debut).count();
}

// Seconds per bare fill and copy at that size, through the widget's painting as the plane's.
inline double TempsFond(int Largeur, int Hauteur, QImage& Ecran) {
    TFondSeul Fond;
    Fond.resize(Largeur, Hauteur);
    Fond.render(&Ecran);
    constexpr int Fois = 200;
    const auto Debut = std::chrono::steady_clock::now();
    for (int i = 0; i < Fois; ++i) {
        Fond.render(&Ecran);
        benchmark::DoNotOptimize(Ecran.constBits());
    }
    return SecondesDepuis(Debut) / Fois;
}

// The counters of a benchmark of repaints: the bare fill and copy (Fond_us), the ratio of a
// repaint to it (Rapport) and the repaints a second (Images_par_s).
inline void CompteImages(benchmark::State& Etat, double ParImage, double Fond) {
    Etat.counters["Fond_us"] = Fond * 1e6;
    Etat.counters["Rapport"] = ParImage / Fond;
    Etat.counters["Images_par_s"] = 1.0 / ParImage;
}

// The benchmarks' run under an off-screen application; Avant, if any, runs once it exists and
// before the first measurement. An unknown argument ends the run with 1.
inline int LanceBancs(int argc, char** argv, void (*Avant)() = nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    if (Avant != nullptr) {
        Avant();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
