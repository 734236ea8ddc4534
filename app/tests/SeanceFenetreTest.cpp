// Session files in the window: the title and its mark, the question with three answers before a
// session is replaced or closed, a file dropped on the window, refused files that keep the
// session shown, the study panel as the file left it, the recent files; and the settings at the
// close: a failed save told, a saved geometry kept within the screen.
#include "app/fenetre/FichierReglages.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/seance/FichierSeance.h"
#include "app/tests/Fenetre.h"
#include "platform/testing/DisquePlein.h"
#include "systeme/Ecriture.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <cerrno>
#include <functional>

namespace {

// Drives one real window through its boxes, menus and keys, then checks what it shows, which
// messages it raised and what it wrote to disk. The base collects the messages in Messages; this
// class adds a settable answer to questions and a temporary folder for the session files. A test
// sets Reponse before the step that may ask, and clears Messages when only the next step is to be
// counted.
class SeanceFenetre : public FenetreTest {
protected:
    SeanceFenetre() {
        // Reads Reponse through this at the moment of each question, so a test changes the answer
        // by assigning the member, without installing the handler again.
        DefinitReponseQuestions([this](const TMessageAffiche&) { return Reponse; });
    }
    ~SeanceFenetre() override {
        // The handler holds this and the file system may point to a local of the test, so both are
        // taken away while the object still exists; otherwise the next test could call into a dead
        // one.
        DefinitReponseQuestions({});
        DefinitSystemeFichiers(nullptr);
    }
    // The title as the window system shows it, the mark put in.
    QString Titre() const { return Fenetre->windowHandle()->title(); }
    QString Chemin(const char* Nom) const { return Dossier.filePath(QString::fromLatin1(Nom)); }
    // Goes through the box and the Enter key instead of the model, so the formula takes the user's
    // path, with its messages and its effect on the modified state.
    void TraceF(const QString& Texte) {
        Tape(Fenetre->ZoneFormule().editFonc(), Texte);
        Entree(Fenetre->ZoneFormule().editFonc());
    }
    std::optional<TSeance> Relue(const QString& Chemin) const {
        // Read again from the disk, apart from the window, so a test compares what the file holds
        // and not what the window believes it saved. Empty when no session could be read.
        return LitFichierSeance(Chemin).Seance;
    }
    // The questions asked, and the answer each gets (0 Enregistrer, 1 Ne pas enregistrer, 2
    // Annuler).
    std::vector<TMessageAffiche> Questions() const {
        // Messages also holds the warnings, so a test that expects one question and a failure
        // message in the same step counts here and not in Messages.
        std::vector<TMessageAffiche> questions;
        for (const TMessageAffiche& m : Messages) {
            if (m.Genre == TGenreMessage::MessageQuestion) {
                questions.push_back(m);
            }
        }
        return questions;
    }
    // Starts at Annuler, the answer that leaves the session in place, so a test that wants the
    // action to go on has to say so.
    int Reponse = 2;
    QTemporaryDir Dossier;
};

TEST_F(SeanceFenetre, LeTitreNommeLeFichierEtMarqueLesModifications) {
    EXPECT_EQ(Titre(), "Kormalix");
    TraceF("x^2");
    EXPECT_EQ(Titre(), "Kormalix") << "no mark without a file";
    ASSERT_TRUE(Fenetre->EnregistreSeance(Chemin("lecon.kormalix")));
    EXPECT_EQ(Titre(), QString::fromUtf8("Kormalix \xE2\x80\x94 lecon.kormalix"));
    EXPECT_FALSE(Fenetre->SeanceModifiee());

    TraceF("x^3");
    EXPECT_EQ(Titre(), QString::fromUtf8("Kormalix \xE2\x80\x94 lecon.kormalix*"));
    // Typing the saved formula again takes the mark away: the modified state follows the
    // difference from the file's session, not the fact that something was typed. A flag set at
    // each edit would fail here.
    TraceF("x^2");
    EXPECT_EQ(Titre(), QString::fromUtf8("Kormalix \xE2\x80\x94 lecon.kormalix"))
        << "back to the file's session";

    // The frame: a zoom changes the session, a window resized in the centred mode does not.
    Fenetre->resize(Fenetre->size() + QSize(60, 40));
    Traite();
    EXPECT_FALSE(Fenetre->SeanceModifiee());
    Action("mnZoomAvant")->trigger();
    Traite();
    EXPECT_TRUE(Fenetre->SeanceModifiee());
    // The session already has its path from EnregistreSeance above, so this saves without asking
    // for a name; the file read back below must hold the scale after the zoom.
    Action("mnEnregistrer")->trigger();
    Traite();
    EXPECT_FALSE(Fenetre->SeanceModifiee()) << "Ctrl+S saves into the file";
    const std::optional<TSeance> relue = Relue(Chemin("lecon.kormalix"));
    ASSERT_TRUE(relue);
    EXPECT_EQ(relue->Repere.PixelsPourX, Fenetre->Modele().Repere().PixelsPourX);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SeanceFenetre, LaQuestionATroisReponsesAvantNouveauUnRecentEtLaFermeture) {
    const QString lecon = Chemin("lecon.kormalix");
    const QString autre = Chemin("autre.kormalix");
    TraceF("x+1");
    ASSERT_TRUE(Fenetre->EnregistreSeance(autre));
    const QString question =
        QString::fromUtf8("Enregistrer les modifications de \xC2\xAB\xE2\x80\xAF"
                          "lecon.kormalix\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF?");
    // One way of leaving a session: how to start it, and how to tell from the window that it went
    // through. The same checks then serve for all three.
    struct TAction {
        const char* Nom;
        std::function<void()> Lance;
        // Whether the action went on: the session replaced or the window closed.
        std::function<bool()> Faite;
    };
    // Saving autre and then lecon puts lecon first among the recent files, so mnRecent2 is autre.
    // The accented literal is cut in two because a hexadecimal escape takes every hexadecimal
    // digit after it, and the c of "cent" is one.
    const TAction actions[] = {
        {"Nouveau", [this] { Fenetre->Nouveau(); },
         [this] { return Fenetre->CheminSeance().isEmpty(); }},
        {"un r\xC3\xA9"
         "cent",
         [this] { Fenetre->findChild<QAction*>("mnRecent2")->trigger(); },
         [this, autre] { return Fenetre->CheminSeance() == autre; }},
        {"la fermeture", [this] { Fenetre->close(); }, [this] { return !Fenetre->isVisible(); }},
    };
    for (const TAction& action : actions) {
        // Three actions with three answers make nine rounds on the same window. Each round sets up
        // its own start, so the outcome of the one before, session kept, replaced or window
        // closed, does not matter.
        for (const int reponse : {2, 1, 0}) {
            SCOPED_TRACE(std::string(action.Nom) + ", r\xC3\xA9ponse " + std::to_string(reponse));
            // A closing that went through only hid the window, and the object is still there; the
            // next round needs it visible again.
            Fenetre->show();
            Traite();
            TraceF("x^2");
            // Puts x^2 in the file and makes lecon the current session again, even after a round
            // that ended in autre or in a new one. The x^5 typed next is then the only difference,
            // and the file tells whether it was saved.
            ASSERT_TRUE(Fenetre->EnregistreSeance(lecon)); // the recents: lecon, autre
            TraceF("x^5");
            Messages.clear();
            Reponse = reponse;
            action.Lance();
            Traite();
            // Stops the test when there is no question, since the lines below index the first one.
            ASSERT_EQ(Questions().size(), 1u);
            EXPECT_EQ(Questions()[0].Texte, question);
            EXPECT_EQ(Questions()[0].Boutons,
                      QStringList({"&Enregistrer", "&Ne pas enregistrer", "Annuler"}));
            EXPECT_EQ(action.Faite(), reponse != 2);
            // Only answer 0 writes the file: it then holds x^5. With 1 the change is dropped and
            // with 2 nothing is done, so both leave the x^2 saved at the start of the round.
            EXPECT_EQ(Relue(lecon)->Fonctions.front().Saisie, reponse == 0 ? "x^5" : "x^2");
            if (reponse == 2) {
                EXPECT_EQ(Fenetre->Modele().F().Saisie, "x^5") << "nothing lost";
                EXPECT_TRUE(Fenetre->SeanceModifiee());
            }
        }
    }
    // Without changes, nothing is asked.
    Fenetre->show();
    Traite();
    ASSERT_TRUE(Fenetre->EnregistreSeance(lecon));
    Messages.clear();
    EXPECT_TRUE(Fenetre->Nouveau());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(SeanceFenetre, SansFichierOnDemandeAvantDePerdreUneSeanceMaisPasALaFermeture) {
    QTest::keyClick(Fenetre.get(), Qt::Key_F5); // the classroom look
    QTest::keyClick(Fenetre.get(), Qt::Key_F4); // the study panel
    Traite();
    const QSize taille = Fenetre->size();
    // The look, the panel and the size were changed above, yet none of them makes the session one
    // worth asking about: only a formula of the user's does, as x^2 shows further down.
    Fenetre->Nouveau();
    Traite();
    EXPECT_TRUE(Questions().empty()) << "the first start's functions: nothing of the user's";
    EXPECT_TRUE(Fenetre->Modele().Classe()) << "Nouveau keeps the look";
    EXPECT_TRUE(Fenetre->DockEtude()->isVisible());
    EXPECT_EQ(Fenetre->size(), taille);
    TraceF("x^2");
    Reponse = 2;
    // Nouveau returns false when the question is cancelled, and the formula must still be there;
    // with answer 1 below it returns true and the starting formula is back.
    EXPECT_FALSE(Fenetre->Nouveau());
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0].Texte,
              QString::fromUtf8("Enregistrer les modifications de la s\xC3\xA9"
                                "ance sans nom\xE2\x80\xAF?"));
    EXPECT_EQ(Fenetre->Modele().F().Saisie, "x^2");
    Reponse = 1;
    EXPECT_TRUE(Fenetre->Nouveau());
    EXPECT_EQ(Fenetre->Modele().F().Saisie, FormuleDeDepart);
    // Nouveau has just put the starting formula back, so a formula of the user's is needed again
    // for the closing to have something to keep.
    TraceF("x^2");
    Messages.clear();
    Fenetre->close();
    Traite();
    EXPECT_TRUE(Questions().empty()) << "the settings keep a session without a file";
    EXPECT_EQ(LitReglages().Seance.Fonctions.front().Saisie, "x^2");
}

