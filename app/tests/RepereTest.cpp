// The frame dialog on a real plane, and the settings kept between runs in a temporary
// configuration directory.
#include "app/dessin/PlanFenetre.h"
#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/FichierReglages.h"
#include "plane/NaloSPC.h"
#include "platform/BoiteMessage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Before any QSettings exists: the configuration directory of this run.
QTemporaryDir& Configuration() {
    // A static local is built at the first call, so it is ready when the initialiser below asks
    // for it. Its destructor removes the folder at the end of the run.
    static QTemporaryDir Dossier;
    return Dossier;
}
// The lambda runs while the globals are initialised, before main() and so before any test asks for
// the settings path. The last argument of setenv() replaces a value already present in the
// environment.
const bool ConfigurationPrete = [] {
    setenv("XDG_CONFIG_HOME", Configuration().path().toLocal8Bit().constData(), 1);
    return true;
}();

class Repere : public ::testing::Test {
protected:
    void SetUp() override {
        // Collects the messages in a vector, so a test can check their text and their number.
        DefinitIntercepteurMessages([this](const TMessageAffiche& M) { Messages.push_back(M); });
        // These sizes give the numbers expected below. The centred frame runs from -11.25 to
        // 11.25, so 450 pixels cover 22.5 units, 20 pixels a unit; the 360 pixels of height then
        // cover 18 units, from -9 to 9.
        Plan.resize(450, 360);
        Plan.SetGrilleStyle(TNaloPlan::GrilleRien);
        Plan.SetXmin(-11.25);
        Plan.SetPasGradu(2);
    }
    // The interceptor holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { DefinitIntercepteurMessages({}); }
    // Sends key events as a user would, since QLineEdit emits textEdited for them and not for
    // setText(). With everything selected, the first key replaces the old text.
    void Tape(QLineEdit* Champ, const QString& Texte) {
        Champ->selectAll();
        QTest::keyClicks(Champ, Texte);
    }
    TNaloPlan Plan;
    std::vector<TMessageAffiche> Messages;
};

TEST_F(Repere, TheDialogShowsThePlaneAndItsValuesReachThePlane) {
    TDialogueRepere Dialogue(Plan);
    EXPECT_EQ(Dialogue.editXmin->text(), "-11.25");
    EXPECT_EQ(Dialogue.editYmax->text(), "9");
    EXPECT_EQ(Dialogue.cbRepere->currentIndex(), int{TNaloPlan::RepereOrthoCentre});
    Dialogue.show();
    Dialogue.cbRepere->setCurrentIndex(TNaloPlan::RepereQcq);
    // [20 ; 30] after [-11.25 ; 11.25], typed with commas.
    Tape(Dialogue.editXmin, "20");
    // Until this entry Xmin is 20 and Xmax still 11.25. The empty message list further down shows
    // that such a passing state brings no complaint.
    Tape(Dialogue.editXmax, "30");
    Tape(Dialogue.editYmin, "-0,5");
    Tape(Dialogue.editYmax, "1,5");
    Tape(Dialogue.editPas, "automatique");
    Tape(Dialogue.editPasY, "0,25");
    Dialogue.cbGrille->setCurrentIndex(TNaloPlan::GrilleTrame);
    Dialogue.cbAxes->setCurrentIndex(TNaloPlan::AxeX);
    QTest::keyClick(Dialogue.editPasY, Qt::Key_Return);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Dialogue.result(), QDialog::Accepted);
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereQcq);
    EXPECT_EQ(Plan.Xmin(), 20);
    EXPECT_EQ(Plan.Xmax(), 30);
    EXPECT_EQ(Plan.Ymin(), -0.5);
    EXPECT_EQ(Plan.Ymax(), 1.5);
    EXPECT_NEAR(Plan.PasGradu(), 1.0, 1e-12); // 45 pixels per unit
    // A typed 0.25 has an exact double and is compared exactly; the automatic step is computed,
    // hence the tolerance above.
    EXPECT_EQ(Plan.PasGraduY(), 0.25);
    EXPECT_EQ(Plan.GrilleStyle(), TNaloPlan::GrilleTrame);
    EXPECT_EQ(Plan.Axes(), TNaloPlan::AxeX);
}

