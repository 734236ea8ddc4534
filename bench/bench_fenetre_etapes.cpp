// Steps the user waits for in the real window (TFormMain, off-screen) at 1920 x 1080, in the
// normal and the classroom look: f = ax^2+b and g = a*SIN(X)-b drawn (a in [-5 ; 5]), the
// tangent at M shown, the study panel open on "Signes et variations", its tables over the frame.
// The steps: a repaint of the plane with nothing changed, a step of a left drag moving M, a step
// of a right drag panning the plane, a notch of Ctrl+wheel zooming, a step of the slider of a,
// the release of that slider (which ends when the new tables are painted), a frame of "Animer"
// on a, a key typed in f's formula box, and, without a target, a click on Tracer with a new
// formula. Each iteration is one frame: the step's events are sent, then the event loop runs
// the rest of a 16 ms frame, so that whatever the window defers to later in the frame counts;
// its time is the processor time of the frame (the sleep left out). In the same iteration the
// peers run through the same event loop, each a frame of a bare window whose painting fills an
// image and copies it to the screen: at the window's size (Fond_us; Rapport is our frame over
// it) and at the plane's (FondPlan_us, RapportPlan). Targets: every step at most 4 times the
// floor in the normal look, 6 times in the classroom look.

#include "CommunFenetre.h"
#include "app/fenetre/DockEtude.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/fenetre/ZoneFormule.h"
#include "app/fenetre/ZoneM.h"
#include "plane/NaloSPC.h"
#include "platform/BoiteMessage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <type_traits>

