// Session files on the command line: --enregistre writes what the options give, --ouvre gives a
// file's session to --image, --tableau and --etude with the options over it; the picture of a
// file is the picture of the same options typed out, and the window's own picture.

#include "Processus.h"

#include "app/dessin/PlanFenetre.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/ZoneFormule.h"
#include "app/fenetre/ZonePlan.h"
#include "app/ligne/LigneCommande.h"
#include "app/seance/FichierSeance.h"
#include "plane/NaloSPC.h"
#include "platform/BoiteMessage.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so it is not taken for an
// empty file in the comparisons.
QByteArray Contenu(const QString& Chemin) {
    QFile fichier(Chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

// The status and both streams in one text, added to assertions so that a failure shows what the
// program said.
std::string Texte(const TResultatProcessus& r) {
    return "code " + std::to_string(r.Code) + "\n" + r.Sortie.toStdString() +
           r.Erreurs.toStdString();
}

// GoogleTest builds a new fixture for each test, so each has its own directory, removed with the
// fixture. Chemin only forms a path in it and creates nothing.
class SeanceLigne : public testing::Test {
protected:
    QString Chemin(const QString& Nom) const { return Dossier.filePath(Nom); }
    QTemporaryDir Dossier;
};

// What a teacher's script may give; each written to a file, then drawn from it.
TEST_F(SeanceLigne, LImageDUnFichierEstCelleDesOptionsTapees) {
    // The first case has no options and covers the default session. The others go through the
    // free, orthonormal and centred frames; the last two are sized by --unite, since --xmax is
    // refused with them.
    const QStringList cas[] = {
        {},
        {"--formule", "ax\xC2\xB2+bx+c", "--param", "a=0.5", "--param", "b=-1", "--param", "c=-2",
         "--g", "x+2", "--xm", "1,5", "--tangente"},
        {"--repere", "orthonorme", "--xmin", "-3", "--ymin", "-4", "--unite", "30", "--grille",
         "trame", "--axes", "x", "--formule", "sin(x)"},
        {"--xmin", "-1", "--xmax", "4", "--ymin", "-2", "--ymax", "20", "--pas-gradu", "1",
         "--pas-gradu-y", "5", "--classe", "--fonction", "h=x^2", "--m-sur", "h", "--tangente"},
        {"--repere", "centre", "--unite", "35", "--grille", "points", "--axes", "aucun"},
    };
    for (const QStringList& options : cas) {
        SCOPED_TRACE(options.join(' ').toStdString());
        // Every case reuses the same file names. The statuses are therefore asserted before files
        // are compared: after a failed run, the picture of the previous case would still be there.
        const QString seance = Chemin("s.kormalix");
        const TResultatProcessus enregistre =
            LanceKormalix(QStringList{"--enregistre", seance} + options);
        ASSERT_EQ(enregistre.Code, 0) << Texte(enregistre);
        EXPECT_EQ(enregistre.Sortie, "");
        const TResultatProcessus ouvert =
            LanceKormalix({"--image", Chemin("ouvert.png"), "--ouvre", seance});
        const TResultatProcessus tape =
            LanceKormalix(QStringList{"--image", Chemin("tape.png")} + options);
        ASSERT_EQ(ouvert.Code, 0) << Texte(ouvert);
        ASSERT_EQ(tape.Code, 0) << Texte(tape);
        // --tangente is among the options of two cases but is not repeated beside --ouvre, so
        // equal outputs require the session file to carry it.
        EXPECT_EQ(ouvert.Sortie, tape.Sortie);
        // Compares bytes, not pixels, so nothing that varies from run to run, such as a time, may
        // enter the picture files.
        EXPECT_EQ(Contenu(Chemin("ouvert.png")), Contenu(Chemin("tape.png")));
        // The same in SVG, and both at once.
        const TResultatProcessus ensemble = LanceKormalix(
            QStringList{"--image", Chemin("t.svg"), "--enregistre", Chemin("t.kormalix")} +
            options);
        ASSERT_EQ(ensemble.Code, 0) << Texte(ensemble);
        // Saving while drawing must write the same session as saving alone.
        EXPECT_EQ(Contenu(Chemin("t.kormalix")), Contenu(seance));
        ASSERT_EQ(LanceKormalix({"--image", Chemin("o.svg"), "--ouvre", seance}).Code, 0);
        EXPECT_EQ(Contenu(Chemin("o.svg")), Contenu(Chemin("t.svg")));
    }
}

// The options beside --ouvre replace the file's values, and only those.
TEST_F(SeanceLigne, LesOptionsRemplacentLesValeursDuFichier) {
    // The file is saved with a = 2 and xM = 1, and both are replaced below. The formula, g and the
    // frame are not repeated there, so they can only come from the file.
    const QString seance = Chemin("s.kormalix");
    ASSERT_EQ(LanceKormalix({"--enregistre", seance, "--formule", "ax", "--param", "a=2", "--g",
                             "x+1", "--xm", "1", "--repere", "centre", "--unite", "40"})
                  .Code,
              0);
    const TResultatProcessus ouvert = LanceKormalix({"--image", Chemin("o.png"), "--ouvre", seance,
                                                     "--param", "a=-3", "--xm", "2", "--tangente"});
    const TResultatProcessus tape =
        LanceKormalix({"--image", Chemin("t.png"), "--formule", "ax", "--param", "a=-3", "--g",
                       "x+1", "--xm", "2", "--repere", "centre", "--unite", "40", "--tangente"});
    ASSERT_EQ(ouvert.Code, 0) << Texte(ouvert);
    // With a = -3 and xM = 2, f(xM) = -3 × 2 = -6 and the slope is -3. The tangent passes through
    // the origin, so no constant is written.
    EXPECT_EQ(ouvert.Sortie, "f(xM)= -6\nf'(xM)= -3\nT : y = -3x\n");
    EXPECT_EQ(ouvert.Sortie, tape.Sortie);
    EXPECT_EQ(Contenu(Chemin("o.png")), Contenu(Chemin("t.png")));
    // The file itself is left as it was.
    const TLectureSeance lue = LitFichierSeance(seance);
    // Stops here if the file could not be read, since the next line dereferences the session.
    ASSERT_TRUE(lue.Seance);
    // Still the saved 2, not the -3 given beside --ouvre.
    EXPECT_EQ(lue.Seance->Parametres.front().Valeur, 2);
}

TEST_F(SeanceLigne, TableauEtEtudeNommentLesFonctionsDeLaSeance) {
    const QString seance = Chemin("s.kormalix");
    // The session holds f(x) = 0.5x² - x - 2 through its parameters, and g(x) = x + 2; every
    // expected value below follows from these two.
    ASSERT_EQ(LanceKormalix({"--enregistre", seance, "--formule", "ax\xC2\xB2+bx+c", "--param",
                             "a=0.5", "--param", "b=-1", "--param", "c=-2", "--g", "x+2"})
                  .Code,
              0);
    struct TCas {
        QStringList Arguments;
        const char* Sortie;
    };
    // f(1) = 0.5 - 1 - 2 = -2.5; with c replaced by 0, f(2) = 2 - 2 = 0; a+b = 0.5 - 1 = -0.5. The
    // table's header names g when g is asked for, while the study labels its rows f(x) whichever
    // function it is given. Equal bounds give one row.
    const TCas cas[] = {
        // 0.5x² - x - 2 and x + 2, by hand.
        {{"--tableau", "f(x)", "--ouvre", seance, "--de", "0", "--a", "2", "--pas", "1"},
         "x\tf(x)\n0\t-2\n1\t-2.5\n2\t-2\n"},
        {{"--tableau", "g(x)", "--ouvre", seance, "--de", "0", "--a", "2", "--pas", "1"},
         "x\tg(x)\n0\t2\n1\t3\n2\t4\n"},
        {{"--tableau", "g(x)", "--ouvre", seance, "--de", "0", "--a", "0", "--pas", "1",
          "--derivee"},
         "x\tg(x)\tg'(x)\n0\t2\t1\n"},
        {{"--tableau", "f(x)", "--ouvre", seance, "--param", "c=0", "--de", "2", "--a", "2",
          "--pas", "1"},
         "x\tf(x)\n2\t0\n"},
        // Another text is a formula, with the file's parameters.
        {{"--tableau", "a+b", "--ouvre", seance, "--de", "0", "--a", "0", "--pas", "1"},
         "x\tf(x)\n0\t-0.5\n"},
        {{"--etude", "g(x)", "--ouvre", seance, "--de", "-3", "--a", "3"},
         "z\xC3\xA9ros\t-2\nsignes\nx\t-3\t\t-2\t\t3\nf(x)\t\t-\t0\t+\t\n"
         "d\xC3\xA9riv\xC3\xA9"
         "e\t1\nvariations\nx\t-3\t\t3\nf'(x)\t\t+\t\nf(x)\t-1\t\xE2\x86\x97\t5\n"},
    };
    for (const TCas& c : cas) {
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        EXPECT_EQ(r.Code, 0) << Texte(r);
        EXPECT_EQ(r.Sortie.toStdString(), c.Sortie) << c.Arguments.join(' ').toStdString();
    }
    // --etude of f over the panel's interval (ℝ, as a new panel has it), and with g named too:
    // the position of the two.
    const TResultatProcessus etude =
        LanceKormalix({"--etude", "f(x)", "--g", "g(x)", "--ouvre", seance});
    ASSERT_EQ(etude.Code, 0) << Texte(etude);
    // Neither --de nor --a is given, so the table must begin at minus infinity.
    EXPECT_TRUE(etude.Sortie.contains("\nx\t-\xE2\x88\x9E\t")) << Texte(etude);
    // 0.5x² - x - 2 = x + 2 at x = 2 ± 2√3, written exactly.
    EXPECT_TRUE(etude.Sortie.contains(QString::fromUtf8("intersections\t2-2\xE2\x88\x9A"
                                                        "3\t2+2\xE2\x88\x9A"
                                                        "3\n")))
        << Texte(etude);
}

TEST_F(SeanceLigne, UneErreurNEcritRienEtSortAvecUnMessage) {
    const QString seance = Chemin("s.kormalix");
    ASSERT_EQ(LanceKormalix({"--enregistre", seance, "--formule", "x"}).Code, 0);
    // The bytes before any faulty command. Most cases below aim --enregistre at this same file, so
    // a write made before the error was found would change them.
    const QByteArray avant = Contenu(seance);
    QFile casse(Chemin("casse.kormalix"));
    ASSERT_TRUE(casse.open(QIODevice::WriteOnly));
    // Valid JSON with the expected format and version but no functions, so it is refused for its
    // content and not its syntax.
    casse.write("{\"format\": \"kormalix-seance\", \"version\": 1}");
    // Closing flushes the text to disk, which must happen before another process reads it.
    casse.close();
    struct TCas {
        QStringList Arguments;
        int Code;
        const char* Message;
    };
    // Only the formula "2*" gives status 2, every other fault gives 1. "q" and "k" fail
    // differently: the first cannot name a function at all, the second can but no function of the
    // session has that name.
    const TCas cas[] = {
        {{"--enregistre", seance, "--repere", "polaire"},
         1,
         "--repere attend quelconque, orthonorme ou centre"},
        {{"--enregistre", seance, "--repere", "centre", "--xmin", "1"},
         1,
         "--xmin ne s'emploie pas avec --repere centre"},
        {{"--enregistre", seance, "--repere", "orthonorme", "--xmax", "1"},
         1,
         "--xmax ne s'emploie pas avec --repere orthonorme"},
        {{"--enregistre", seance, "--unite", "-1"}, 1, "nombre incorrect pour --unite"},
        {{"--enregistre", seance, "--grille", "carreaux"}, 1, "--grille attend"},
        {{"--enregistre", seance, "--m-sur", "q"}, 1, "n'est pas un nom de fonction"},
        {{"--enregistre", seance, "--m-sur", "k"}, 1, "M est sur k, qui n'est pas une fonction."},
        {{"--enregistre", seance, "--formule", "2*"}, 2, "Expression attendue."},
        {{"--enregistre", seance, "--tableau", "x", "--de", "0", "--a", "1", "--pas", "1"},
         1,
         "--enregistre ne se combine qu'avec --image"},
        {{"--enregistre", seance, "--ouvre", Chemin("casse.kormalix")},
         1,
         "n'est pas une s\xC3\xA9"
         "ance Kormalix\xE2\x80\xAF: il manque la cl\xC3\xA9 \xC2\xAB\xE2\x80\xAF"
         "fonctions\xE2\x80\xAF\xC2\xBB."},
        {{"--enregistre", seance, "--ouvre", Chemin("absent.kormalix")},
         1,
         "ne peut pas \xC3\xAAtre ouvert\xE2\x80\xAF: Aucun fichier ou dossier de ce nom."},
        {{"--image", Chemin("x.png"), "--ouvre", Chemin("casse.kormalix")},
         1,
         "n'est pas une s\xC3\xA9"
         "ance Kormalix"},
        {{"--tableau", "f(x)", "--ouvre", Chemin("casse.kormalix"), "--de", "0", "--a", "1",
          "--pas", "1"},
         1,
         "n'est pas une s\xC3\xA9"
         "ance Kormalix"},
        {{"--ouvre", seance},
         1,
         "--ouvre s'emploie avec --image, --fiche, --tableau, --etude ou "
         "--enregistre"},
        {{"--image", Chemin("x.png"), "--ouvre", seance, "--param", "f=2"},
         1,
         "f est le nom d'une fonction."},
    };
    for (const TCas& c : cas) {
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        EXPECT_EQ(r.Code, c.Code) << Texte(r);
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Message))) << Texte(r);
        EXPECT_EQ(r.Sortie, "");
        // Checked after each case and not once at the end, so a failure points to the command that
        // wrote.
        EXPECT_EQ(Contenu(seance), avant) << "nothing written";
        // Only the cases with --image could create this picture; a session that is refused must
        // leave none.
        EXPECT_FALSE(QFile::exists(Chemin("x.png")));
    }
    const TResultatProcessus dossier = LanceKormalix({"--enregistre", Dossier.path()});
    EXPECT_EQ(dossier.Code, 1);
    // The child runs in C.UTF-8, where the system's own messages are in English, so the French
    // wording has to come from the program.
    EXPECT_TRUE(dossier.Erreurs.endsWith(QString::fromUtf8("\xE2\x80\xAF: Est un dossier\n")))
        << Texte(dossier);
}