// "Ne pas enregistrer" given to open another session that then does not open: the session shown
// stays the user's, and the settings keep it at the close.
TEST_F(SeanceFenetre, UneOuvertureQuiEchoueNOublieRienDeLaSeanceSansNom) {
    const QString disparu = Chemin("disparu.kormalix");
    TraceF("x+1");
    // Saved only to get a place among the recent files. Nouveau then leaves it without a question,
    // as nothing differs from the file, and the file is removed while its menu entry stays.
    ASSERT_TRUE(Fenetre->EnregistreSeance(disparu));
    ASSERT_TRUE(Fenetre->Nouveau());
    ASSERT_TRUE(QFile::remove(disparu));
    TraceF("x^2");
    Reponse = 1;
    Fenetre->findChild<QAction*>("mnRecent1")->trigger();
    Traite();
    // Counts questions only, because the failed opening has a message of its own.
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_TRUE(Fenetre->CheminSeance().isEmpty());
    // Typed after the failed opening: the "Ne pas enregistrer" given for that opening must not
    // carry over to the close, which has to store this newer formula and not x^2.
    TraceF("x^3");
    Messages.clear();
    Fenetre->close();
    Traite();
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(LitReglages().Seance.Fonctions.front().Saisie, "x^3");
}

// A drop of Chemin as a file manager gives it.
void Depose(QWidget* Cible, const QString& Chemin, bool* Accepte) {
    // The events keep only a pointer to these data. sendEvent returns once the event is handled,
    // so a local is enough; a posted event would outlive it.
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(Chemin)});
    QDragEnterEvent entree(QPoint(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Cible, &entree);
    *Accepte = entree.isAccepted();
    // A drop follows only an accepted entry, as with a real drag. For notes.txt the sequence ends
    // here and the window receives no drop at all.
    if (*Accepte) {
        QDropEvent depot(QPointF(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Cible, &depot);
    }
}

TEST_F(SeanceFenetre, UnFichierDeposeSurLaFenetreSOuvre) {
    TSeance seance;
    seance.Fonctions.front().Saisie = "x^2-4";
    seance.Tangente = true;
    // The writer returns an error or nothing, so nullopt is success here and in the tests below.
    ASSERT_EQ(EcritFichierSeance(Chemin("depose.kormalix"), seance), std::nullopt);
    QFile texte(Chemin("notes.txt"));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.close();
    bool accepte = true;
    Depose(Fenetre.get(), Chemin("notes.txt"), &accepte);
    EXPECT_FALSE(accepte) << "only session files";
    Depose(Fenetre.get(), Chemin("depose.kormalix"), &accepte);
    EXPECT_TRUE(accepte);
    Traite();
    EXPECT_EQ(Fenetre->CheminSeance(), Chemin("depose.kormalix"));
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), "x^2-4");
    EXPECT_TRUE(Fenetre->ZoneM().cbTgCalculee()->isChecked());
    // 12 is x^2-4 at x = 4 or -4, the xM a session has by default. The label shows that the opened
    // formula was evaluated, not just copied into its box.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 12");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SeanceFenetre, UnFichierRefuseLaisseLaSeanceCommeElleEtait) {
    TraceF("x^2");
    ASSERT_TRUE(Fenetre->EnregistreSeance(Chemin("bonne.kormalix")));
    // Leaves the session different from its file, so the checks below also show that a refused
    // file does not bring back the saved x^2.
    TraceF("x^3");
    const TSeance avant = SeanceDe(Fenetre->Modele());
    QFile plusRecente(Chemin("v2.kormalix"));
    ASSERT_TRUE(plusRecente.open(QIODevice::WriteOnly));
    // Well-formed JSON with the right format name, so the version number is the only reason left
    // to refuse it.
    plusRecente.write(R"({"format": "kormalix-seance", "version": 2, "fonctions": []})");
    plusRecente.close();
    QFile pasJson(Chemin("texte.kormalix"));
    ASSERT_TRUE(pasJson.open(QIODevice::WriteOnly));
    pasJson.write("f(x) = x^2\n");
    pasJson.close();
    const struct {
        QString Chemin;
        QString Message;
    } cas[] = {
        {Chemin("v2.kormalix"),
         QString::fromUtf8("\xC2\xAB\xE2\x80\xAF") + Chemin("v2.kormalix") +
             QString::fromUtf8(
                 "\xE2\x80\xAF\xC2\xBB a \xC3\xA9t\xC3\xA9 enregistr\xC3\xA9 par une version plus "
                 "r\xC3\xA9"
                 "cente de Kormalix (format de s\xC3\xA9"
                 "ance 2)\xE2\x80\xAF; cette version lit le format 1.")},
        {Chemin("texte.kormalix"),
         QString::fromUtf8("\xC2\xAB\xE2\x80\xAF") + Chemin("texte.kormalix") +
             QString::fromUtf8("\xE2\x80\xAF\xC2\xBB n'est pas une s\xC3\xA9"
                               "ance Kormalix\xE2\x80\xAF: JSON incorrect")},
        {Dossier.path(),
         QString::fromUtf8("\xC2\xAB\xE2\x80\xAF") + Dossier.path() +
             QString::fromUtf8(
                 "\xE2\x80\xAF\xC2\xBB ne peut pas \xC3\xAAtre ouvert\xE2\x80\xAF: Est un "
                 "dossier.")},
    };
    for (const auto& c : cas) {
        Messages.clear();
        EXPECT_FALSE(Fenetre->OuvreSeance(c.Chemin));
        // Exactly one message, and it is a warning: although the session has unsaved changes, the
        // refusal comes without the question about saving them.
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Genre, TGenreMessage::MessageAvertissement);
        // Only the start is compared, which leaves room for a detail after the reason, such as
        // where the JSON goes wrong.
        EXPECT_TRUE(Messages[0].Texte.startsWith(c.Message)) << Messages[0].Texte.toStdString();
        EXPECT_EQ(SeanceDe(Fenetre->Modele()), avant) << c.Chemin.toStdString();
        EXPECT_EQ(Fenetre->CheminSeance(), Chemin("bonne.kormalix"));
        EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), "x^3");
    }
}

