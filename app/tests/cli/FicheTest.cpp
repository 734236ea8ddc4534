// --fiche F.pdf read back by poppler (pdfinfo, pdftotext -bbox, pdftoppm), which shares no code
// with the program: one A4 page, portrait; the title, the plane, its caption, f'(x) and both
// tables one under the other inside the margins; the scale the caption states is the one the
// axes are drawn at, reduced when the frame would not fit.

#include "LectureFichiers.h"
#include "Processus.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr double PointsParCm = 72.0 / 2.54;
constexpr double LargeurA4 = 595.2756;
constexpr double HauteurA4 = 841.8898;
constexpr double Marge = 15 * PointsParCm / 10; // 15 mm

using lecture::MotsPdf;
using lecture::Outil;
using lecture::TMot;

// The first word that is Texte and, when given, starts after Apres (its top below).
std::optional<QRectF> Premier(const std::vector<TMot>& Liste, const QString& Texte,
                              double Apres = -1) {
    for (const TMot& m : Liste) {
        if (m.Texte == Texte && m.Cadre.top() > Apres) {
            return m.Cadre;
        }
    }
    return std::nullopt;
}

// The column (Vertical) or row with the most dark pixels in the band of rows [Haut ; Bas), from its
// first dark pixel to its last: the plane's y or x axis, which spans its whole drawing area (the
// tick labels' halos may cut it). {length, start, end, index}.
struct TTrait {
    int Longueur = 0;
    int Debut = 0;
    int Fin = 0;
    int Indice = 0;
};

TTrait PlusLongTrait(const QImage& Image, bool Vertical, int Haut, int Bas) {
    TTrait Meilleur;
    int Plus = 0;
    const int Lignes = Vertical ? Image.width() : std::min(Bas, Image.height());
    const int Longueur = Vertical ? std::min(Bas, Image.height()) : Image.width();
    for (int i = Vertical ? 0 : Haut; i < Lignes; ++i) {
        int Nombre = 0;
        int Premier = -1;
        int Dernier = -1;
        for (int k = Vertical ? Haut : 0; k < Longueur; ++k) {
            if (qGray(Vertical ? Image.pixel(i, k) : Image.pixel(k, i)) < 160) {
                ++Nombre;
                Premier = Premier < 0 ? k : Premier;
                Dernier = k;
            }
        }
        if (Nombre > Plus) {
            Plus = Nombre;
            Meilleur = {Dernier + 1 - Premier, Premier, Dernier + 1, i};
        }
    }
    return Meilleur;
}

// The box of every non-white pixel.
QRect Encre(const QImage& Image) {
    QRect Boite;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if (qGray(Image.pixel(x, y)) < 250) {
                Boite |= QRect(x, y, 1, 1);
            }
        }
    }
    return Boite;
}

struct TCasFiche {
    const char* Nom;
    QStringList Options;
    QString Titre;       // the title line as pdftotext reads it
    QString Derivee;     // f'(x) worked out by hand
    double Unites;       // Xmax - Xmin of the frame drawn
    double UnitesY;      // Ymax - Ymin
    double Echelle;      // cm per unit worked out by hand; 0: the one the caption states
    bool Reduite;        // the caption says the scale was reduced
    QStringList Tableau; // texts of the tables' x rows
};