TEST(SeanceFenetreLigne, LaFenetreOuvreUnSeulFichier) {
    // "offscreen" is the value of -platform and must not be taken for the file to open.
    EXPECT_EQ(FichierDeLaFenetre({"kormalix", "-platform", "offscreen", "a.kormalix"}),
              QString("a.kormalix"));
    // After "--" a name starting with a dash is a file, not an option.
    EXPECT_EQ(FichierDeLaFenetre({"kormalix", "--", "-b.kormalix"}), QString("-b.kormalix"));
    EXPECT_EQ(FichierDeLaFenetre({"kormalix"}), std::nullopt);
    // Two files go through the real program, because the expected result is an exit status and a
    // message.
    const TResultatProcessus deux = LanceKormalix({"a.kormalix", "b.kormalix"});
    EXPECT_EQ(deux.Code, 1);
    EXPECT_TRUE(deux.Erreurs.contains(QString::fromUtf8("un seul fichier de s\xC3\xA9"
                                                        "ance")))
        << Texte(deux);
}

// The window's session saved, then drawn by --image: the bytes of the window's own picture.
TEST(SeanceFenetreLigne, LaFenetreEtLImageDeSonFichierDonnentLeMemeFichier) {
    // Takes the messages and does nothing with them, as nobody is there to answer a box. It is set
    // outside the window object, so it is taken away again below once the window has done its
    // work.
    DefinitIntercepteurMessages([](const TMessageAffiche&) {});
    TFormMain fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    fenetre.ZoneFormule().editFonc()->setText("x^2/4-3");
    // Goes through the button, as a user would, so the formula is accepted by the window's own
    // path before anything is saved.
    QTest::mouseClick(fenetre.ZoneFormule().boutonTracer(), Qt::LeftButton);
    // Starts from the plane's present frame, so the fields not set below keep the window's values.
    TRepere repere = RepereDe(*fenetre.NaloPlan1());
    repere.Repere = TModeRepere::Quelconque;
    repere.Xmin = -6;
    repere.Xmax = 6;
    repere.Ymin = -4;
    repere.Ymax = 10;
    repere.Grille = TGrilleRepere::Trame;
    // As the Repère dialog does: the plane first, then the model from it.
    ASSERT_TRUE(AppliqueRepere(*fenetre.NaloPlan1(), repere));
    fenetre.ZonePlan().PlanVersModele();
    QCoreApplication::processEvents();
    // repaint() draws at once, where update() would only ask for a later drawing.
    fenetre.NaloPlan1()->repaint();
    QTemporaryDir dossier;
    const QString seance = dossier.filePath("fenetre.kormalix");
    // Session and picture are saved from the same state, with nothing changed between them, so the
    // two files describe the same plane.
    ASSERT_TRUE(fenetre.EnregistreSeance(seance));
    ASSERT_TRUE(fenetre.EnregistreImage(dossier.filePath("fenetre.png")));
    DefinitIntercepteurMessages({});
    const TResultatProcessus r =
        LanceKormalix({"--image", dossier.filePath("programme.png"), "--ouvre", seance});
    ASSERT_EQ(r.Code, 0) << Texte(r);
    // One picture comes from a live window, the other from a child process started without a
    // display; identical bytes show that the session file holds all that the drawing depends on
    // here.
    EXPECT_EQ(Contenu(dossier.filePath("programme.png")), Contenu(dossier.filePath("fenetre.png")));
}

} // namespace