// Every bound can be typed in every mode: Ymax (or the step of y, or Ymin of the centred mode)
// makes the window a window of any shape; Ymin stays the free corner of the orthonormal mode.
TEST_F(Repere, EveryBoundCanBeTypedAndAValueOfYFreesTheWindow) {
    // Champ is a pointer to member, so the table can name a field before any dialog exists;
    // Dialogue.*c.Champ then finds it in the dialog of the case.
    struct TCas {
        TNaloPlan::TOptionRepere Mode;
        QLineEdit* TDialogueRepere::*Champ;
        TNaloPlan::TOptionRepere Apres;
    } const cas[] = {
        {TNaloPlan::RepereOrthoCentre, &TDialogueRepere::editYmax, TNaloPlan::RepereQcq},
        {TNaloPlan::RepereOrthoCentre, &TDialogueRepere::editYmin, TNaloPlan::RepereQcq},
        {TNaloPlan::RepereOrthoCentre, &TDialogueRepere::editPasY, TNaloPlan::RepereQcq},
        {TNaloPlan::RepereOrtho, &TDialogueRepere::editYmax, TNaloPlan::RepereQcq},
        {TNaloPlan::RepereOrtho, &TDialogueRepere::editYmin, TNaloPlan::RepereOrtho},
        {TNaloPlan::RepereOrthoCentre, &TDialogueRepere::editXmin, TNaloPlan::RepereOrthoCentre},
    };
    for (const TCas& c : cas) {
        // Each case opens a new dialog on the same plane. No case applies its entries, so the
        // plane stays as SetUp() left it and the order of the cases does not matter.
        TDialogueRepere Dialogue(Plan);
        Dialogue.cbRepere->setCurrentIndex(c.Mode);
        for (QLineEdit* champ : {Dialogue.editXmin, Dialogue.editXmax, Dialogue.editYmin,
                                 Dialogue.editYmax, Dialogue.editPas, Dialogue.editPasY}) {
            EXPECT_TRUE(champ->isEnabled()) << champ->objectName().toStdString();
        }
        Dialogue.show();
        Tape(Dialogue.*c.Champ, "-3");
        // The mode is read before anything is validated: it is the typing itself that changes the
        // list.
        EXPECT_EQ(Dialogue.cbRepere->currentIndex(), int{c.Apres})
            << (Dialogue.*c.Champ)->objectName().toStdString() << " in mode " << c.Mode;
    }
    // [-3 ; 3] x [-20 ; 20] typed from the centred frame: both axes take their own automatic
    // steps (the step of 2 would leave x with -2 and 2 alone).
    TDialogueRepere Dialogue(Plan);
    Dialogue.show();
    Tape(Dialogue.editXmin, "-3");
    Tape(Dialogue.editXmax, "3");
    Tape(Dialogue.editYmin, "-20");
    Tape(Dialogue.editYmax, "20");
    // No step was typed, so new bounds turn both fields to automatic. 450 pixels over 6 units make
    // 75 a unit and 360 over 40 make 9, so x gets a step of 1, or 75 pixels, and y a step of 5, or
    // 45 pixels.
    EXPECT_EQ(Dialogue.editPas->text(), TDialogueRepere::Automatique());
    EXPECT_EQ(Dialogue.editPasY->text(), TDialogueRepere::Automatique());
    ASSERT_TRUE(Dialogue.Applique());
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereQcq);
    EXPECT_NEAR(Plan.PasGradu(), 1.0, 1e-12) << "75 pixels a unit";
    EXPECT_NEAR(Plan.PasGraduY(), 5.0, 1e-12) << "9 pixels a unit";
}