void PrintTo(const TCasFiche& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Fiche : public ::testing::TestWithParam<TCasFiche> {};

TEST_P(Fiche, UnePageA4OuToutTientDansLesMargesSansSeChevaucher) {
    const TCasFiche& Cas = GetParam();
    QTemporaryDir Dossier;
    QStringList Options = Cas.Options;
    Options.replaceInStrings("DOSSIER", Dossier.path());
    if (Options.contains("--ouvre")) {
        const TResultatProcessus s =
            LanceKormalix({"--enregistre", Dossier.filePath("s.kormalix"), "--formule", "x^3-3x",
                           "--xmin", "-3", "--xmax", "3", "--ymin", "-4", "--ymax", "4"});
        ASSERT_EQ(s.Code, 0) << s.Erreurs.toStdString();
    }
    const QString Pdf = Dossier.filePath("fiche.pdf");
    const TResultatProcessus r = LanceKormalix(QStringList({"--fiche", Pdf}) + Options);
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    EXPECT_TRUE(r.Sortie.isEmpty());

    const QString Info = Outil("pdfinfo", {Pdf}).Sortie;
    EXPECT_TRUE(Info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << Info.toStdString();
    EXPECT_TRUE(
        Info.contains(QRegularExpression(R"(Page size:\s+595.27\d* x 841.8\d* pts \(A4\))")))
        << Info.toStdString();

    const QString Texte = Outil("pdftotext", {"-layout", Pdf, "-"}).Sortie;
    const std::vector<TMot> Liste = MotsPdf(Pdf);
    ASSERT_FALSE(Liste.empty());
    EXPECT_TRUE(Texte.contains(Cas.Titre)) << Texte.toStdString();
    EXPECT_TRUE(Texte.contains("f'(x) = " + Cas.Derivee)) << Texte.toStdString();
    for (const QString& x : Cas.Tableau) {
        EXPECT_TRUE(Texte.contains(x)) << x.toStdString() << "\n" << Texte.toStdString();
    }
    for (const TMot& m : Liste) {
        EXPECT_GE(m.Cadre.left(), Marge - 0.5) << m.Texte.toStdString();
        EXPECT_LE(m.Cadre.right(), LargeurA4 - Marge + 0.5) << m.Texte.toStdString();
        EXPECT_GE(m.Cadre.top(), Marge - 0.5) << m.Texte.toStdString();
        EXPECT_LE(m.Cadre.bottom(), HauteurA4 - Marge + 0.5) << m.Texte.toStdString();
    }

    // The caption's scale, and the parts from the top in their order.
    const QRegularExpression Echelle(QStringLiteral(
        "(Échelle(?: réduite pour tenir dans la page)?)[ \u202F]: 1 unité = ([\\d.]+) cm"));
    const auto e = Echelle.match(Texte);
    ASSERT_TRUE(e.hasMatch()) << Texte.toStdString();
    EXPECT_EQ(e.captured(1) != QStringLiteral("Échelle"), Cas.Reduite)
        << e.captured(0).toStdString();
    const double Cm = e.captured(2).toDouble();
    if (Cas.Echelle > 0) {
        EXPECT_DOUBLE_EQ(Cm, Cas.Echelle);
    }
    const std::optional<QRectF> titre = Premier(Liste, "f(x)");
    const std::optional<QRectF> xm = Premier(Liste, "xM");
    const std::optional<QRectF> echelle = Premier(Liste, QStringLiteral("Échelle"));
    ASSERT_TRUE(titre && xm && echelle);
    const std::optional<QRectF> derivee = Premier(Liste, "f'(x)", echelle->bottom());
    ASSERT_TRUE(derivee);
    const std::optional<QRectF> signes = Premier(Liste, "signes", derivee->bottom());
    ASSERT_TRUE(signes);
    const std::optional<QRectF> variations = Premier(Liste, "variations", signes->bottom());
    ASSERT_TRUE(variations);

    // At 72 pixels per inch a pixel is a point.
    Outil("pdftoppm", {"-r", "72", "-png", "-singlefile", Pdf, Dossier.filePath("page")});
    const QImage Page = QImage(Dossier.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_NEAR(Page.width(), 595.5, 0.5);
    ASSERT_EQ(Page.height(), 842);
    const QRect encre = Encre(Page);
    EXPECT_GE(encre.left(), Marge - 1);
    EXPECT_LE(encre.right(), LargeurA4 - Marge + 1);
    EXPECT_GE(encre.top(), Marge - 1);
    EXPECT_LE(encre.bottom(), HauteurA4 - Marge + 1);
    // Between the title and the caption: the axes span the drawing area, so that their lengths
    // below show it whole there.
    const int haut = static_cast<int>(titre->bottom()) + 1;
    const std::optional<QRectF> legende = Premier(Liste, "f(x)", titre->bottom());
    ASSERT_TRUE(legende);
    const int bas = static_cast<int>(legende->top());
    const TTrait axeY = PlusLongTrait(Page, true, haut, bas);
    const TTrait axeX = PlusLongTrait(Page, false, haut, bas);
    EXPECT_GT(axeY.Debut, titre->bottom());
    EXPECT_LT(axeY.Fin, xm->top());
    EXPECT_LT(echelle->bottom(), derivee->top());
    EXPECT_LT(derivee->bottom(), signes->top());
    EXPECT_LT(signes->bottom(), variations->top());
    // Drawn at the scale the caption states (the axis's arrow and antialiasing: 3 points).
    // (A plane 1 cm wide has tick labels longer than its x axis.)
    if (Cas.Unites * Cm * PointsParCm > 100) {
        EXPECT_NEAR(axeX.Longueur, Cas.Unites * Cm * PointsParCm, 3.0) << Cas.Nom;
    }
    EXPECT_NEAR(axeY.Longueur, Cas.UnitesY * Cm * PointsParCm, 3.0) << Cas.Nom;
    EXPECT_GE(axeX.Debut, Marge - 1);
    EXPECT_LE(axeX.Fin, LargeurA4 - Marge + 1);
}

// The default frame is [-11,25 ; 11,25] × [-9 ; 9]: 22,5 cm at 1 cm per unit, over the 18 cm
// between the margins, hence 18 / 22,5 = 0,8 cm. [-20 ; 20]: 18 / 40 = 0,45 cm.
// The tables, as the panel's, are on ℝ unless --de/--a say otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cas, Fiche,
    ::testing::Values(TCasFiche{"defaut",
                                {"--formule", "x^2-4"},
                                "f(x) = x^2-4",
                                "2x",
                                22.5,
                                18,
                                0.8,
                                true,
                                {"-\u221E", "-2", "2", "+\u221E"}},
                      TCasFiche{"demi-centimetre",
                                {"--formule", "x^2-4", "--echelle", "0.5"},
                                "f(x) = x^2-4",
                                "2x",
                                22.5,
                                18,
                                0.5,
                                false,
                                {"-\u221E", "+\u221E"}},
                      TCasFiche{"trop-large",
                                {"--formule", "x^2-4", "--xmin", "-20", "--xmax", "20", "--ymin",
                                 "-5", "--ymax", "5", "--de", "-3", "--a", "3"},
                                "f(x) = x^2-4",
                                "2x",
                                40,
                                10,
                                0.45,
                                true,
                                {"-3", "-2", "0", "2", "3"}},
                      // Infinite bounds typed as --etude takes them.
                      TCasFiche{"demi-droite",
                                {"--formule", "LN(x)", "--de", "-inf", "--a", "+inf"},
                                "f(x) = LN(x)",
                                "1/x",
                                22.5,
                                18,
                                0,
                                true,
                                {"0", "1", "+\u221E"}},
                      TCasFiche{"trop-haut",
                                {"--xmin", "-2", "--xmax", "2", "--ymin", "-30", "--ymax", "30"},
                                "f(x) = -0.2x\u00B2+8",
                                "-0.4x",
                                4,
                                60,
                                0,
                                true,
                                {"-2\u221A10", "2\u221A10", "0", "8"}},
                      TCasFiche{"seance",
                                {"--ouvre", "DOSSIER/s.kormalix"},
                                "f(x) = x^3-3x",
                                "3x\u00B2-3",
                                6,
                                8,
                                1,
                                false,
                                {"-\u221A3", "\u221A3", "-\u221E", "+\u221E"}}),
    [](const auto& Info) {
        std::string nom = Info.param.Nom;
        std::replace(nom.begin(), nom.end(), '-', '_');
        return nom;
    });

// Wrong requests write nothing and say why, in French.
TEST(FicheErreurs, UneDemandeIncorrecteNEcritRien) {
    QTemporaryDir Dossier;
    const QString Pdf = Dossier.filePath("fiche.pdf");
    const struct {
        QStringList Arguments;
        int Code;
        const char* Message;
    } Cas[] = {
        {{"--fiche", Dossier.filePath("fiche.png")}, 1, "PDF"},
        {{"--fiche", Pdf, "--de", "2", "--a", "1"}, 1, "--a doit"},
        {{"--fiche", Pdf, "--image", Dossier.filePath("i.png")}, 1, "ne se combinent pas"},
        {{"--fiche", Pdf, "--taille", "100x100"}, 1, "--taille ne s'emploie pas avec --fiche"},
        {{"--fiche", Pdf, "--pas", "1"}, 1, "--pas"},
        {{"--fiche", Pdf, "--style", "papier"}, 1, "n'est pas un style"},
        {{"--fiche", Pdf, "--ouvre", Dossier.filePath("absente.kormalix")}, 1, "absente"},
        {{"--fiche", Pdf, "--formule", "x+"}, 2, ""},
        {{"--fiche", Dossier.filePath("absent/fiche.pdf")}, 1, "impossible d'\u00E9crire"},
    };
    for (const auto& c : Cas) {
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        EXPECT_EQ(r.Code, c.Code) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.startsWith(QStringLiteral("kormalix\u202F: ")))
            << r.Erreurs.toStdString();
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Message)))
            << c.Arguments.join(' ').toStdString() << " : " << r.Erreurs.toStdString();
        EXPECT_FALSE(QFile::exists(Pdf)) << c.Arguments.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(Dossier.filePath("fiche.png")));
    }
}