TEST_F(SeanceFenetre, UneFormuleQuiNeSeCompilePasSOuvreAvecSonMessage) {
    TSeance seance;
    seance.Fonctions.front().Saisie = "2*";
    // A second formula at fault, with its parenthesis left open. Two faults must still give one
    // message, the one for f, while the text of g reaches its line in the list unchanged.
    seance.Fonctions.push_back({'g', "sin(x", CouleurParDefaut('g'), TraitParDefaut('g'), true});
    ASSERT_EQ(EcritFichierSeance(Chemin("fautive.kormalix"), seance), std::nullopt);
    EXPECT_TRUE(Fenetre->OuvreSeance(Chemin("fautive.kormalix")));
    Traite();
    ASSERT_EQ(Messages.size(), 1u) << "the first formula at fault, as Tracer tells it";
    EXPECT_EQ(Messages[0].Texte, "  Expression attendue.  ");
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), "2*") << "kept to be mended";
    const TLigneFonction* g = Fenetre->DockEtude()->ListeFonctions().Ligne('g');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Edit->text(), "sin(x");
    EXPECT_FALSE(Fenetre->SeanceModifiee());
}

TEST_F(SeanceFenetre, LePanneauDEtudeRevientCommeLeFichierLeGarde) {
    TSeance seance;
    // Panel shown, secant tab, interval from -2 to 3.5, h at 0.25. None of these may be a value
    // the panel would show by itself, or the checks below would prove nothing.
    seance.Panneau = {true, TOngletEtude::Secante, TIntervalleEtude{-2, 3.5}, 0.25};
    ASSERT_EQ(EcritFichierSeance(Chemin("etude.kormalix"), seance), std::nullopt);
    ASSERT_TRUE(Fenetre->OuvreSeance(Chemin("etude.kormalix")));
    Traite();
    TDockEtude* dock = Fenetre->DockEtude();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->Onglets->currentIndex(), 3);
    EXPECT_EQ(dock->editH->text(), "0.25");
    EXPECT_DOUBLE_EQ(dock->H(), 0.25);
    EXPECT_EQ(dock->editDe->text(), "-2");
    EXPECT_EQ(dock->editA->text(), "3.5");
    // Filling the tabs and boxes from the file must not count as a change by the user, although it
    // goes through the same controls.
    EXPECT_FALSE(Fenetre->SeanceModifiee());

    // What the user changes in the panel is the session's.
    dock->Onglets->setCurrentIndex(2);
    // Only the upper bound is typed. The lower one keeps the file's -2, so the interval becomes -2
    // to 4, and halving h takes it from 0.25 to 0.125.
    Tape(dock->editA, "4");
    Entree(dock->editA);
    QTest::mouseClick(dock->boutonDemiH, Qt::LeftButton);
    QTest::keyClick(Fenetre.get(), Qt::Key_F4);
    Traite();
    EXPECT_FALSE(dock->isVisible());
    ASSERT_TRUE(Fenetre->EnregistreSeance(Chemin("etude.kormalix")));
    const TPanneauEtude relu = Relue(Chemin("etude.kormalix"))->Panneau;
    // The parentheses around the expected value are needed: the preprocessor does not see braces
    // as grouping and would split the macro's arguments at their commas.
    EXPECT_EQ(relu, (TPanneauEtude{false, TOngletEtude::Tableaux, TIntervalleEtude{-2, 4}, 0.125}));
    // The frame's interval again: none kept.
    QTest::mouseClick(dock->boutonRepere, Qt::LeftButton);
    EXPECT_FALSE(Fenetre->Modele().Panneau().Intervalle);

    // A half-line typed with an infinity is kept as one, and comes back as the panel writes it.
    const double inf = std::numeric_limits<double>::infinity();
    Tape(dock->editDe, "0");
    Tape(dock->editA, "inf");
    // One Enter, in the upper box, takes both bounds: the 0 typed in the lower box was not
    // confirmed by itself.
    Entree(dock->editA);
    EXPECT_EQ(Fenetre->Modele().Panneau().Intervalle, (TIntervalleEtude{0, inf}));
    ASSERT_TRUE(Fenetre->EnregistreSeance(Chemin("demi.kormalix")));
    // Moves the interval away from the saved one first, so the 0 and the infinity checked below
    // can only come from reading demi.kormalix.
    QTest::mouseClick(dock->boutonReel, Qt::LeftButton);
    EXPECT_EQ(Fenetre->Modele().Panneau().Intervalle, (TIntervalleEtude{-inf, inf}));
    ASSERT_TRUE(Fenetre->OuvreSeance(Chemin("demi.kormalix")));
    Traite();
    EXPECT_EQ(dock->editDe->text(), "0");
    EXPECT_EQ(dock->editA->text(), QString::fromUtf8("+\xE2\x88\x9E"));
}