// A step the user typed is kept when the bounds change after or before it.
TEST_F(Repere, ATypedStepIsKept) {
    for (const bool pasDAbord : {false, true}) {
        TDialogueRepere Dialogue(Plan);
        Dialogue.show();
        if (pasDAbord) {
            Tape(Dialogue.editPas, "0,5");
        }
        Tape(Dialogue.editXmin, "-3");
        Tape(Dialogue.editXmax, "3");
        if (!pasDAbord) {
            // The bounds have already turned the step to automatic here, and the typed 0,5 must
            // take its place.
            EXPECT_EQ(Dialogue.editPas->text(), TDialogueRepere::Automatique());
            Tape(Dialogue.editPas, "0,5");
        }
        ASSERT_TRUE(Dialogue.Applique()) << pasDAbord;
        EXPECT_EQ(Plan.PasGradu(), 0.5) << pasDAbord;
    }
    // Nothing typed, nothing changes: the step stays.
    Plan.SetPasGradu(2);
    TDialogueRepere Dialogue(Plan);
    // Applies the fields as the dialog filled them from the plane. The step must come back as 2
    // and not be replaced by an automatic one.
    ASSERT_TRUE(Dialogue.Applique());
    EXPECT_EQ(Plan.PasGradu(), 2.0);
}

TEST_F(Repere, ARefusedValueShowsThePlanesMessageAndTheDialogStaysOpen) {
    TDialogueRepere Dialogue(Plan);
    Dialogue.cbRepere->setCurrentIndex(TNaloPlan::RepereQcq);
    Dialogue.show();
    // Both numbers read well; it is their order, 5 above 3, that is refused.
    Tape(Dialogue.editXmin, "5");
    Tape(Dialogue.editXmax, "3");
    QTest::keyClick(Dialogue.editXmax, Qt::Key_Return);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte,
              QString::fromUtf8("La valeur de Xmax doit être supérieure à celle de Xmin"));
    EXPECT_TRUE(Dialogue.isVisible());
    // A refusal leaves the plane whole: Xmin = 5 and the new mode would each be acceptable alone,
    // yet neither has reached it.
    EXPECT_EQ(Plan.Xmin(), -11.25);
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereOrthoCentre) << "the plane keeps its mode";
    // Not a number: said so, the dialog stays open.
    Messages.clear();
    // The mode and the 5 in Xmin are still in the dialog from the first attempt, so only Xmax is
    // typed again, here and in the correction below.
    Tape(Dialogue.editXmax, "trois");
    QTest::keyClick(Dialogue.editXmax, Qt::Key_Return);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte, "La valeur de Xmax n'est pas un nombre");
    EXPECT_TRUE(Dialogue.isVisible());
    // Corrected, it goes through.
    Messages.clear();
    Tape(Dialogue.editXmax, "8");
    QTest::keyClick(Dialogue.editXmax, Qt::Key_Return);
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(Dialogue.isVisible());
    EXPECT_EQ(Plan.Xmin(), 5);
    EXPECT_EQ(Plan.Xmax(), 8);
}

