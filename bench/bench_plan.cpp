// A full repaint of the plane (compose, an owner drawing one polyline vertex per pixel column,
// copy of the bitmap) beside a bare fill and copy of a QImage of the same size, at the main
// window's size and at full HD, with no grid and with the grid of points.
//
// Two ways of copying: "Ecran" goes through the widget's own painting (QWidget::render, which
// runs paintEvent and its copy, as the screen would); "Image" composes and copies with a
// QPainter held on a target image, without the widget machinery. The bare reference runs the
// same way in each family, each pair side by side.

#include "Commun.h"
#include "plane/NaloSPC.h"

#include <QPainter>
#include <QPointF>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<TNaloPlan> CreePlan(int Largeur, int Hauteur, TNaloPlan::TOptionGrille Grille) {
    auto Plan = std::make_unique<TNaloPlan>();
    Plan->resize(Largeur, Hauteur);
    RegleBanc(*Plan, Grille);
    Plan->Compose();
    // The owner: one vertex per pixel column. Its curve is computed once, here: the owner's
    // maths is not the plane's cost.
    TNaloPlan* P = Plan.get();
    const double Pas = (P->Xmax() - P->Xmin()) / P->width();
    std::vector<QPointF> Sommets;
    for (int i = 0; i <= P->width(); ++i) {
        const double x = P->Xmin() + i * Pas;
        Sommets.emplace_back(x, 5 * std::sin(x));
    }
    QObject::connect(P, &TNaloPlan::OnPaint, P, [P, Sommets = std::move(Sommets)](QObject*) {
        P->Crayon().SetColor(QColor(255, 0, 0));
        P->DeplaceVers(Sommets.front().x(), Sommets.front().y());
        for (std::size_t i = 1; i < Sommets.size(); ++i) {
            P->TraceVers(Sommets[i].x(), Sommets[i].y());
        }
    });
    return Plan;
}

// Planes, widgets and images live for the whole run, as the window's do: allocated once, at
// start-up, before any measurement.
struct TBanc {
    std::unique_ptr<TNaloPlan> Plans[2];
    TFondSeul Fond;
    QImage Image;
    QImage Ecran;
};

TBanc& Banc(int Largeur, int Hauteur) {
    static std::unique_ptr<TBanc> Petit;
    static std::unique_ptr<TBanc> Grand;
    auto Cree = [](int l, int h) {
        auto b = std::make_unique<TBanc>();
        b->Plans[0] = CreePlan(l, h, TNaloPlan::GrilleRien);
        b->Plans[1] = CreePlan(l, h, TNaloPlan::GrillePoint);
        b->Fond.resize(l, h);
        b->Image = QImage(l, h, QImage::Format_RGB32);
        b->Ecran = QImage(l, h, QImage::Format_RGB32);
        b->Fond.render(&b->Ecran);
        return b;
    };
    if (!Petit) {
        Petit = Cree(450, 360);
        Grand = Cree(1920, 1080);
    }
    return Largeur == 450 && Hauteur == 360 ? *Petit : *Grand;
}

TBanc& BancDe(const benchmark::State& Etat) {
    return Banc(static_cast<int>(Etat.range(0)), static_cast<int>(Etat.range(1)));
}

void PlanEcran(benchmark::State& Etat, TNaloPlan::TOptionGrille Grille) {
    TBanc& B = BancDe(Etat);
    TNaloPlan& Plan = *B.Plans[Grille == TNaloPlan::GrilleRien ? 0 : 1];
    for (auto _ : Etat) {
        Plan.render(&B.Ecran);
        benchmark::DoNotOptimize(B.Ecran.constBits());
    }
}

void FondEcran(benchmark::State& Etat) {
    TBanc& B = BancDe(Etat);
    for (auto _ : Etat) {
        B.Fond.render(&B.Ecran);
        benchmark::DoNotOptimize(B.Ecran.constBits());
    }
}

void PlanImage(benchmark::State& Etat, TNaloPlan::TOptionGrille Grille) {
    TBanc& B = BancDe(Etat);
    TNaloPlan& Plan = *B.Plans[Grille == TNaloPlan::GrilleRien ? 0 : 1];
    for (auto _ : Etat) {
        Plan.Compose();
        QPainter Peintre(&B.Ecran);
        Plan.Canevas().CopieVers(Peintre, Plan.Bitmap().rect());
        benchmark::DoNotOptimize(B.Ecran.constBits());
    }
}

void FondImage(benchmark::State& Etat) {
    TBanc& B = BancDe(Etat);
    for (auto _ : Etat) {
        B.Image.fill(Argent);
        QPainter Peintre(&B.Ecran);
        Peintre.setCompositionMode(QPainter::CompositionMode_Source);
        Peintre.drawImage(0, 0, B.Image);
        benchmark::DoNotOptimize(B.Ecran.constBits());
    }
}

void Tailles(benchmark::internal::Benchmark* b) {
    b->Args({450, 360})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(FondEcran)->Apply(Tailles);
BENCHMARK_CAPTURE(PlanEcran, GrilleRien, TNaloPlan::GrilleRien)->Apply(Tailles);
BENCHMARK_CAPTURE(PlanEcran, GrillePoint, TNaloPlan::GrillePoint)->Apply(Tailles);
BENCHMARK(FondImage)->Apply(Tailles);
BENCHMARK_CAPTURE(PlanImage, GrilleRien, TNaloPlan::GrilleRien)->Apply(Tailles);
BENCHMARK_CAPTURE(PlanImage, GrillePoint, TNaloPlan::GrillePoint)->Apply(Tailles);

} // namespace

int main(int argc, char** argv) {
    return LanceBancs(argc, argv, [] { Banc(450, 360); });
}