// Tables that would print too small to be read (sin(3x) across the default frame: 23 abscissae)
// give way to a line that says so, inside the margins; a few more columns are drawn smaller.
TEST(FicheTableaux, DesTableauxIlliblesSontRemplacesParUneRemarque) {
    QTemporaryDir Dossier;
    const QString Large = Dossier.filePath("large.pdf");
    const QString Moyen = Dossier.filePath("moyen.pdf");
    ASSERT_EQ(
        LanceKormalix({"--fiche", Large, "--formule", "sin(3x)", "--de", "-11.25", "--a", "11.25"})
            .Code,
        0);
    ASSERT_EQ(
        LanceKormalix({"--fiche", Moyen, "--formule", "sin(x)", "--de", "-11.25", "--a", "11.25"})
            .Code,
        0);
    const QString large = Outil("pdftotext", {Large, "-"}).Sortie;
    EXPECT_TRUE(large.contains("trop larges pour la page (23 abscisses)")) << large.toStdString();
    EXPECT_FALSE(large.contains("Tableau de signes"));
    const QString moyen = Outil("pdftotext", {Moyen, "-"}).Sortie;
    EXPECT_TRUE(moyen.contains("Tableau de variations de f")) << moyen.toStdString();
    EXPECT_FALSE(moyen.contains("trop larges"));
    for (const QString& Pdf : {Large, Moyen}) {
        for (const TMot& m : MotsPdf(Pdf)) {
            EXPECT_GE(m.Cadre.left(), Marge - 0.5) << m.Texte.toStdString();
            EXPECT_LE(m.Cadre.right(), LargeurA4 - Marge + 0.5) << m.Texte.toStdString();
        }
    }
}

