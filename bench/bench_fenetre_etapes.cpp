// Steps the user waits for in the real window with f = x² - 4 and g = x + 2 drawn and the study
// panel open on "Points remarquables", the plane at 450 x 360 and at 1280 x 720: a pan step (a
// right-drag move of the plane, the events it leads to and the repaint), as fast as they come and
// one per frame of 16 ms (the processor time of a frame: whatever the window defers to later in
// the frame counts), and a click on Tracer (the compile, the studies, the repaint); each beside
// its peer measured in the same run, a bare fill and copy of an image of the plane's size
// (Fond_us). The window is driven through its widgets' names only, so that the same file
// measures an older design of the window.

#include "Commun.h"
#include "CommunFenetre.h"
#include "app/fenetre/Main.h"
#include "plane/NaloSPC.h"

#include <QApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

template <class T> T* Controle(QWidget& Fenetre, const char* Nom) {
    return Fenetre.findChild<T*>(QString::fromLatin1(Nom));
}

// Everything the events at hand lead to: the zero-delay timers, the posted repaints.
void Traite() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct TFenetreEtudiee {
    std::unique_ptr<TFormMain> Fenetre = std::make_unique<TFormMain>();
    TNaloPlan* Plan = nullptr;
    QPushButton* Tracer = nullptr;
    QLineEdit* EditFonc = nullptr;
    bool Prete = false;

    explicit TFenetreEtudiee(QSize TaillePlan) {
        QWidget& f = *Fenetre;
        Fenetre->show();
        Traite();
        Plan = Controle<TNaloPlan>(f, "NaloPlan1");
        Tracer = Controle<QPushButton>(f, "boutonTracer");
        EditFonc = Controle<QLineEdit>(f, "editFonc");
        auto* etude = Fenetre->findChild<QDockWidget*>(QStringLiteral("dockEtude"));
        if (Plan == nullptr || Tracer == nullptr || EditFonc == nullptr || etude == nullptr) {
            return;
        }
        etude->show();
        // A window of a later design adds its g first.
        if (auto* ajoute = Controle<QPushButton>(f, "boutonAjouterFonction")) {
            ajoute->click();
            Traite();
        }
        auto* editG = Controle<QLineEdit>(f, "editG");
        auto* tracerG = Controle<QPushButton>(f, "boutonTracerG");
        auto* onglets = etude->findChild<QTabWidget*>();
        if (editG == nullptr || tracerG == nullptr || onglets == nullptr) {
            return;
        }
        EditFonc->setText(QStringLiteral("x^2-4"));
        Tracer->click();
        editG->setText(QStringLiteral("x+2"));
        tracerG->click();
        onglets->setCurrentIndex(1);
        Traite();
        // The plane at the size asked, whatever the panel takes beside it.
        Fenetre->resize(Fenetre->size() + TaillePlan - Plan->size());
        Traite();
        Prete = Plan->size() == TaillePlan;
    }
};

void Fond(benchmark::State& Etat, const TFenetreEtudiee& f) {
    QImage ecran(f.Plan->size(), QImage::Format_RGB32);
    Etat.counters["Fond_us"] = TempsFond(f.Plan->width(), f.Plan->height(), ecran) * 1e6;
}

QSize Taille(const benchmark::State& Etat) {
    return {static_cast<int>(Etat.range(0)), static_cast<int>(Etat.range(1))};
}

// Pan steps of a right drag; ParImage: one step a frame, the events of the frame processed.
void Deplacement(benchmark::State& Etat, bool ParImage) {
    TFenetreEtudiee f(Taille(Etat));
    if (!f.Prete) {
        Etat.SkipWithError("fen\xC3\xAAtre incompl\xC3\xA8te");
        return;
    }
    const QPointF centre(f.Plan->width() / 2.0, f.Plan->height() / 2.0);
    QMouseEvent appui(QEvent::MouseButtonPress, centre, f.Plan->mapToGlobal(centre),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(f.Plan, &appui);
    int pas = 0;
    for (auto _ : Etat) {
        // Back and forth, two pixels a move.
        const double x = centre.x() + (pas % 40 < 20 ? pas % 20 : 20 - pas % 20) * 2.0;
        ++pas;
        const QPointF position(x, centre.y());
        QMouseEvent mouvement(QEvent::MouseMove, position, f.Plan->mapToGlobal(position),
                              Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(f.Plan, &mouvement);
        f.Plan->repaint();
        Traite();
        if (ParImage) {
            // The rest of the frame: the event loop sleeps, and runs what the window deferred.
            QEventLoop boucle;
            QTimer::singleShot(16, &boucle, &QEventLoop::quit);
            boucle.exec();
        }
    }
    QMouseEvent lache(QEvent::MouseButtonRelease, centre, f.Plan->mapToGlobal(centre),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.Plan, &lache);
    Traite();
    Fond(Etat, f);
}

void BM_DeplacementDuPlan(benchmark::State& Etat) {
    Deplacement(Etat, false);
}

void BM_DeplacementDuPlanParImage(benchmark::State& Etat) {
    Deplacement(Etat, true);
}

void BM_Tracer(benchmark::State& Etat) {
    TFenetreEtudiee f(Taille(Etat));
    if (!f.Prete) {
        Etat.SkipWithError("fen\xC3\xAAtre incompl\xC3\xA8te");
        return;
    }
    int fois = 0;
    for (auto _ : Etat) {
        // A new formula each time, so that nothing kept from the last one answers.
        f.EditFonc->setText(QStringLiteral("x^2-%1").arg(1 + fois++ % 5));
        f.Tracer->click();
        f.Plan->repaint();
        Traite();
    }
    Fond(Etat, f);
}

void Tailles(benchmark::internal::Benchmark* b) {
    b->ArgNames({"largeur", "hauteur"})->Args({450, 360})->Args({1280, 720});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DeplacementDuPlan)->Apply(Tailles);
BENCHMARK(BM_DeplacementDuPlanParImage)->Apply(Tailles)->MeasureProcessCPUTime();
BENCHMARK(BM_Tracer)->Apply(Tailles);

} // namespace

int main(int argc, char** argv) {
    return LanceBancsFenetre(argc, argv);
}
