// The study panel driven as a user would, on its own: the table of values, the remarkable
// points, the tables drawn in the French layout and their files, the secant, the help.
#include "app/fenetre/DockEtude.h"

#include "app/modele/Etudes.h"
#include "etude/Fonction.h"
#include "platform/Aide.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The help pages live in the program's resources, compiled into a static library.
static void ChargeRessources() {
    Q_INIT_RESOURCE(kormalix);
}

// Readable QString values in failure messages.
inline void PrintTo(const QString& Texte, std::ostream* Sortie) {
    *Sortie << '"' << Texte.toStdString() << '"';
}

namespace {

// x^3 - 3x on [-3 ; 3], as the study gives it.
TGrilleTableau Variations() {
    return {QStringLiteral("Tableau de variations de f"),
            {"-3", "-1", "1", "3"},
            {{"f'(x)", TGenreLigneGrille::Signes, {"", "+", "0", "-", "0", "+", ""}},
             {"f(x)", TGenreLigneGrille::Variations, {"-18", "↗", "2", "↘", "-2", "↗", "18"}}}};
}

TGrilleTableau Signes() {
    return {QStringLiteral("Tableau de signes de f"),
            {"-3", "-√3", "0", "√3", "3"},
            {{"f(x)", TGenreLigneGrille::Signes, {"", "-", "0", "+", "0", "-", "0", "+", ""}}}};
}

bool Sombre(const QImage& Image, QPointF P, int Marge = 1) {
    for (int dx = -Marge; dx <= Marge; ++dx)
        for (int dy = -Marge; dy <= Marge; ++dy) {
            const QPoint Q = P.toPoint() + QPoint(dx, dy);
            if (Image.valid(Q) && qGray(Image.pixel(Q)) < 128)
                return true;
        }
    return false;
}

TEST(DessinTableaux, LesFlechesVontDUneValeurALAutreDansLeBonSens) {
    const QFont Police = PoliceTableaux();
    const TGrilleTableau Grille = Variations();
    const TDispositionTableau D = DisposeTableau(Grille, Police);
    ASSERT_EQ(D.Fleches.size(), 3u);
    // Up from -18 to the maximum, down to the minimum, up again.
    EXPECT_GT(D.Fleches[0].p1().y(), D.Fleches[0].p2().y());
    EXPECT_LT(D.Fleches[1].p1().y(), D.Fleches[1].p2().y());
    EXPECT_GT(D.Fleches[2].p1().y(), D.Fleches[2].p2().y());

    const QImage Image = ImageTableaux({Grille}, Police);
    const QPointF Origine(MargeTableaux, MargeTableaux);
    const QRectF Rangee = D.Lignes.back();
    for (const QLineF& Fleche : D.Fleches)
        for (const double t : {0.25, 0.5, 0.75}) {
            const QPointF P = Origine + Fleche.pointAt(t);
            EXPECT_TRUE(Sombre(Image, P)) << P.x() << " " << P.y();
            // The other diagonal of the cell stays blank.
            const QPointF Miroir(P.x(),
                                 Origine.y() + 2 * Rangee.center().y() - (P.y() - Origine.y()));
            if (std::fabs(Miroir.y() - P.y()) > 6) {
                EXPECT_FALSE(Sombre(Image, Miroir)) << Miroir.x() << " " << Miroir.y();
            }
        }
}

TEST(DessinTableaux, LesLimitesEncadrentLaDoubleBarreEtUnPalierSePlaceAMiHauteur) {
    const QFont Police = PoliceTableaux();
    // 1/x on [-2 ; 2]: down to -∞ left of 0, down from +∞ right of it.
    const TGrilleTableau Inverse{
        {},
        {"-2", "0", "2"},
        {{"f(x)", TGenreLigneGrille::Variations, {"-1/2", "↘", "-∞||+∞", "↘", "1/2"}}}};
    const TDispositionTableau D = DisposeTableau(Inverse, Police);
    ASSERT_EQ(D.Fleches.size(), 2u);
    EXPECT_LT(D.Fleches[0].p1().y(), D.Fleches[0].p2().y());
    EXPECT_LT(D.Fleches[1].p1().y(), D.Fleches[1].p2().y());
    EXPECT_LT(D.Fleches[0].p2().x(), D.X[1]);
    EXPECT_GT(D.Fleches[1].p1().x(), D.X[1]);
    const QImage Image = ImageTableaux({Inverse}, Police);
    const QPointF Origine(MargeTableaux, MargeTableaux);
    // The double bar crosses the whole row at 0.
    for (const double t : {0.1, 0.5, 0.9}) {
        const double y = D.Lignes[1].top() + t * D.Lignes[1].height();
        EXPECT_TRUE(Sombre(Image, Origine + QPointF(D.X[1] - 1.5, y), 0));
        EXPECT_TRUE(Sombre(Image, Origine + QPointF(D.X[1] + 1.5, y), 0));
    }

    // (x+1)(x-2)/(x-3) on ℝ: the limits at 3 widen their own column only, and the arrows stop
    // short of them.
    const TGrilleTableau Quotient{{},
                                  {"-∞", "1", "3", "5", "+∞"},
                                  {{"f(x)",
                                    TGenreLigneGrille::Variations,
                                    {"-∞", "↗", "1", "↘", "-∞||+∞", "↘", "9", "↗", "+∞"}}}};
    const TDispositionTableau Q = DisposeTableau(Quotient, Police);
    ASSERT_EQ(Q.Fleches.size(), 4u);
    ASSERT_EQ(Q.X.size(), 5u);
    EXPECT_LT(Q.X[1] - Q.X[0], Q.X[2] - Q.X[1]);
    EXPECT_DOUBLE_EQ(Q.X[2] - Q.X[1], Q.X[3] - Q.X[2]);
    EXPECT_LT(Q.X[4] - Q.X[3], Q.X[3] - Q.X[2]);
    const QFontMetricsF Mesure(Police);
    EXPECT_LT(Q.Fleches[1].p2().x(), Q.X[2] - Mesure.horizontalAdvance("-∞"));
    EXPECT_GT(Q.Fleches[2].p1().x(), Q.X[2] + Mesure.horizontalAdvance("+∞"));
    EXPECT_LE(Q.X[4] + Mesure.horizontalAdvance("+∞") / 2, Q.Taille.width());

    // x^3 on [-1 ; 1]: the value at the flat point sits half-way between two rising arrows.
    const TGrilleTableau Cube{
        {},
        {"-1", "0", "1"},
        {{"f(x)", TGenreLigneGrille::Variations, {"-1", "↗", "0", "↗", "1"}}}};
    const TDispositionTableau C = DisposeTableau(Cube, Police);
    ASSERT_EQ(C.Fleches.size(), 2u);
    EXPECT_DOUBLE_EQ(C.Fleches[0].p2().y(), C.Lignes[1].center().y());
    EXPECT_DOUBLE_EQ(C.Fleches[1].p1().y(), C.Lignes[1].center().y());
}

TEST(DessinTableaux, LeFichierSvgSeLitEtMontreLesTableaux) {
    QTemporaryDir Dossier;
    const QString Svg = Dossier.filePath("tableaux.svg");
    const std::vector<TGrilleTableau> Grilles{Signes(), Variations()};
    QFile Fichier(Svg);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(OctetsTableauxSvg(Grilles));
    Fichier.close();

    QSvgRenderer Lecteur(Svg);
    EXPECT_TRUE(Lecteur.isValid());
    const QSize Taille = TailleTableaux(Grilles, PoliceTableaux()).toSize();
    EXPECT_EQ(QImage::fromData(OctetsTableauxPng(Grilles), "PNG"),
              ImageTableaux(Grilles, PoliceTableaux()));

    // An independent reader renders the file: the arrows are where the layout puts them.
    const QString Rendu = Dossier.filePath("rendu.png");
    ASSERT_EQ(QProcess::execute("rsvg-convert", {"-o", Rendu, Svg}), 0);
    const QImage Image(Rendu);
    // Millimetres in the file round the size by up to a pixel.
    EXPECT_LE(std::abs(Image.width() - Taille.width()), 1);
    EXPECT_LE(std::abs(Image.height() - Taille.height()), 1);
    const QFont Police = PoliceTableaux();
    const double Decalage = DisposeTableau(Signes(), Police).Taille.height() + MargeTableaux;
    for (const QLineF& Fleche : DisposeTableau(Variations(), Police).Fleches)
        EXPECT_TRUE(
            Sombre(Image, QPointF(MargeTableaux, MargeTableaux + Decalage) + Fleche.pointAt(0.5)));
}

TEST(SaisiePanneau, LaVirguleEstAccepteeEntreDeuxChiffres) {
    EXPECT_EQ(LitNombrePanneau("0,5"), 0.5);
    EXPECT_EQ(LitNombrePanneau(" -2.25 "), -2.25);
    EXPECT_EQ(LitNombrePanneau("1E-6"), 1E-6);
    EXPECT_FALSE(LitNombrePanneau(",5"));
    EXPECT_FALSE(LitNombrePanneau("1,2,3"));
    EXPECT_FALSE(LitNombrePanneau(""));
    EXPECT_FALSE(LitNombrePanneau("abc"));
}

// The session the panel shows, on the frame [-10 ; 10] from the start.
struct TSeance {
    TSeance() { Repere(-10, 10); }
    void Repere(double Xmin, double Xmax) {
        TRepere R = Modele.Repere();
        R.Repere = TModeRepere::Quelconque;
        R.Xmin = Xmin;
        R.Xmax = Xmax;
        Modele.SetRepere(R);
    }
    TModele Modele;
    TServiceEtudes Service{Modele};
};

class DockEtude : public ::testing::Test, protected TSeance {
protected:
    DockEtude() {
        ChargeRessources();
        DefinitSeparateurDecimal(',');
        Dock.resize(520, 640);
        Dock.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Dock));
    }
    ~DockEtude() override { DefinitSeparateurDecimal('.'); }

    // f from its formula, with M at xM, the frame [-10 ; 10] and the comma.
    void Etudie(const char* Formule, double xM = 0) {
        ASSERT_TRUE(Modele.Trace(Modele.F().Id, Formule).Reussie()) << Formule;
        Modele.SetXm(xM);
        Cadre(-10, 10);
    }
    // The plane's frame, as the window tells the model.
    void Cadre(double Xmin, double Xmax) {
        Repere(Xmin, Xmax);
        Dock.ActualiseMaintenant();
    }
    const TFonctionEtudiee& Fonction() const { return Modele.F().Compilee->Etudiee(); }

    void Tape(QLineEdit* Boite, const QString& Texte) {
        Boite->setFocus();
        Boite->selectAll();
        QTest::keyClicks(Boite, Texte);
        QTest::keyClick(Boite, Qt::Key_Return);
    }

    void Valeurs(const QString& Debut, const QString& Pas, int Lignes) {
        Tape(Dock.editDebut, Debut);
        Tape(Dock.editPas, Pas);
        Dock.spinLignes->setValue(Lignes);
    }

    QString Cellule(int Ligne, int Colonne) const {
        const QTableWidgetItem* Item = Dock.tableValeurs->item(Ligne, Colonne);
        return Item != nullptr ? Item->text() : QStringLiteral("<vide>");
    }

    void CliqueLigne(QTableWidget* Table, int Ligne) {
        const QRect Case = Table->visualItemRect(Table->item(Ligne, 1));
        QTest::mouseClick(Table->viewport(), Qt::LeftButton, {}, Case.center());
    }

    TDockEtude Dock{Modele, Service};
};