TEST_F(Repere, OrthonormalModesTakeTheScaleFromTheExtentOfX) {
    TDialogueRepere Dialogue(Plan);
    Dialogue.cbRepere->setCurrentIndex(TNaloPlan::RepereOrtho);
    Dialogue.editXmin->setText("0");
    Dialogue.editXmax->setText("45");
    Dialogue.editYmin->setText("-2");
    ASSERT_TRUE(Dialogue.Applique());
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereOrtho);
    // 450 pixels over 45 units give 10 pixels a unit, and y takes the same scale. The height of
    // 360 pixels is then 36 units, so Ymin = -2 leads to Ymax = 34.
    EXPECT_NEAR(Plan.PixelsPourX(), 10.0, 1e-12);
    EXPECT_NEAR(Plan.PixelsPourY(), 10.0, 1e-12);
    EXPECT_NEAR(Plan.Xmax(), 45.0, 1e-12);
    EXPECT_NEAR(Plan.Ymin(), -2.0, 1e-12);
    EXPECT_NEAR(Plan.Ymax(), 34.0, 1e-12);
    Dialogue.cbRepere->setCurrentIndex(TNaloPlan::RepereOrthoCentre);
    Dialogue.editXmin->setText("-4,5");
    Dialogue.editXmax->setText("4,5");
    ASSERT_TRUE(Dialogue.Applique());
    // 450 pixels over 9 units give 50 a unit; the height covers 7.2 units, shared equally about
    // zero, hence 3.6.
    EXPECT_NEAR(Plan.Xmin(), -4.5, 1e-12);
    EXPECT_NEAR(Plan.Ymax(), 3.6, 1e-12);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Repere, TheInitialFrameComesBackPixelForPixel) {
    Plan.Compose();
    // copy() makes a deep copy, a picture that later drawing in the plane cannot change.
    const QImage Debut = Plan.Bitmap().copy();
    // SetUp() builds the first start's frame by hand, and this checks that the two agree. If
    // RepereDeDepart() changes, SetUp() has to follow.
    EXPECT_EQ(RepereDe(Plan), RepereDeDepart());
    Plan.ZoomeAutour(1.25, QPointF(40, 300));
    Plan.Deplace(-33, 17);
    Plan.SetPasGraduY(0.5);
    Plan.SetGrilleStyle(TNaloPlan::GrilleTrame);
    // Makes sure that the zoom, the shift, the step and the grid really changed the frame;
    // otherwise the return to the start would prove nothing.
    ASSERT_NE(RepereDe(Plan), RepereDeDepart());
    ASSERT_TRUE(AppliqueRepere(Plan, RepereDeDepart()));
    EXPECT_EQ(RepereDe(Plan), RepereDeDepart());
    Plan.Compose();
    EXPECT_EQ(Plan.Bitmap(), Debut);
    EXPECT_TRUE(Messages.empty());
}

// The tests here erase and rewrite the settings file, so its path must lie in the temporary folder
// and not among the settings of whoever runs them.
TEST(Reglages, TheConfigurationDirectoryIsTheUsersOne) {
    EXPECT_TRUE(FichierReglages().startsWith(Configuration().path()))
        << FichierReglages().toStdString();
}

TEST_F(Repere, SettingsRoundTripAndApplyToThePlane) {
    // The configuration folder serves the whole run, so a file saved by an earlier test has to go
    // before the defaults can be expected.
    EffaceReglages();
    EXPECT_EQ(LitReglages(), TReglages{}) << "nothing saved yet: nothing changes at start";
    TReglages R;
    // The length covers two control bytes and nine letters. The g after \x02 is not a hex digit,
    // so the escape ends where it should.
    R.Geometrie = std::string("\x01\x02geometrie", 11);
    R.Seance.Fonctions.front().Saisie = "sin(x)·exp(-x²/20)";
    R.Seance.Xm = 1.5;
    R.Seance.Tangente = true;
    R.Seance.Classe = true;
    R.Coordonnees = false;
    TRepere F = RepereDe(Plan);
    F.Repere = TModeRepere::Quelconque;
    F.Xmin = 0;
    F.Xmax = 100;
    F.Ymin = -1;
    F.Ymax = 1;
    // Agrees with the bounds above: 450 pixels over 100 units make 4.5. The frame is compared with
    // what the plane gives back, so its values have to fit together.
    F.PixelsPourX = 4.5;
    F.PasGradu = 10;
    // The sum is the double 0.30000000000000004 and not 0.3, so a text with too few digits would
    // come back as another number and fail the comparison.
    F.PasGraduY = 0.1 + 0.2; // kept to the last bit
    F.Grille = TGrilleRepere::Point;
    R.Seance.Repere = F;
    EcritReglages(R);
    const TReglages Lu = LitReglages();
    EXPECT_EQ(Lu, R);
    ASSERT_TRUE(AppliqueRepere(Plan, Lu.Seance.Repere));
    EXPECT_EQ(RepereDe(Plan), F);
    EXPECT_TRUE(Messages.empty());
}