// "Repère initial" after a session is opened or begun: the frame the teacher confirmed in it,
// otherwise the frame the session began with, never the one shown before it.
TEST_F(SeanceFenetre, LeRepereInitialEstCeluiDeLaSeanceOuverte) {
    TRepere large;
    large.Repere = TModeRepere::Quelconque;
    large.Xmin = -3;
    large.Xmax = 3;
    large.Ymin = -20;
    large.Ymax = 20;
    // The two frames share their X bounds and differ only in Y, -20 to 20 against -2 to 2, so Ymin
    // and Ymax tell which of them came back.
    TRepere etroit = large;
    etroit.Ymin = -2;
    etroit.Ymax = 2;
    TSeance sansConfirme;
    sansConfirme.Repere = large;
    TSeance avecConfirme = sansConfirme;
    avecConfirme.RepereConfirme = etroit;
    const auto ouvre = [this](const char* Nom, const TSeance& S) {
        // EXPECT and not ASSERT: the fatal form returns without a value, which a lambda returning
        // bool does not allow.
        EXPECT_EQ(EcritFichierSeance(Chemin(Nom), S), std::nullopt);
        return Fenetre->OuvreSeance(Chemin(Nom));
    };
    const struct {
        const char* Cas;
        std::function<bool()> Remplace;
        TRepere Attendu;
    } cas[] = {
        {"a file without a confirmed frame", [&] { return ouvre("a.kormalix", sansConfirme); },
         large},
        {"a file with one", [&] { return ouvre("b.kormalix", avecConfirme); }, etroit},
        {"Nouveau", [this] { return Fenetre->Nouveau(); }, RepereDeDepart()},
    };
    Reponse = 1; // "Ne pas enregistrer"
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        ASSERT_TRUE(c.Remplace());
        Traite();
        Action("mnZoomAvant")->trigger();
        Traite();
        // Makes sure that the zoom did move the frame. Without it, a "Repère initial" that does
        // nothing would pass the three checks below.
        ASSERT_NE(Fenetre->Modele().Repere().Xmin, c.Attendu.Xmin);
        Action("mnRepereInitial")->trigger();
        Traite();
        EXPECT_EQ(Fenetre->Modele().Repere().Xmin, c.Attendu.Xmin);
        EXPECT_EQ(Fenetre->Modele().Repere().Ymin, c.Attendu.Ymin);
        EXPECT_EQ(Fenetre->Modele().Repere().Ymax, c.Attendu.Ymax);
    }
}