TEST_F(DockEtude, LePanneauSePresenteAvecSesQuatreOngletsEtSonAction) {
    EXPECT_EQ(Dock.windowTitle(), "Étude de f");
    EXPECT_EQ(Dock.objectName(), "dockEtude");
    ASSERT_EQ(Dock.Onglets->count(), 4);
    EXPECT_EQ(Dock.Onglets->tabText(0), "Valeurs");
    EXPECT_EQ(Dock.Onglets->tabText(1), "Points");
    EXPECT_EQ(Dock.Onglets->tabText(2), "Tableaux");
    EXPECT_EQ(Dock.Onglets->tabToolTip(1), "Points remarquables");
    EXPECT_EQ(Dock.Onglets->tabToolTip(2), "Tableaux de signes et de variations");
    EXPECT_EQ(Dock.Onglets->tabText(3), "Sécante");
    EXPECT_EQ(Dock.toggleViewAction()->text(), "&Étude de la fonction");
    EXPECT_EQ(Dock.toggleViewAction()->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST_F(DockEtude, LesCellulesDisentLaValeurOuPourquoiIlNyEnAPas) {
    struct Cas {
        const char* Formule;
        int Ligne; // of the table from -2 by 1
        const char* x;
        const char* Fx;
        const char* Derivee;
    };
    const Cas Tous[] = {
        {"x^2", 0, "-2", "4", "-4"},
        {"x^2", 3, "1", "1", "2"},
        {"1/x", 2, "0", "indéfini", "indéfini"},
        {"1/x", 4, "2", "0,5", "-0,25"},
        {"ABS(x)", 2, "0", "0", "non dérivable"},
        {"ABS(x)", 3, "1", "1", "1"},
        {"RAC(x)", 2, "0", "0", "non dérivable"},
        {"RAC(x)", 1, "-1", "indéfini", "indéfini"},
    };
    for (const Cas& C : Tous) {
        Etudie(C.Formule);
        Valeurs("-2", "1", 5);
        ASSERT_EQ(Dock.tableValeurs->rowCount(), 5) << C.Formule;
        EXPECT_EQ(Cellule(C.Ligne, 0), C.x) << C.Formule;
        EXPECT_EQ(Cellule(C.Ligne, 1), C.Fx) << C.Formule << " en " << C.x;
        EXPECT_EQ(Cellule(C.Ligne, 2), C.Derivee) << C.Formule << " en " << C.x;
    }
    // The one-sided slopes of ABS at 0 beside "non dérivable".
    Etudie("ABS(x)");
    Valeurs("-2", "1", 5);
    EXPECT_EQ(Dock.tableValeurs->item(2, 2)->toolTip(),
              "non dérivable (à gauche -1\xE2\x80\xAF; à droite 1)");
}

TEST_F(DockEtude, CliquerUneLigneDemandeDyPlacerM) {
    Etudie("x^2");
    Valeurs("-1", "0,25", 9);
    QSignalSpy Demandes(&Dock, &TDockEtude::DemandePointM);
    CliqueLigne(Dock.tableValeurs, 6);
    ASSERT_EQ(Demandes.size(), 1);
    EXPECT_DOUBLE_EQ(Demandes[0][0].toDouble(), 0.5);
}

TEST_F(DockEtude, CopierMetLeTableauEnTexteSepareParDesTabulations) {
    Etudie("x^2");
    Valeurs("-1", "0,5", 3);
    QTest::mouseClick(Dock.boutonCopier, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "x\tf(x)\tf'(x)\n-1\t1\t-2\n-0,5\t0,25\t-1\n0\t0\t0\n");

    QTemporaryDir Dossier;
    const QString Chemin = Dossier.filePath("valeurs.csv");
    ASSERT_TRUE(Dock.ExporteCsv(Chemin));
    QFile Fichier(Chemin);
    ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(Fichier.readAll(),
              QByteArray("\xEF\xBB\xBFx;f(x);f'(x)\n-1;1;-2\n-0,5;0,25;-1\n0;0;0\n"));
    Fichier.close();

    // With a decimal point, commas separate the fields.
    DefinitSeparateurDecimal('.');
    Dock.ActualiseMaintenant();
    ASSERT_TRUE(Dock.ExporteCsv(Chemin));
    ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(Fichier.readAll(),
              QByteArray("\xEF\xBB\xBFx,f(x),f'(x)\n-1,1,-2\n-0.5,0.25,-1\n0,0,0\n"));
}

// Until the user types its own values, the table of values follows the frame: from Xmin rounded
// up to the graduation step, by that step, across the frame; the tables are on ℝ.
TEST_F(DockEtude, LesValeursSuiventLeRepereJusquAUneSaisie) {
    Etudie("x");
    EXPECT_EQ(Dock.tableValeurs->rowCount(), 11);
    EXPECT_EQ(Cellule(0, 0), "-10");
    EXPECT_EQ(Cellule(1, 0), "-8");
    EXPECT_EQ(Cellule(10, 0), "10");
    EXPECT_EQ(Dock.editDe->text(), "-∞");
    EXPECT_EQ(Dock.editA->text(), "+∞");

    // Another frame and its step: Début is Xmin rounded up to 0,5.
    TRepere R = Modele.Repere();
    R.Xmin = -3.2;
    R.Xmax = 1.1;
    R.PasGradu = 0.5;
    Modele.SetRepere(R);
    Dock.ActualiseMaintenant();
    EXPECT_EQ(Dock.editDebut->text(), "-3");
    EXPECT_EQ(Dock.editPas->text(), "0,5");
    EXPECT_EQ(Dock.spinLignes->value(), 9);
    EXPECT_EQ(Cellule(8, 0), "1");
    // An automatic step: a round tenth of the frame.
    R.PasGradu = 0;
    R.Xmin = -100;
    R.Xmax = 100;
    Modele.SetRepere(R);
    Dock.ActualiseMaintenant();
    EXPECT_EQ(Dock.editPas->text(), "20");
    EXPECT_EQ(Dock.editDebut->text(), "-100");

    // A step typed by the user stays, whatever the frame does.
    Tape(Dock.editPas, "0,25");
    Cadre(-4, 4);
    EXPECT_EQ(Dock.editPas->text(), "0,25");
    EXPECT_EQ(Dock.editDebut->text(), "-100");
    EXPECT_EQ(Cellule(1, 0), "-99,75");
}

// A stand-in for the study library, recording what the panel asks of it.
struct TEtudeFixe {
    double De = 0, A = 0;
    int Appels = 0;
    TResultatEtude operator()(const TFonctionEtudiee&, double d, double a, char) {
        De = d;
        A = a;
        ++Appels;
        TResultatEtude R;
        R.Points = {{"zéro", -1.7320508075688772, 0.0, "-√3", "0"},
                    {"maximum", -1, 2.0, "-1", "2"},
                    {"minimum", 1, -2.0, "1", "-2"}};
        R.Tableaux = {Signes(), Variations()};
        R.Latex = "\\begin{tikzpicture}\\tkzTabInit{$x$/1}{$-3$}\\end{tikzpicture}";
        return R;
    }
};

// A TEtudeFixe made the panel's study, kept to read what the panel asked of it.
std::shared_ptr<TEtudeFixe> EtudeFixe(TDockEtude& Dock) {
    auto Etude = std::make_shared<TEtudeFixe>();
    Dock.SetCalculEtude([Etude](const TFonctionEtudiee& F, double De, double A, char Sep) {
        return (*Etude)(F, De, A, Sep);
    });
    return Etude;
}

TEST_F(DockEtude, LesPointsRemarquablesSeMarquentEtSeCliquent) {
    const auto Etude = EtudeFixe(Dock);
    Etudie("x^3-3*x");
    EXPECT_EQ(Etude->Appels, 0) << "nothing is studied while the tab is not shown";

    QSignalSpy Marques(&Dock, &TDockEtude::MarquesDemandees);
    Dock.Onglets->setCurrentIndex(1);
    EXPECT_EQ(Etude->Appels, 1);
    EXPECT_EQ(Etude->De, -HUGE_VAL);
    EXPECT_EQ(Etude->A, HUGE_VAL);
    ASSERT_FALSE(Marques.isEmpty());
    EXPECT_EQ(Marques.last()[0].value<QList<TPointRemarquable>>().size(), 3);
    ASSERT_EQ(Dock.tablePoints->rowCount(), 3);
    EXPECT_EQ(Dock.tablePoints->item(1, 0)->text(), "maximum");
    EXPECT_EQ(Dock.tablePoints->item(0, 1)->text(), "-√3");

    QSignalSpy Demandes(&Dock, &TDockEtude::DemandePointM);
    CliqueLigne(Dock.tablePoints, 2);
    ASSERT_EQ(Demandes.size(), 1);
    EXPECT_DOUBLE_EQ(Demandes[0][0].toDouble(), 1);

    Dock.Onglets->setCurrentIndex(0);
    EXPECT_TRUE(Marques.last()[0].value<QList<TPointRemarquable>>().isEmpty());
}

TEST_F(DockEtude, LesTableauxSuiventLIntervalleSaisiEtSeCopientEnLatex) {
    const auto Etude = EtudeFixe(Dock);
    Etudie("x^3-3*x");
    Dock.Onglets->setCurrentIndex(2);
    Tape(Dock.editDe, "-3");
    Tape(Dock.editA, "2,5");
    EXPECT_EQ(Etude->De, -3);
    EXPECT_EQ(Etude->A, 2.5);
    // A new frame of the plane leaves the typed interval alone; "Repère" takes the frame back.
    Cadre(-4, 4);
    EXPECT_EQ(Etude->A, 2.5);
    QTest::mouseClick(Dock.boutonRepere, Qt::LeftButton);
    EXPECT_EQ(Etude->De, -4);
    EXPECT_EQ(Etude->A, 4);

    EXPECT_EQ(Dock.vueTableaux->Tableaux().size(), 2u);
    EXPECT_GE(Dock.vueTableaux->width(),
              QImage(ImageTableaux(Dock.vueTableaux->Tableaux(), PoliceTableaux())).width());
    QTest::mouseClick(Dock.boutonLatex, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), Dock.Resultat().Latex);

    // What the panel shows is what it exports.
    const QImage Vue = Dock.vueTableaux->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTemporaryDir Dossier;
    ASSERT_TRUE(Dock.ExporteTableauxPng(Dossier.filePath("t.png")));
    const QImage Fichier = QImage(Dossier.filePath("t.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Vue.copy(QRect(QPoint(0, 0), Fichier.size())), Fichier);
    ASSERT_TRUE(Dock.ExporteTableauxSvg(Dossier.filePath("t.svg")));
    EXPECT_TRUE(QSvgRenderer(Dossier.filePath("t.svg")).isValid());
    // A folder that does not exist: the export says it failed.
    EXPECT_FALSE(Dock.ExporteTableauxPng(Dossier.filePath("absent/t.png")));
}

TEST_F(DockEtude, LaPenteDeLaSecanteTendVersLeNombreDerive) {
    Etudie("x^2", 1);
    QSignalSpy Secantes(&Dock, &TDockEtude::SecanteChangee);
    Dock.Onglets->setCurrentIndex(3);
    ASSERT_FALSE(Secantes.isEmpty());
    TSecanteMN S = Secantes.last()[0].value<TSecanteMN>();
    EXPECT_TRUE(S.Visible);
    EXPECT_DOUBLE_EQ(S.xN, 2);
    EXPECT_DOUBLE_EQ(S.yN, 4);
    EXPECT_DOUBLE_EQ(S.Pente, 3);
    EXPECT_EQ(Dock.lblPente->text(), "Pente de (MN)\xE2\x80\xAF: 3");
    EXPECT_EQ(Dock.lblDeriveeM->text(), "f'(xM) = 2");
    EXPECT_EQ(Dock.tablePentes->item(0, 0)->text(), "1");
    EXPECT_EQ(Dock.tablePentes->item(0, 1)->text(), "3");
    EXPECT_EQ(Dock.tablePentes->item(1, 0)->text(), "0,5");
    EXPECT_EQ(Dock.tablePentes->item(1, 1)->text(), "2,5");
    EXPECT_EQ(Dock.tablePentes->item(2, 1)->text(), "2,25");

    QTest::mouseClick(Dock.boutonDemiH, Qt::LeftButton);
    EXPECT_EQ(Dock.editH->text(), "0,5");
    EXPECT_DOUBLE_EQ(Secantes.last()[0].value<TSecanteMN>().Pente, 2.5);

    Tape(Dock.editH, "-0,25");
    EXPECT_DOUBLE_EQ(Secantes.last()[0].value<TSecanteMN>().Pente, 1.75);
    // M moved on the plane: N follows at the same h.
    Modele.SetXm(2);
    Dock.ActualiseMaintenant();
    S = Secantes.last()[0].value<TSecanteMN>();
    EXPECT_DOUBLE_EQ(S.xM, 2);
    EXPECT_DOUBLE_EQ(S.xN, 1.75);
    EXPECT_DOUBLE_EQ(S.Pente, 3.75);
    EXPECT_EQ(Dock.lblDeriveeM->text(), "f'(xM) = 4");

    Dock.Onglets->setCurrentIndex(0);
    EXPECT_FALSE(Secantes.last()[0].value<TSecanteMN>().Visible);
}

// A clock the test advances: the interval asked for, and the ticks given by hand.
class THorlogeTest : public THorloge {
public:
    void Demarre(int IntervalleMs, std::function<void()> Tic) override {
        Intervalle = IntervalleMs;
        FTic = std::move(Tic);
        FActive = true;
    }
    void Arrete() override { FActive = false; }
    bool Active() const override { return FActive; }
    // One interval goes by.
    void Avance() {
        if (FActive) {
            FTic();
        }
    }
    int Intervalle = 0;

private:
    std::function<void()> FTic;
    bool FActive = false;
};

// "h → 0" on x^3 at 1: h halves every 0.3 s, 1, 1/2, 1/4 … down to 2^-20, below 1E-6, in 20
// steps (6 s); each step shows h whole and its slope, 3 + 3h + h², which tends to f'(1) = 3.
TEST_F(DockEtude, HVersZeroDivisePar2ToutesLes300Ms) {
    auto horloge = std::make_unique<THorlogeTest>();
    THorlogeTest& temps = *horloge;
    Dock.SetHorlogeH(std::move(horloge));
    Etudie("x^3", 1);
    QSignalSpy Secantes(&Dock, &TDockEtude::SecanteChangee);
    Dock.Onglets->setCurrentIndex(3);
    Tape(Dock.editH, "1");
    QTest::mouseClick(Dock.boutonHVersZero, Qt::LeftButton);
    ASSERT_TRUE(Dock.HVersZeroEnCours());
    EXPECT_EQ(temps.Intervalle, 300);
    EXPECT_EQ(Dock.H(), 1) << "nothing before the first interval";
    int pas = 0;
    double h = 1;
    while (Dock.HVersZeroEnCours() && pas < 100) {
        Secantes.clear();
        temps.Avance();
        ++pas;
        h /= 2;
        ASSERT_EQ(Dock.H(), h) << pas;
        ASSERT_FALSE(Secantes.isEmpty()) << "the plane follows every step";
        const TSecanteMN S = Secantes.last()[0].value<TSecanteMN>();
        EXPECT_NEAR(S.Pente, 3 + 3 * h + h * h, 1E-9) << pas;
        EXPECT_EQ(Dock.lblPente->text(), QString::fromUtf8("Pente de (MN)\xE2\x80\xAF: ") +
                                             QString::number(S.Pente, 'f', 6)
                                                 .remove(QRegularExpression("\\.?0+$"))
                                                 .replace('.', ','))
            << pas;
        // The box shows h from its first digit.
        EXPECT_EQ(LitNombrePanneau(Dock.editH->text()).value_or(0), std::round(h * 1E10) / 1E10)
            << Dock.editH->text().toStdString();
        EXPECT_GE(Dock.editH->width(),
                  Dock.editH->fontMetrics().horizontalAdvance(Dock.editH->text()));
    }
    EXPECT_EQ(pas, 20) << "six seconds at 0.3 s a step";
    EXPECT_LT(Dock.H(), 1E-6);
    EXPECT_GT(Dock.H(), 0.5E-6);
    EXPECT_NEAR(Secantes.last()[0].value<TSecanteMN>().Pente, 3, 1E-5);
    // Typing h, halving it or leaving the tab stops the steps.
    for (int arret = 0; arret < 3; ++arret) {
        Tape(Dock.editH, "1");
        QTest::mouseClick(Dock.boutonHVersZero, Qt::LeftButton);
        temps.Avance();
        ASSERT_TRUE(Dock.HVersZeroEnCours());
        if (arret == 0) {
            Dock.editH->selectAll();
            QTest::keyClicks(Dock.editH, "0,2");
        } else if (arret == 1) {
            QTest::mouseClick(Dock.boutonDemiH, Qt::LeftButton);
        } else {
            Dock.Onglets->setCurrentIndex(0);
        }
        EXPECT_FALSE(Dock.HVersZeroEnCours()) << arret;
        Dock.Onglets->setCurrentIndex(3);
    }
}

TEST_F(DockEtude, LEtudeDeLaBibliothequeRemplitLesOnglets) {
    Etudie("x^3-3*x");
    Cadre(-3, 3);
    Dock.Onglets->setCurrentIndex(1);
    const std::vector<std::vector<QString>> Attendus{{"zéro", "-√3", "0"},
                                                     {"zéro", "0", "0"},
                                                     {"zéro", "√3", "0"},
                                                     {"maximum", "-1", "2"},
                                                     {"minimum", "1", "-2"}};
    ASSERT_EQ(Dock.tablePoints->rowCount(), static_cast<int>(Attendus.size()));
    for (int L = 0; L < Dock.tablePoints->rowCount(); ++L)
        for (int C = 0; C < 3; ++C)
            EXPECT_EQ(Dock.tablePoints->item(L, C)->text(), Attendus[L][C]) << L << " " << C;
    QSignalSpy Demandes(&Dock, &TDockEtude::DemandePointM);
    CliqueLigne(Dock.tablePoints, 0);
    ASSERT_EQ(Demandes.size(), 1);
    EXPECT_NEAR(Demandes[0][0].toDouble(), -std::sqrt(3.0), 1E-12);

    Dock.Onglets->setCurrentIndex(2);
    const std::vector<TGrilleTableau>& T = Dock.vueTableaux->Tableaux();
    ASSERT_EQ(T.size(), 2u);
    EXPECT_EQ(T[0].Abscisses, QStringList({"-∞", "-√3", "0", "√3", "+∞"}));
    ASSERT_EQ(T[1].Lignes.size(), 2u);
    EXPECT_EQ(T[1].Lignes[1].Genre, TGenreLigneGrille::Variations);
    EXPECT_EQ(T[1].Lignes[1].Cellules, QStringList({"-∞", "↗", "2", "↘", "-2", "↗", "+∞"}));
    EXPECT_EQ(Dock.editDerivee->text(), "3x²-3");
    EXPECT_TRUE(Dock.editDerivee->isReadOnly());
    EXPECT_EQ(DisposeTableau(T[1], PoliceTableaux()).Fleches.size(), 3u);
    QTest::mouseClick(Dock.boutonLatex, Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\\tkzTabVar"));

    // 1/x: the limits beside the double bar; LN on [-1 ; 5]: where f is not defined.
    Etudie("1/x");
    Tape(Dock.editDe, "-2");
    Tape(Dock.editA, "2");
    ASSERT_EQ(Dock.vueTableaux->Tableaux().size(), 2u);
    EXPECT_TRUE(Dock.vueTableaux->Tableaux()[1].Lignes[1].Cellules.contains("-∞||+∞"));
    Etudie("LN(x)");
    Tape(Dock.editDe, "-1");
    Tape(Dock.editA, "5");
    EXPECT_EQ(Dock.lblRemarques->text(), "non définie sur [-1\xE2\x80\xAF; 0]");
    EXPECT_EQ(Dock.lblRemarquesTableaux->text(), "non définie sur [-1\xE2\x80\xAF; 0]");
    EXPECT_TRUE(Dock.lblRemarquesTableaux->isVisible());
    // Too many zeros for a list: the panel says so and draws no table.
    Etudie("SIN(1000*x)");
    QTest::mouseClick(Dock.boutonRepere, Qt::LeftButton);
    EXPECT_EQ(Dock.lblRemarques->text(), "trop d'oscillations");
    EXPECT_TRUE(Dock.vueTableaux->Tableaux().empty());
    EXPECT_FALSE(Dock.boutonLatex->isEnabled());
}

TEST_F(DockEtude, F1OuvreLaPageDuPanneau) {
    QWidget Proprietaire;
    DefinitAide(&Proprietaire, QStringLiteral(":/aide"));
    EXPECT_EQ(ContexteAide(Dock.editH), 100);
    Dock.Onglets->setCurrentIndex(3);
    Dock.editH->setFocus();
    QTest::keyClick(Dock.editH, Qt::Key_F1);
    ASSERT_NE(FenetreAide(), nullptr);
    EXPECT_EQ(FenetreAide()->Page().path(), "/aide/100.html");
    const QString Page = FenetreAide()->TextePage();
    // The page names each tab as the panel does, and what it holds as its tooltip says.
    for (int Onglet = 0; Onglet < Dock.Onglets->count(); ++Onglet) {
        EXPECT_TRUE(Page.contains(Dock.Onglets->tabText(Onglet))) << Onglet;
        EXPECT_TRUE(Page.contains(Dock.Onglets->tabToolTip(Onglet), Qt::CaseInsensitive))
            << Dock.Onglets->tabToolTip(Onglet).toStdString();
    }

    QFile Sommaire(":/aide/index.html");
    ASSERT_TRUE(Sommaire.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Sommaire.readAll().contains("100.html"));
}

// ℝ at first, the frame followed after "Repère", typed bounds with their infinities, and ℝ again.
TEST_F(DockEtude, LIntervalleDesTableauxEstRLeRepereOuSaisi) {
    const auto Etude = EtudeFixe(Dock);
    Etudie("x^2");
    Dock.Onglets->setCurrentIndex(2);
    EXPECT_EQ(Etude->De, -HUGE_VAL);
    EXPECT_EQ(Etude->A, HUGE_VAL);
    QTest::mouseClick(Dock.boutonRepere, Qt::LeftButton);
    EXPECT_EQ(Etude->De, -10);
    EXPECT_EQ(Etude->A, 10);
    Cadre(-6, 2);
    EXPECT_EQ(Etude->De, -6);
    EXPECT_EQ(Etude->A, 2);
    struct TCas {
        const char* De;
        const char* A;
        double AttenduDe, AttenduA;
        const char* TexteDe;
        const char* TexteA;
    };
    for (const TCas& C : {TCas{"-inf", "3", -HUGE_VAL, 3, "-∞", "3"},
                          TCas{"0,5", "INF", 0.5, HUGE_VAL, "0,5", "+∞"},
                          TCas{"-∞", "+∞", -HUGE_VAL, HUGE_VAL, "-∞", "+∞"}}) {
        // Key events type ASCII only: "∞" is put in the box, then Return.
        for (auto [Boite, Texte] : {std::pair{Dock.editDe, C.De}, std::pair{Dock.editA, C.A}}) {
            Boite->setFocus();
            Boite->setText(QString::fromUtf8(Texte));
            QTest::keyClick(Boite, Qt::Key_Return);
        }
        EXPECT_EQ(Etude->De, C.AttenduDe) << C.De;
        EXPECT_EQ(Etude->A, C.AttenduA) << C.A;
        EXPECT_EQ(Dock.editDe->text(), QString::fromUtf8(C.TexteDe));
        EXPECT_EQ(Dock.editA->text(), QString::fromUtf8(C.TexteA));
    }
    // A frame changed now leaves the typed interval; ℝ comes back with its button.
    Tape(Dock.editDe, "-1");
    Tape(Dock.editA, "1");
    Cadre(-4, 4);
    EXPECT_EQ(Etude->A, 1);
    QTest::mouseClick(Dock.boutonReel, Qt::LeftButton);
    EXPECT_EQ(Etude->De, -HUGE_VAL);
    EXPECT_EQ(Etude->A, HUGE_VAL);
    EXPECT_EQ(LitBornePanneau(" +inf "), HUGE_VAL);
    EXPECT_EQ(LitBornePanneau("-∞"), -HUGE_VAL);
    EXPECT_FALSE(LitBornePanneau("infini"));
    EXPECT_FALSE(LitBornePanneau("1E999"));
}

// The words of the list: a forbidden value where f is undefined, a discontinuity where it is
// defined and jumps; an interval of zeros; where f is undefined at single points or only defined
// at isolated ones.
TEST_F(DockEtude, LesPointsDisentValeurInterditeOuDiscontinuite) {
    const auto Natures = [this](const char* Formule, const char* De, const char* A) {
        Etudie(Formule);
        Dock.Onglets->setCurrentIndex(1);
        Tape(Dock.editDe, De);
        Tape(Dock.editA, A);
        QStringList N;
        for (int L = 0; L < Dock.tablePoints->rowCount(); ++L)
            N << Dock.tablePoints->item(L, 0)->text() + " " + Dock.tablePoints->item(L, 1)->text();
        return N;
    };
    EXPECT_EQ(Natures("1/x", "-inf", "+inf"), QStringList({"valeur interdite 0"}));
    EXPECT_EQ(Dock.lblRemarques->text(), "non définie en 0");
    EXPECT_EQ(Natures("ENT(x)", "-0,5", "1,5"),
              QStringList({"zéros [0 ; 1[", "discontinuité 0", "discontinuité 1"}));
    Natures("x^x", "-2", "2");
    EXPECT_TRUE(Dock.lblRemarques->text().contains("points isolés -2 ; -1"))
        << Dock.lblRemarques->text().toStdString();
    Natures("RAC(-x^2)", "-1", "1");
    EXPECT_TRUE(Dock.lblRemarques->text().contains("définie seulement en 0"))
        << Dock.lblRemarques->text().toStdString();
}

// The derivative above the tables, the factor rows with their hatching, and the tables scaled to
// the panel as far as the text stays readable.
TEST_F(DockEtude, LaDeriveeLesFacteursEtLesTableauxALaLargeurDuPanneau) {
    Etudie("RAC(x^2-1)(x+2)");
    Dock.Onglets->setCurrentIndex(2);
    EXPECT_EQ(Dock.editDerivee->text(), "RAC(x²-1)+x(x+2)/RAC(x²-1)");
    Dock.editDerivee->selectAll();
    EXPECT_EQ(Dock.editDerivee->selectedText(), Dock.editDerivee->text());
    const std::vector<TGrilleTableau>& T = Dock.vueTableaux->Tableaux();
    ASSERT_EQ(T.size(), 2u);
    ASSERT_EQ(T[0].Lignes.size(), 3u);
    EXPECT_EQ(T[0].Lignes[0].Nom, "RAC(x^2-1)");
    EXPECT_EQ(T[0].Lignes[1].Nom, "x+2");
    EXPECT_EQ(T[0].Lignes[2].Nom, "f(x)");
    EXPECT_EQ(T[0].Abscisses, QStringList({"-∞", "-2", "-1", "1", "+∞"}));
    // ]-1 ; 1[, where f is undefined, is hatched in every row, and nowhere else.
    for (const TLigneGrille& Ligne : T[0].Lignes) {
        ASSERT_EQ(Ligne.Hachures.size(), 9u);
        for (std::size_t I = 0; I < 9; ++I)
            EXPECT_EQ(Ligne.Hachures[I], I == 5) << Ligne.Nom.toStdString() << " " << I;
    }
    // The hatching is drawn: dark pixels in the middle of that cell, none in the one before.
    const QFont Police = PoliceTableaux();
    const TDispositionTableau D = DisposeTableau(T[0], Police);
    const QImage Image = ImageTableaux({T[0]}, Police);
    const QRectF Rangee = D.Lignes[1].translated(MargeTableaux, MargeTableaux);
    int Hachure = 0, Avant = 0;
    for (int dx = -6; dx <= 6; ++dx) {
        const int y = static_cast<int>(Rangee.center().y()) + dx;
        Hachure += qGray(Image.pixel(static_cast<int>(MargeTableaux + (D.X[2] + D.X[3]) / 2) + dx,
                                     y)) < 200;
        Avant += qGray(Image.pixel(static_cast<int>(MargeTableaux + D.X[1] + 12) + dx, y)) < 200;
    }
    EXPECT_GT(Hachure, 0);
    EXPECT_EQ(Avant, 0);

    // Wider than the panel: scaled down to it, not below the readable size, then scrolled.
    Etudie("SIN(x)");
    Tape(Dock.editDe, "-30");
    Tape(Dock.editA, "30");
    const QScrollArea* Defilement = qobject_cast<QScrollArea*>(
        Dock.vueTableaux->parentWidget() ? Dock.vueTableaux->parentWidget()->parentWidget()
                                         : nullptr);
    ASSERT_NE(Defilement, nullptr);
    EXPECT_GE(Dock.vueTableaux->Echelle() * PoliceTableaux().pixelSize(),
              TaillePoliceTableauxMin - 1E-9);
    EXPECT_GT(Dock.vueTableaux->width(), Defilement->viewport()->width());
    // An interval whose tables are a little wider than the panel: scaled to its width.
    const double Minimum =
        static_cast<double>(TaillePoliceTableauxMin) / PoliceTableaux().pixelSize();
    bool Essaye = false;
    for (int K = 3; K <= 30 && !Essaye; ++K) {
        Tape(Dock.editDe, QString::number(-K));
        Tape(Dock.editA, QString::number(K));
        const double Large =
            TailleTableaux(Dock.vueTableaux->Tableaux(), Dock.vueTableaux->Police()).width();
        const int Place = Defilement->viewport()->width();
        if (Large > Place && Large * Minimum < Place) {
            Essaye = true;
            EXPECT_LT(Dock.vueTableaux->Echelle(), 1);
            EXPECT_LE(Dock.vueTableaux->width(), Place + 1);
            EXPECT_GE(Dock.vueTableaux->width(), Place - 2);
        }
    }
    EXPECT_TRUE(Essaye) << "no interval gave tables slightly wider than the panel";
    // A title is never cut: the drawing is at least as wide as it.
    QFont Gras = Dock.vueTableaux->Police();
    Gras.setBold(true);
    for (const TGrilleTableau& G : Dock.vueTableaux->Tableaux())
        EXPECT_GE(Dock.vueTableaux->width(),
                  Dock.vueTableaux->Echelle() * QFontMetricsF(Gras).horizontalAdvance(G.Titre));
}

} // namespace