namespace {

constexpr QSize TailleFenetre(1920, 1080);
constexpr int OngletTableaux = 2;

// Everything the events at hand lead to: the zero-delay timers, the posted repaints.
void Traite() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The rest of a frame: the event loop sleeps, and runs what came due meanwhile.
void FinImage() {
    QEventLoop boucle;
    QTimer::singleShot(16, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// The processor time of the whole process, in seconds.
double Processeur() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Counts the paintings a widget receives.
class TCompteur : public QObject {
public:
    explicit TCompteur(QWidget* Cible) : QObject(Cible) { Cible->installEventFilter(this); }
    int Peintures = 0;

protected:
    bool eventFilter(QObject* Objet, QEvent* Evenement) override {
        if (Evenement->type() == QEvent::Paint) {
            ++Peintures;
        }
        return QObject::eventFilter(Objet, Evenement);
    }
};

// The peer: a window of the same size whose painting fills an image and copies it.
class TFond : public QWidget {
public:
    TFond() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (FImage.size() != size()) {
            FImage = QImage(size(), QImage::Format_RGB32);
        }
        FImage.fill(QColor(0xC0, 0xC0, 0xC0));
        QPainter ecran(this);
        ecran.setCompositionMode(QPainter::CompositionMode_Source);
        ecran.drawImage(0, 0, FImage);
    }

private:
    QImage FImage;
};

struct TFenetreReelle {
    std::unique_ptr<TFormMain> Fenetre = std::make_unique<TFormMain>();
    TNaloPlan* Plan = nullptr;
    TDockEtude* Dock = nullptr;
    QSlider* CurseurA = nullptr;
    TCompteur* PeinturesTableaux = nullptr;
    TCompteur* PeinturesPlan = nullptr;
    TFond Fond;     // the window's size
    TFond FondPlan; // the plane's size
    QString Erreur;

    explicit TFenetreReelle(bool Classe) {
        // "Créer les paramètres a et b": yes.
        DefinitReponseMessages([](const TMessageAffiche& m) { return !m.Choix.isEmpty(); });
        Fenetre->resize(TailleFenetre);
        Fenetre->show();
        Traite();
        Fenetre->MontreEtude();
        Traite();
        Plan = Fenetre->NaloPlan1();
        Dock = Fenetre->DockEtude();
        Fenetre->ZoneFormule().editFonc()->setText(QStringLiteral("ax^2+b"));
        Fenetre->ZoneFormule().boutonTracer()->click();
        Traite();
        const TLigneFonction* g = Dock->ListeFonctions().Ajoute();
        if (g == nullptr) {
            Erreur = QStringLiteral("pas de g");
            return;
        }
        g->Edit->setText(QStringLiteral("a*SIN(X)-b"));
        g->Tracer->click();
        Fenetre->ZoneM().cbTgCalculee()->setChecked(true);
        Dock->Onglets->setCurrentIndex(OngletTableaux);
        if (Classe) {
            Fenetre->findChild<QAction*>(QStringLiteral("mnModeClasse"))->trigger();
        }
        Traite();
        Fenetre->resize(TailleFenetre);
        Traite();
        const TLigneParametre* a = Dock->PanneauParametres().Ligne('A');
        if (a == nullptr || Fenetre->Modele().Fonctions().size() != 2 ||
            !Fenetre->Modele().Fonctions()[1].Compilee) {
            Erreur = QStringLiteral("f, g ou a manquent");
            return;
        }
        CurseurA = a->curseur;
        PeinturesTableaux = new TCompteur(Dock->vueTableaux);
        PeinturesPlan = new TCompteur(Plan);
        if (Fenetre->size() != TailleFenetre || Dock->vueTableaux->Tableaux().empty()) {
            Erreur = QStringLiteral("fen\xC3\xAAtre incompl\xC3\xA8te");
            return;
        }
        Fond.resize(TailleFenetre);
        Fond.show();
        FondPlan.resize(Plan->size());
        FondPlan.show();
        Traite();
    }
    ~TFenetreReelle() { DefinitReponseMessages({}); }

    void Envoie(QEvent::Type Genre, QPointF Position, Qt::MouseButton Bouton,
                Qt::MouseButtons Boutons) {
        QMouseEvent evenement(Genre, Position, Plan->mapToGlobal(Position), Bouton, Boutons,
                              Qt::NoModifier);
        QApplication::sendEvent(Plan, &evenement);
    }
};

// Runs Etape as one frame of each iteration, then the floor's frame, each timed by the process's
// processor time; Avant, untimed, prepares each step, and Apres, untimed, ends it before the
// floor's frames.
template <class TAvant, class TEtape, class TApres>
void Images(benchmark::State& Etat, TFenetreReelle& f, TAvant&& Avant, TEtape&& Etape,
            TApres&& Apres) {
    if (!f.Erreur.isEmpty()) {
        Etat.SkipWithError(f.Erreur.toStdString().c_str());
        return;
    }
    double fond = 0;
    double fondPlan = 0;
    double nous = 0;
    std::int64_t fois = 0;
    for (auto _ : Etat) {
        Avant(fois);
        const double debut = Processeur();
        // A step that runs several frames returns what its time is to be divided by.
        double images = 1;
        if constexpr (std::is_same_v<decltype(Etape(fois)), int>) {
            images = Etape(fois);
        } else {
            Etape(fois);
        }
        FinImage();
        const double milieu = debut + (Processeur() - debut) / images;
        Apres(fois);
        const double peer = Processeur();
        f.Fond.update();
        FinImage();
        const double fin = Processeur();
        fond += fin - peer;
        f.FondPlan.update();
        FinImage();
        fondPlan += Processeur() - fin;
        Etat.SetIterationTime(milieu - debut);
        nous += milieu - debut;
        ++fois;
    }
    Etat.counters["Fond_us"] = fond * 1e6 / static_cast<double>(fois);
    Etat.counters["Rapport"] = nous / fond;
    Etat.counters["FondPlan_us"] = fondPlan * 1e6 / static_cast<double>(fois);
    Etat.counters["RapportPlan"] = nous / fondPlan;
    Etat.SetLabel("plan " + std::to_string(f.Plan->width()) + "x" +
                  std::to_string(f.Plan->height()));
}

template <class TAvant, class TEtape>
void Images(benchmark::State& Etat, TFenetreReelle& f, TAvant&& Avant, TEtape&& Etape) {
    Images(Etat, f, Avant, Etape, [](std::int64_t) {});
}

template <class TEtape> void Images(benchmark::State& Etat, TFenetreReelle& f, TEtape&& Etape) {
    Images(
        Etat, f, [](std::int64_t) {}, Etape);
}

bool Classe(const benchmark::State& Etat) {
    return Etat.range(0) != 0;
}

// Back and forth over 20 steps.
double VaEtVient(std::int64_t Pas) {
    const std::int64_t p = Pas % 40;
    return static_cast<double>(p < 20 ? p : 40 - p);
}

void BM_Repeindre(benchmark::State& Etat) {
    TFenetreReelle f(Classe(Etat));
    Images(Etat, f, [&](std::int64_t) { f.Plan->update(); });
}

// Steps of a drag with Bouton from the point at Fraction of the plane's width, its middle
// height, back and forth two pixels a step.
void Glisser(benchmark::State& Etat, Qt::MouseButton Bouton, double Fraction) {
    TFenetreReelle f(Classe(Etat));
    if (!f.Erreur.isEmpty()) {
        Images(Etat, f, [](std::int64_t) {});
        return;
    }
    const QPointF depart(f.Plan->width() * Fraction, f.Plan->height() / 2.0);
    f.Envoie(QEvent::MouseButtonPress, depart, Bouton, Bouton);
    Traite();
    Images(Etat, f, [&](std::int64_t pas) {
        const QPointF position(depart.x() + VaEtVient(pas) * 2, depart.y());
        f.Envoie(QEvent::MouseMove, position, Qt::NoButton, Bouton);
    });
    f.Envoie(QEvent::MouseButtonRelease, depart, Bouton, Qt::NoButton);
    Traite();
}

// The left button moves M; the right one pans the plane.
void BM_GlisserM(benchmark::State& Etat) {
    Glisser(Etat, Qt::LeftButton, 0.6);
}

void BM_Deplacement(benchmark::State& Etat) {
    Glisser(Etat, Qt::RightButton, 0.5);
}

// The slider of a held: QSlider's own drag sets the slider down, then its position.
void BM_Curseur(benchmark::State& Etat) {
    TFenetreReelle f(Classe(Etat));
    if (f.Erreur.isEmpty()) {
        QSlider& curseur = *f.CurseurA;
        const int depart = curseur.minimum() + (curseur.maximum() - curseur.minimum()) / 4;
        curseur.setSliderDown(true);
        Images(Etat, f, [&](std::int64_t pas) {
            curseur.setSliderPosition(depart + static_cast<int>(VaEtVient(pas)));
        });
        curseur.setSliderDown(false);
        Traite();
    } else {
        Images(Etat, f, [](std::int64_t) {});
    }
}

// A step of the slider (untimed, its frame run), then its release, until the new tables are
// painted.
void BM_LacherCurseur(benchmark::State& Etat) {
    TFenetreReelle f(Classe(Etat));
    if (!f.Erreur.isEmpty()) {
        Images(Etat, f, [](std::int64_t) {});
        return;
    }
    QSlider& curseur = *f.CurseurA;
    const int depart = curseur.minimum() + (curseur.maximum() - curseur.minimum()) / 4;
    int peintures = 0;
    Images(
        Etat, f,
        [&](std::int64_t pas) {
            curseur.setSliderDown(true);
            curseur.setSliderPosition(depart + static_cast<int>(VaEtVient(pas)) + 1);
            FinImage();
            peintures = f.PeinturesTableaux->Peintures;
        },
        [&](std::int64_t) {
            curseur.setSliderDown(false);
            // The new tables must reach the screen.
            for (int i = 0; i < 10 && f.PeinturesTableaux->Peintures == peintures; ++i) {
                FinImage();
            }
        });
    if (f.PeinturesTableaux->Peintures == peintures) {
        Etat.SkipWithError("tableaux non repeints");
    }
}

// A notch of Ctrl+wheel, in and out in turn about a point of the plane.
void BM_Zoom(benchmark::State& Etat) {
    TFenetreReelle f(Classe(Etat));
    const QPointF point(f.Plan->width() * 0.4, f.Plan->height() * 0.6);
    Images(Etat, f, [&](std::int64_t pas) {
        const int cran = pas % 2 == 0 ? 120 : -120;
        QWheelEvent roulette(point, f.Plan->mapToGlobal(point), QPoint(), QPoint(0, cran),
                             Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.Plan, &roulette);
    });
}

// "Animer" on a, running: each iteration lets the animation run for four frames, pauses it and
// runs one more frame for what it deferred; the time is that processor time divided by the
// plane's paintings in those frames (PeinturesParImage: how many a frame). The floor's frames
// run with the animation paused; it is started again, untimed, when it ends.
void BM_Animer(benchmark::State& Etat) {
    TFenetreReelle f(Classe(Etat));
    const TLigneParametre* a =
        f.Erreur.isEmpty() ? f.Dock->PanneauParametres().Ligne('A') : nullptr;
    auto* animation = f.Dock->PanneauParametres().findChild<QVariantAnimation*>();
    if (a == nullptr || animation == nullptr) {
        Images(Etat, f, [](std::int64_t) {});
        return;
    }
    constexpr int NbImages = 4;
    int peintures = 0;
    Images(
        Etat, f,
        [&](std::int64_t) {
            if (animation->state() != QAbstractAnimation::Paused) {
                a->boutonAnimer->click();
                FinImage();
                animation->pause();
                FinImage();
            }
        },
        [&](std::int64_t) {
            const int avant = f.PeinturesPlan->Peintures;
            animation->resume();
            for (int i = 1; i < NbImages; ++i) {
                FinImage();
            }
            animation->pause();
            FinImage();
            const int faites = f.PeinturesPlan->Peintures - avant;
            peintures += faites;
            return std::max(faites, 1);
        });
    animation->stop();
    Traite();
    Etat.counters["PeinturesParImage"] =
        static_cast<double>(peintures) / static_cast<double>(Etat.iterations() * (NbImages + 1));
    if (peintures == 0) {
        Etat.SkipWithError("l'animation ne repeint pas le plan");
    }
}

// Typing in f's formula box: a character, then its removal, one key a frame.
void BM_Saisie(benchmark::State& Etat) {
    TFenetreReelle f(Classe(Etat));
    QLineEdit* formule = f.Fenetre->ZoneFormule().editFonc();
    formule->setFocus();
    formule->end(false);
    Images(Etat, f, [&](std::int64_t pas) {
        const bool efface = pas % 2 != 0;
        const int touche = efface ? Qt::Key_Backspace : Qt::Key_Plus;
        const QString texte = efface ? QString() : QStringLiteral("+");
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(formule, &appui);
        QKeyEvent lache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(formule, &lache);
    });
}

// A new formula each time, so that nothing kept from the last one answers: its compile, the
// studies of the panel, the repaints.
void BM_Tracer(benchmark::State& Etat) {
    TFenetreReelle f(Classe(Etat));
    QLineEdit* formule = f.Fenetre->ZoneFormule().editFonc();
    QPushButton* tracer = f.Fenetre->ZoneFormule().boutonTracer();
    Images(Etat, f, [&](std::int64_t fois) {
        formule->setText(QStringLiteral("ax^2+b+%1").arg(1 + fois % 5));
        tracer->click();
    });
}

void Aspects(benchmark::internal::Benchmark* b) {
    // Each iteration waits for three frames: a few seconds a run are enough.
    b->ArgName("classe")->Arg(0)->Arg(1)->UseManualTime()->MinTime(0.15);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Repeindre)->Apply(Aspects);
BENCHMARK(BM_GlisserM)->Apply(Aspects);
BENCHMARK(BM_Deplacement)->Apply(Aspects);
BENCHMARK(BM_Zoom)->Apply(Aspects);
BENCHMARK(BM_Curseur)->Apply(Aspects);
BENCHMARK(BM_LacherCurseur)->Apply(Aspects);
BENCHMARK(BM_Animer)->Apply(Aspects);
BENCHMARK(BM_Saisie)->Apply(Aspects);
BENCHMARK(BM_Tracer)->Apply(Aspects);

} // namespace

int main(int argc, char** argv) {
    return LanceBancsFenetre(argc, argv);
}
