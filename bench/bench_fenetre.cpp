// One whole painting of the window's plane (compose, curve, cross, tangent, copy) against the
// plane's own painting (compose and copy) at the same size. Target: the window's drawing adds at
// most 50 % to the plane's painting, at 450 x 360 and at 1920 x 1080.

#include "CommunFenetre.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/ZoneFormule.h"
#include "app/fenetre/ZoneM.h"
#include "plane/NaloSPC.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <QImage>
#include <QLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* const Formules[] = {"-0.2x\xC2\xB2+8", "SIN(X)*EXP(-X^2/20)"};

std::unique_ptr<TFormMain> Fenetre(int largeur, int hauteur, int formule, bool dessin) {
    auto fenetre = std::make_unique<TFormMain>();
    fenetre->ZoneFormule().editFonc()->setText(QString::fromUtf8(Formules[formule]));
    fenetre->ZoneM().cbTgCalculee()->setChecked(true);
    // The plane fills what the side panels leave: size the window around it.
    const QSize autour = fenetre->size() - fenetre->NaloPlan1()->size();
    fenetre->resize(QSize(largeur, hauteur) + autour);
    fenetre->centralWidget()->layout()->activate();
    fenetre->ZoneFormule().Trace();
    QCoreApplication::processEvents();
    if (!dessin) {
        QObject::disconnect(fenetre->NaloPlan1(), &TNaloPlan::OnPaint, nullptr, nullptr);
    }
    fenetre->NaloPlan1()->Compose(); // settles the bitmap's size
    return fenetre;
}

void Peinture(benchmark::State& state, bool dessin) {
    const int largeur = static_cast<int>(state.range(0));
    const int hauteur = static_cast<int>(state.range(1));
    const auto fenetre = Fenetre(largeur, hauteur, static_cast<int>(state.range(2)), dessin);
    // The control's screen: the painting copies its bitmap there.
    QImage ecran(largeur, hauteur, QImage::Format_RGB32);
    fenetre->NaloPlan1()->render(&ecran);
    if (fenetre->NaloPlan1()->Bitmap().size() != QSize(largeur, hauteur)) {
        state.SkipWithError("le plan n'a pas la taille voulue");
        return;
    }
    for (auto _ : state) {
        fenetre->NaloPlan1()->render(&ecran);
        benchmark::DoNotOptimize(ecran.constBits());
    }
    if (dessin && fenetre->ZoneM().lblTgCalculee()->text() == QStringLiteral("f'(xM)=")) {
        state.SkipWithError("la tangente n'a pas \xC3\xA9t\xC3\xA9 trac\xC3\xA9"
                            "e");
    }
}

void BM_PlanSeul(benchmark::State& state) {
    Peinture(state, false);
}
void BM_FenetreComplete(benchmark::State& state) {
    Peinture(state, true);
}

void Tailles(benchmark::internal::Benchmark* b) {
    b->ArgNames({"largeur", "hauteur", "formule"});
    for (const int formule : {0, 1}) {
        b->Args({450, 360, formule});
        b->Args({1920, 1080, formule});
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PlanSeul)->Apply(Tailles);
BENCHMARK(BM_FenetreComplete)->Apply(Tailles);

} // namespace

int main(int argc, char** argv) {
    return LanceBancsFenetre(argc, argv);
}
