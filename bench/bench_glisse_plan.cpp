// A drag on a bare plane with a synthetic owner (not the window: bench_fenetre_etapes.cpp drives
// the window): one mouse move, its signal, and the repaint it leads to (compose, the owner
// drawing a curve one vertex per pixel column, M's cross and the tangent, copy to the screen), at
// the main window's size and at full HD. Two drags: the left button moving M, the right button
// panning the plane. Each row also shows its peer, a bare fill and copy of an image of the same
// size measured in the same run (Fond_us), and the ratio of the two (Rapport).

#include "Commun.h"
#include "plane/NaloSPC.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

// The owner of the plane: f(x) = 5 sin x, M at XM, its tangent.
struct TProprietaire {
    TNaloPlan Plan;
    double XM = 0.0;

    TProprietaire(int Largeur, int Hauteur) {
        Plan.resize(Largeur, Hauteur);
        RegleBanc(Plan, TNaloPlan::GrilleRien);
        QObject::connect(&Plan, &TNaloPlan::PointDemande, &Plan, [this](double X) { XM = X; });
        QObject::connect(&Plan, &TNaloPlan::OnPaint, &Plan, [this](QObject*) { Dessine(); });
    }
    void Dessine() {
        TNaloPlan& P = Plan;
        const double Pas = (P.Xmax() - P.Xmin()) / P.width();
        P.Crayon().SetColor(QColor(255, 0, 0));
        P.DeplaceVers(P.Xmin(), 5 * std::sin(P.Xmin()));
        for (int i = 1; i <= P.width(); ++i) {
            const double x = P.Xmin() + i * Pas;
            P.TraceVers(x, 5 * std::sin(x));
        }
        const double y = 5 * std::sin(XM);
        P.Crayon().SetColor(QColor(0, 0, 255));
        P.DeplaceVers(XM - 3 * Pas, y);
        P.TraceVers(XM + 3 * Pas, y);
        P.DeplaceVers(XM, y - 3 * Pas);
        P.TraceVers(XM, y + 3 * Pas);
        const double d = 5 * std::cos(XM);
        P.Crayon().SetColor(QColor(255, 255, 0));
        P.TraceDroite(d, -1, y - d * XM);
    }
};

void Glisse(benchmark::State& Etat, Qt::MouseButton Bouton) {
    const int Largeur = static_cast<int>(Etat.range(0));
    const int Hauteur = static_cast<int>(Etat.range(1));
    TProprietaire Proprietaire(Largeur, Hauteur);
    TNaloPlan& Plan = Proprietaire.Plan;
    QImage Ecran(Largeur, Hauteur, QImage::Format_RGB32);
    Plan.render(&Ecran);
    const double Fond = TempsFond(Largeur, Hauteur, Ecran);
    QMouseEvent Appui(QEvent::MouseButtonPress, QPointF(Largeur / 2.0, Hauteur / 2.0),
                      QPointF(Largeur / 2.0, Hauteur / 2.0), Bouton, Bouton, Qt::NoModifier);
    QApplication::sendEvent(&Plan, &Appui);
    int Pas = 0;
    std::int64_t Mouvements = 0;
    const auto Debut = std::chrono::steady_clock::now();
    for (auto _ : Etat) {
        // Back and forth across the middle third, a pixel or two per move.
        const double x = Largeur / 3.0 + (Pas % 200 < 100 ? Pas % 100 : 100 - Pas % 100) * 1.5;
        ++Pas;
        QMouseEvent Mouvement(QEvent::MouseMove, QPointF(x, Hauteur / 2.0),
                              QPointF(x, Hauteur / 2.0), Qt::NoButton, Bouton, Qt::NoModifier);
        QApplication::sendEvent(&Plan, &Mouvement);
        Plan.render(&Ecran); // the repaint the move asks for
        benchmark::DoNotOptimize(Ecran.constBits());
        ++Mouvements;
    }
    CompteImages(Etat, SecondesDepuis(Debut) / static_cast<double>(Mouvements), Fond);
}

void Tailles(benchmark::internal::Benchmark* b) {
    b->Args({450, 360})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(Glisse, PointM, Qt::LeftButton)->Apply(Tailles);
BENCHMARK_CAPTURE(Glisse, Deplacement, Qt::RightButton)->Apply(Tailles);

} // namespace

int main(int argc, char** argv) {
    return LanceBancs(argc, argv);
}