TEST_F(SeanceFenetre, LesRecentsGardentHuitFichiersDuPlusRecentAuPlusAncien) {
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(
            Fenetre->EnregistreSeance(Chemin(("s" + std::to_string(i) + ".kormalix").c_str())));
    }
    // After ten saves the list runs from s10 down to s3, s1 and s2 having fallen off. Saving s5
    // again moves its entry to the front instead of adding a second one, so s3 keeps the last
    // place.
    ASSERT_TRUE(Fenetre->EnregistreSeance(Chemin("s5.kormalix")));
    const QStringList attendus{Chemin("s5.kormalix"), Chemin("s10.kormalix"), Chemin("s9.kormalix"),
                               Chemin("s8.kormalix"), Chemin("s7.kormalix"),  Chemin("s6.kormalix"),
                               Chemin("s4.kormalix"), Chemin("s3.kormalix")};
    EXPECT_EQ(Fenetre->Recents(), attendus);
    QStringList textes;
    for (const QAction* action : MenuDe("mnRecents")->actions()) {
        textes << action->text();
    }
    EXPECT_EQ(textes.front(), "&1 s5.kormalix");
    EXPECT_EQ(textes.size(), 8);
    // The next window lists them too.
    Fenetre->close();
    Traite();
    // The new window is built before the assignment destroys the old one, so the list it reads
    // must have been written by the close and not by the destructor.
    Fenetre = std::make_unique<TFormMain>();
    EXPECT_EQ(Fenetre->Recents(), attendus);
    // A recent file gone is dropped from the list once it fails to open.
    QFile::remove(Chemin("s10.kormalix"));
    Messages.clear();
    // s5 is first in the list, so the second entry is the s10 just deleted.
    Fenetre->findChild<QAction*>("mnRecent2")->trigger();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_FALSE(Fenetre->Recents().contains(Chemin("s10.kormalix")));
}