// A value that does not read, or is out of range, loses itself alone; a frame whose values
// together are refused goes back to the first start's.
TEST_F(Repere, DamagedOrRefusedSettingsLoseOnlyTheirOwnValue) {
    const QString Fichier = FichierReglages();
    QDir().mkpath(QFileInfo(Fichier).path());
    // The frame expected from the second text: mode=7 is out of range, so the mode stays that of
    // RepereDeDepart(), while the bounds and the step of x are kept.
    TRepere Petit = RepereDeDepart();
    Petit.Xmin = 0;
    Petit.Xmax = 1;
    Petit.Ymin = 0;
    Petit.Ymax = 1;
    Petit.PixelsPourX = 1;
    Petit.PasGradu = 1;
    TRepere Ortho = Petit;
    Ortho.Repere = TModeRepere::Ortho;
    Ortho.Xmin = RepereDeDepart().Xmin;               // "nan" refused
    Ortho.PixelsPourX = RepereDeDepart().PixelsPourX; // "-3" refused
    struct TCas {
        const char* Contenu;
        TRepere Repere;
    };
    // In the third text xmin=5 and xmax=1 each read well but contradict each other, so the whole
    // frame falls back. In the fourth, nan and -3 are refused one by one, and mode=1 and the other
    // bounds remain.
    const TCas Cas[] = {
        {"\x00\xff\xfe[[[=\n\x01", RepereDeDepart()},
        {"[repere]\nmode=7\nxmin=0\nxmax=1\nymin=0\nymax=1\npixelsPourX=1\npasGradu=1\n"
         "grille=0\naxes=3\n[fenetre]\ntangente=peut-etre\n",
         Petit},
        {"[repere]\nmode=0\nxmin=5\nxmax=1\nymin=0\nymax=1\npixelsPourX=1\npasGradu=1\n"
         "grille=0\naxes=3\n",
         RepereDeDepart()},
        {"[repere]\nmode=1\nxmin=nan\nxmax=1\nymin=0\nymax=1\npixelsPourX=-3\npasGradu=1\n"
         "grille=0\naxes=3\n[affichage]\nclasse=1\n",
         Ortho},
    };
    for (const TCas& c : Cas) {
        QFile::remove(Fichier);
        QFile Ecrit(Fichier);
        ASSERT_TRUE(Ecrit.open(QIODevice::WriteOnly));
        Ecrit.write(c.Contenu, static_cast<qint64>(std::strlen(c.Contenu) + 1));
        // QFile buffers what it writes; closing puts the bytes on disk before LitReglages() opens
        // the file.
        Ecrit.close();
        TBilanReglages Bilan;
        const TReglages Lu = LitReglages(&Bilan);
        EXPECT_TRUE(Bilan.Abime) << c.Contenu;
        EXPECT_EQ(Lu.Seance.Repere, c.Repere) << c.Contenu;
        // The word peut-etre is no boolean, so the tangent stays off; the classe=1 of the last
        // text does not turn Classe on either.
        EXPECT_FALSE(Lu.Seance.Tangente);
        EXPECT_FALSE(Lu.Seance.Classe);
    }
    // Leaves no damaged file behind for the tests that share the folder.
    EffaceReglages();
}

// Reads a page from the Qt resources built into the program. If it does not open, the failure
// names the path and the text comes back empty, so the searches that follow fail too.
QString Ressource(const QString& Chemin) {
    QFile Fichier(Chemin);
    EXPECT_TRUE(Fichier.open(QIODevice::ReadOnly)) << Chemin.toStdString();
    return QString::fromUtf8(Fichier.readAll());
}