// A formula longer than a line wraps in the title, the caption and f'(x), never past the margins;
// the scale's line stays whole.
TEST(FicheTextes, UneLongueFormuleResteDansLesMarges) {
    QTemporaryDir Dossier;
    const QString Pdf = Dossier.filePath("longue.pdf");
    QStringList termes;
    for (int k = 2; k <= 26; ++k) {
        termes << QStringLiteral("x^%1").arg(k);
    }
    ASSERT_EQ(LanceKormalix({"--fiche", Pdf, "--formule", termes.join('+'), "--echelle-x", "1",
                             "--echelle-y", "0.5"})
                  .Code,
              0);
    const QString texte = Outil("pdftotext", {"-layout", Pdf, "-"}).Sortie;
    EXPECT_TRUE(texte.contains(QRegularExpression(
        QStringLiteral("1 unité = [\\d.]+ cm en abscisse, [\\d.]+ cm en ordonnée"))))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains("x^26")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("26x^25")) << texte.toStdString();
    for (const TMot& m : MotsPdf(Pdf)) {
        EXPECT_GE(m.Cadre.left(), Marge - 0.5) << m.Texte.toStdString();
        EXPECT_LE(m.Cadre.right(), LargeurA4 - Marge + 0.5) << m.Texte.toStdString();
        EXPECT_LE(m.Cadre.bottom(), HauteurA4 - Marge + 0.5) << m.Texte.toStdString();
    }
}

// The style asked for replaces the worksheet's, with the same texts.
TEST(FicheStyle, LeStyleDemandeRemplaceCeluiDeLaFiche) {
    QTemporaryDir Dossier;
    const QString Fiche = Dossier.filePath("fiche.pdf");
    const QString Ecran = Dossier.filePath("ecran.pdf");
    ASSERT_EQ(LanceKormalix({"--fiche", Fiche}).Code, 0);
    ASSERT_EQ(LanceKormalix({"--fiche", Ecran, "--style", "ecran"}).Code, 0);
    EXPECT_EQ(Outil("pdftotext", {Fiche, "-"}).Sortie, Outil("pdftotext", {Ecran, "-"}).Sortie);
    Outil("pdftoppm", {"-r", "30", "-png", "-singlefile", Fiche, Dossier.filePath("f")});
    Outil("pdftoppm", {"-r", "30", "-png", "-singlefile", Ecran, Dossier.filePath("e")});
    const QImage f(Dossier.filePath("f.png"));
    const QImage e(Dossier.filePath("e.png"));
    ASSERT_FALSE(f.isNull());
    ASSERT_EQ(f.size(), e.size());
    // The screen's grey background against the worksheet's white.
    const auto gris = [](const QImage& Image) {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y) {
            for (int x = 0; x < Image.width(); ++x) {
                const int g = qGray(Image.pixel(x, y));
                n += g > 150 && g < 235 ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(gris(e), 20 * gris(f) + 1000);
}

} // namespace