// ---- The settings at the close and at the start

TEST_F(SeanceFenetre, UnEchecDEnregistrementDesReglagesEstDitUneFois) {
    TraceF("x^2");
    TDisquePlein disque;
    // Only a pointer to the local disk is given, so it is withdrawn below before disque goes out
    // of scope. It covers just the close, the step whose write has to fail.
    DefinitSystemeFichiers(&disque);
    Fenetre->close();
    Traite();
    DefinitSystemeFichiers(nullptr);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte,
              QString::fromUtf8("Les r\xC3\xA9glages n'ont pas pu \xC3\xAAtre "
                                "enregistr\xC3\xA9s\xE2\x80\xAF: Plus de place sur le "
                                "disque"));
    // The failure is told but does not hold the window open.
    EXPECT_FALSE(Fenetre->isVisible());
}

TEST_F(SeanceFenetre, UneGeometrieImmenseResteDansLEcran) {
    // The geometry of a window of 100000 x 100000 pixels, as a damaged file may hold it.
    QWidget geante;
    geante.setGeometry(50, 50, 100000, 100000);
    TReglages reglages;
    // The saved geometry is Qt's own binary format, so a real widget produces it. The widget is
    // never shown; setting its geometry is enough.
    reglages.Geometrie = geante.saveGeometry().toStdString();
    // The first window goes before the settings are written, so nothing it does while closing can
    // replace them. The second one is built after, since it takes its geometry from them.
    Fenetre.reset();
    ASSERT_EQ(EcritReglages(reglages), std::nullopt);
    Fenetre = std::make_unique<TFormMain>();
    const QRect ecran = Fenetre->screen()->availableGeometry();
    // The frame is measured with its title bar and borders. Its size and its top left corner are
    // both checked: a window small enough could still stand off the screen.
    EXPECT_LE(Fenetre->frameGeometry().width(), ecran.width());
    EXPECT_LE(Fenetre->frameGeometry().height(), ecran.height());
    EXPECT_TRUE(ecran.contains(Fenetre->frameGeometry().topLeft()));
}

TEST_F(SeanceFenetre, LaSeancePrecedenteRevientAuDemarragePanneauCompris) {
    TraceF("x^2");
    QTest::keyClick(Fenetre.get(), Qt::Key_F4);
    Traite();
    Fenetre->DockEtude()->Onglets->setCurrentIndex(1);
    Fenetre->close();
    Traite();
    Fenetre = std::make_unique<TFormMain>();
    // The panel's isVisible() is true only when the window that holds it is shown as well, so the
    // new window has to be up before the checks.
    Fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fenetre.get()));
    Traite();
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), "x^2");
    EXPECT_TRUE(Fenetre->DockEtude()->isVisible());
    EXPECT_EQ(Fenetre->DockEtude()->Onglets->currentIndex(), 1);
    // The formula came back from the settings and not from a session file, so the title names
    // none.
    EXPECT_EQ(Titre(), "Kormalix");
}

} // namespace