TEST(AideRepere, ThePagesOfThePlaneAndOfTheDialogAreLinkedAndNameEveryGesture) {
    const QString Sommaire = Ressource(":/aide/index.html");
    EXPECT_TRUE(Sommaire.contains("href=\"80.html\""));
    EXPECT_TRUE(Sommaire.contains("href=\"90.html\""));
    const QString Plan = Ressource(":/aide/80.html");
    // The search is for the exact text of the page, tags, accents and spaces included, so
    // rewording the help means changing this list as well.
    for (const char* Geste :
         {"clic gauche", "bouton gauche", "<b>Gauche</b>", "<b>Maj+Gauche</b>", "<b>Origine</b>",
          "<b>Fin</b>", "<b>Ctrl</b> + molette", "<b>Ctrl++</b>", "<b>Ctrl+-</b>",
          "bouton droit ou du milieu", "<b>Ctrl</b> + flèches", "fenêtre quelconque",
          "orthonormé centré", "x = -3,45\xE2\x80\xAF; y = 2,1", "Mode classe"}) {
        EXPECT_TRUE(Plan.contains(QString::fromUtf8(Geste))) << Geste;
    }
    const QString Dialogue = Ressource(":/aide/90.html");
    for (const char* Zone : {"Xmin, Xmax", "Ymin, Ymax", "<code>automatique</code>",
                             "Graduation sur y", "Grille", "Axes", "virgule"}) {
        EXPECT_TRUE(Dialogue.contains(QString::fromUtf8(Zone))) << Zone;
    }
}

} // namespace

namespace {

TEST_F(Repere, GEtLesParametresSontGardes) {
    EffaceReglages();
    TReglages R;
    R.Seance.Fonctions.push_back({'g', "ax²+b", CouleurParDefaut('g'), TraitParDefaut('g'), true});
    // The values stand in the order name, value, minimum, maximum, step, as the comparison with
    // the file's keys below also shows.
    R.Seance.Parametres = {{'A', 2.5, -10, 10, 0.5}, {'B', -1, -5, 5, 0.1}};
    EcritReglages(R);
    EXPECT_EQ(LitReglages(), R);

    // A refused name drops its parameter; refused bounds or step keep the panel's defaults.
    const QString Fichier = FichierReglages();
    // Writes the file directly, because EcritReglages() starts from a TReglages and this test
    // needs entries that do not read well. Truncating also drops the functions saved above.
    QFile F(Fichier);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    F.write("[parametres]\nsize=4\n1\\nom=x\n1\\valeur=1\n1\\min=-5\n1\\max=5\n1\\pas=0.1\n"
            "2\\nom=k\n2\\valeur=3\n2\\min=-5\n2\\max=5\n2\\pas=0.25\n"
            "3\\nom=m\n3\\valeur=1\n3\\min=5\n3\\max=-5\n3\\pas=0.1\n"
            "4\\nom=p\n4\\valeur=1\n4\\min=-5\n4\\max=5\n4\\pas=nan\n");
    F.close();
    const TReglages Lu = LitReglages();
    // Of the four entries, x is dropped and k comes back as K. Entry 3 has its minimum 5 above its
    // maximum -5, so both bounds return to -5 and 5; the nan step of entry 4 returns to 0.1. Both
    // keep their value of 1.
    EXPECT_EQ(Lu.Seance.Parametres,
              (std::vector<TParametre>{
                  {'K', 3, -5, 5, 0.25}, {'M', 1, -5, 5, 0.1}, {'P', 1, -5, 5, 0.1}}));
    // The text has no [fonctions] section, so only the function of a fresh session is there and
    // the g saved earlier is gone.
    EXPECT_EQ(Lu.Seance.Fonctions.size(), 1u);
    EffaceReglages();
}

} // namespace
