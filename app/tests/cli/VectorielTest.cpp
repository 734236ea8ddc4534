// --image F.svg and F.pdf read back by renderers that share no code with the program (librsvg's
// rsvg-convert, poppler's pdfinfo, pdftotext and pdftoppm) and by Qt's QSvgRenderer: the same
// picture as the PNG of the same request, at the same size, with lines and texts that stay such;
// and a page at a physical scale with its caption.

#include "LectureFichiers.h"
#include "Processus.h"

#include "app/dessin/ImageVectorielle.h"
#include "app/dessin/PlanFenetre.h"
#include "plane/NaloSPC.h"
#include "platform/testing/ComparaisonImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lecture;

// The requests compared: the default, the classroom look with the tangent, jumps with their
// marks, two functions, another size with its own bounds. The axes' places are worked out by
// hand from the bounds: the y axis at (0 - Xmin) W / (Xmax - Xmin) + 1/2 (a pixel's centre), the
// x axis at Ymax H / (Ymax - Ymin) - 1/2 (the plane's rows are counted from the one above).
struct TRequete {
    const char* Nom;
    QStringList Options;
    QSize Taille;
    QPointF Axes; // the y axis's column and the x axis's row, in pixels
};

const std::vector<TRequete>& Requetes() {
    static const std::vector<TRequete> Liste = {
        {"par d\xC3\xA9"
         "faut",
         {},
         {450, 360},
         {225.5, 179.5}},
        {"classe et tangente", {"--classe", "--tangente"}, {450, 360}, {225.5, 179.5}},
        {"ENT(x) et ses sauts", {"--formule", "ENT(x)", "--xm", "1"}, {450, 360}, {225.5, 179.5}},
        {"f et g",
         {"--formule", "x^2", "--g", "x+2", "--tangente", "--xm", "1"},
         {450, 360},
         {225.5, 179.5}},
        // Odd sizes: the y axis at 100.67, the x axis on the edge between two rows, 150.
        {"taille et bornes",
         {"--taille", "601x301", "--xmin", "-2", "--xmax", "10", "--ymin", "-3", "--ymax", "3"},
         {601, 301},
         {2 * 601 / 12.0 + 0.5, 150.0}},
    };
    return Liste;
}

// Writes Nom.png and Nom.<Extension> for the same request; the PNG as read back.
QImage Ecrit(const QTemporaryDir& Dossier, const TRequete& Requete, const QString& Extension) {
    const QString Png = Dossier.filePath("image.png");
    const TResultatProcessus r = LanceKormalix(QStringList({"--image", Png}) + Requete.Options);
    EXPECT_EQ(r.Code, 0) << Requete.Nom << " : " << r.Erreurs.toStdString();
    const TResultatProcessus v = LanceKormalix(
        QStringList({"--image", Dossier.filePath("image." + Extension)}) + Requete.Options);
    EXPECT_EQ(v.Code, 0) << Requete.Nom << " : " << v.Erreurs.toStdString();
    // The labels printed are the same whatever the format.
    EXPECT_EQ(v.Sortie, r.Sortie) << Requete.Nom;
    return QImage(Png);
}

// The hues drawn in each 8 x 8 tile of an image: 24 buckets of 15 degrees, counting only clearly
// coloured pixels (the curves, M, the tangent, the marks; not the grey axes and labels).
using THues = std::map<std::pair<int, int>, std::map<int, int>>;

THues TeintesParTuile(const QImage& Image) {
    const QImage I = Image.convertToFormat(QImage::Format_RGB32);
    THues Teintes;
    for (int y = 0; y < I.height(); ++y) {
        for (int x = 0; x < I.width(); ++x) {
            const QColor C = QColor::fromRgb(I.pixel(x, y));
            if (C.hsvSaturationF() > 0.35 && C.valueF() > 0.2) {
                ++Teintes[{x / 8, y / 8}][(C.hsvHue() + 7) / 15 % 24];
            }
        }
    }
    return Teintes;
}

// Each hue of a tile of A (from two pixels) is in B near that tile (the tile and its neighbours,
// the next bucket either side); with Teinte false, only some hue (an antialiased crossing of two
// colours blends their hues).
void MemesTeintes(const THues& A, const THues& B, bool ParTeinte, const std::string& Quoi) {
    for (const auto& [Tuile, Compte] : A) {
        for (const auto& [Teinte, Pixels] : Compte) {
            if (Pixels < 2) {
                continue;
            }
            bool Trouvee = false;
            for (int dy = -1; dy <= 1 && !Trouvee; ++dy) {
                for (int dx = -1; dx <= 1 && !Trouvee; ++dx) {
                    const auto Voisine = B.find({Tuile.first + dx, Tuile.second + dy});
                    if (Voisine == B.end()) {
                        continue;
                    }
                    Trouvee |= !ParTeinte;
                    for (const int d : {-1, 0, 1}) {
                        Trouvee |= Voisine->second.count((Teinte + d + 24) % 24) != 0;
                    }
                }
            }
            EXPECT_TRUE(Trouvee) << Quoi << " : teinte " << Teinte * 15 << " dans la tuile ("
                                 << Tuile.first * 8 << ", " << Tuile.second * 8 << ")";
        }
    }
}

// An axis where the bounds put it: a renderer may draw it there or on the nearest pixel.
void AxeALaPlace(double Trouvee, double Exacte, const char* Nom, const char* Lecteur) {
    const double Pixel = std::floor(Exacte) + 0.5;
    EXPECT_NEAR(Trouvee, Exacte, std::abs(Exacte - Pixel) + 0.15) << Nom << " " << Lecteur;
}

// The same picture: the axes at the same places, every coloured drawing where the PNG has it, the
// rest within antialiasing and the renderers' text.
void CompareAuPng(const QImage& Rendu, const QImage& Png, const TRequete& Requete,
                  const char* Lecteur) {
    const char* Nom = Requete.Nom;
    ASSERT_EQ(Rendu.size(), Png.size()) << Nom << " " << Lecteur;
    AxeALaPlace(PositionAxe(Png, true), Requete.Axes.x(), Nom, "PNG");
    AxeALaPlace(PositionAxe(Png, false), Requete.Axes.y(), Nom, "PNG");
    AxeALaPlace(PositionAxe(Rendu, true), Requete.Axes.x(), Nom, Lecteur);
    AxeALaPlace(PositionAxe(Rendu, false), Requete.Axes.y(), Nom, Lecteur);
    EXPECT_LT(EcartMoyen(Rendu, Png), 2.0) << Nom << " " << Lecteur;
    // Every coloured drawing in the same places, and none more.
    const THues DuPng = TeintesParTuile(Png);
    const THues DuRendu = TeintesParTuile(Rendu);
    MemesTeintes(DuPng, DuRendu, true, std::string(Nom) + ", du PNG au rendu " + Lecteur);
    MemesTeintes(DuRendu, DuPng, false, std::string(Nom) + ", du rendu " + Lecteur + " au PNG");
}

// The texts of an SVG's text elements, sorted.
QStringList TextesSvg(const QString& Svg) {
    QStringList Textes;
    for (const QRegularExpressionMatch& M :
         QRegularExpression(QStringLiteral(">([^<]*)</text>")).globalMatch(Svg)) {
        Textes << M.captured(1);
    }
    Textes.sort();
    return Textes;
}

const QStringList LabelsParDefaut = {"+10", "+2", "+2", "+4", "+4", "+6", "+6", "+8", "+8",
                                     "-10", "-2", "-2", "-4", "-4", "-6", "-6", "-8", "-8"};

} // namespace

TEST(ImageVectorielle, LeSvgSeRelitEtMontreLeRepereDuPng) {
    QTemporaryDir Dossier;
    for (const TRequete& Requete : Requetes()) {
        const QImage Png = Ecrit(Dossier, Requete, "svg");
        const QString Svg = Dossier.filePath("image.svg");
        const QString Texte = QString::fromUtf8(Contenu(Svg));
        // Its size: the plane's pixels at 96 per inch; lines and texts, no picture inside.
        const QRegularExpressionMatch Dimensions =
            QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""))
                .match(Texte);
        ASSERT_TRUE(Dimensions.hasMatch()) << Requete.Nom;
        EXPECT_NEAR(Dimensions.captured(1).toDouble(), Requete.Taille.width() * 25.4 / 96, 1e-3);
        EXPECT_NEAR(Dimensions.captured(2).toDouble(), Requete.Taille.height() * 25.4 / 96, 1e-3);
        EXPECT_FALSE(Texte.contains("<image")) << Requete.Nom;
        EXPECT_TRUE(Texte.contains("<polyline")) << Requete.Nom;
        if (Requete.Options.isEmpty()) {
            EXPECT_EQ(TextesSvg(Texte), LabelsParDefaut);
        }

        QSvgRenderer Lecteur(Svg);
        ASSERT_TRUE(Lecteur.isValid()) << Requete.Nom;
        EXPECT_EQ(Lecteur.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(Requete.Taille)));
        QImage ParQt(Requete.Taille, QImage::Format_RGB32);
        ParQt.fill(Qt::white);
        {
            QPainter Peintre(&ParQt);
            Lecteur.render(&Peintre);
        }
        CompareAuPng(ParQt, Png, Requete, "QSvgRenderer");

        const QString Rendu = Dossier.filePath("rsvg.png");
        ASSERT_EQ(Outil("rsvg-convert",
                        {"-w", QString::number(Requete.Taille.width()), "-h",
                         QString::number(Requete.Taille.height()), "-b", "white", "-o", Rendu, Svg})
                      .Code,
                  0)
            << Requete.Nom;
        CompareAuPng(QImage(Rendu), Png, Requete, "rsvg-convert");
    }
}

TEST(ImageVectorielle, LePdfSeRelitAvecPopplerEtMontreLeRepereDuPng) {
    QTemporaryDir Dossier;
    for (const TRequete& Requete : Requetes()) {
        const QImage Png = Ecrit(Dossier, Requete, "pdf");
        const QString Pdf = Dossier.filePath("image.pdf");
        // One page of the plane's pixels at 96 per inch, exactly (not whole points).
        int Pages = 0;
        const QSizeF Page = PagePdf(Pdf, Pages);
        EXPECT_EQ(Pages, 1) << Requete.Nom;
        EXPECT_NEAR(Page.width(), Requete.Taille.width() * 0.75, 0.01) << Requete.Nom;
        EXPECT_NEAR(Page.height(), Requete.Taille.height() * 0.75, 0.01) << Requete.Nom;

        // The labels are text, on the page; the horizontal axis's labels are 2 units apart
        // (20 pixels a unit at 96 per inch: 30 points), centred on their graduation.
        const std::vector<TMot> Mots = MotsPdf(Pdf);
        for (const TMot& M : Mots) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), Page).contains(M.Cadre)) << M.Texte.toStdString();
        }
        if (Requete.Options.isEmpty()) {
            QStringList Textes;
            for (const TMot& M : Mots) {
                Textes << M.Texte;
            }
            Textes.sort();
            EXPECT_EQ(Textes, LabelsParDefaut);
            const std::vector<TMot> Axe = RangeeLaPlusLongue(Mots);
            ASSERT_EQ(Axe.size(), 10u);
            for (std::size_t k = 1; k < Axe.size(); ++k) {
                EXPECT_NEAR(Axe[k].Cadre.center().x() - Axe[k - 1].Cadre.center().x(),
                            k == 5 ? 60.0 : 30.0, 0.5)
                    << Axe[k].Texte.toStdString();
            }
            // x = 4 lies 15.25 units right of Xmin = -11.25.
            ASSERT_EQ(Axe[6].Texte, "+4");
            EXPECT_NEAR(Axe[6].Cadre.center().x(), 15.25 * 15.0, 0.5);
        }

        const QString Racine = Dossier.filePath("poppler");
        ASSERT_EQ(Outil("pdftoppm", {"-png", "-r", "96", "-singlefile", Pdf, Racine}).Code, 0);
        CompareAuPng(QImage(Racine + ".png"), Png, Requete, "pdftoppm");
    }
}

// Through the safe writer: a formula that does not compile leaves the old file, a folder that
// does not exist is said in French; an extension of neither kind is refused before anything.
TEST(ImageVectorielle, LesFichiersVectorielsPassentParLEcritureSure) {
    QTemporaryDir Dossier;
    for (const QString Nom : {"a.svg", "a.pdf", "A.PDF"}) {
        const QString Chemin = Dossier.filePath(Nom);
        ASSERT_EQ(LanceKormalix({"--image", Chemin}).Code, 0) << Nom.toStdString();
        const QByteArray Avant = Contenu(Chemin);
        EXPECT_EQ(LanceKormalix({"--image", Chemin, "--formule", "2+"}).Code, 2);
        EXPECT_EQ(Contenu(Chemin), Avant) << Nom.toStdString();
        const TResultatProcessus r = LanceKormalix({"--image", "/dossier/inexistant/" + Nom});
        EXPECT_EQ(r.Code, 1);
        EXPECT_TRUE(r.Erreurs.endsWith("\xE2\x80\xAF: Aucun fichier ou dossier de ce nom\n"))
            << r.Erreurs.toStdString();
    }
    EXPECT_TRUE(Contenu(Dossier.filePath("a.pdf")).startsWith("%PDF-"));
    EXPECT_TRUE(Contenu(Dossier.filePath("a.svg")).startsWith("<?xml"));
    const TResultatProcessus r = LanceKormalix({"--image", Dossier.filePath("a.eps")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(
        r.Erreurs.contains(QString::fromUtf8("format d'image inconnu\xE2\x80\xAF: l'extension doit "
                                             "\xC3\xAAtre png, jpg, jpeg, bmp, svg ou pdf")))
        << r.Erreurs.toStdString();
    EXPECT_FALSE(QFile::exists(Dossier.filePath("a.eps")));
    EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// A page at a physical size: the plane at 1 cm per unit, its caption under it. The page follows
// the drawing area and the caption, 1 unit is 28.35 points, the caption's lines are text below
// the drawing area.
TEST(ImageVectorielle, UnePageALEchelleAvecSaLegende) {
    TNaloPlan Plan;
    Plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(Plan);
    // 10 cm x 8 cm at 96 per inch, then the bounds, so the labels keep their size.
    Plan.resize(378, 302);
    Plan.SetRepere(TNaloPlan::RepereQcq);
    ASSERT_TRUE(Plan.AppliqueFenetre(-5, 5, -4, 4));
    Plan.SetPasGradu(1);
    TMiseEnPage Page;
    Page.TailleMm = QSizeF(100, 80);
    Page.Legende = QStringList({QString::fromUtf8("f(x) = -0.2x\xC2\xB2+8"), "xM = -4"});
    Page.Titre = "essai";
    QTemporaryDir Dossier;
    const QString Pdf = Dossier.filePath("page.pdf");
    {
        QFile Fichier(Pdf);
        ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
        Fichier.write(DocumentPlan(Plan, TFormatVectoriel::Pdf, Page));
    }
    int Pages = 0;
    const QSizeF Taille = PagePdf(Pdf, Pages);
    const double PointsParMm = 72 / 25.4;
    EXPECT_EQ(Pages, 1);
    EXPECT_NEAR(Taille.width(), TaillePageMm(Plan, Page).width() * PointsParMm, 0.01);
    EXPECT_NEAR(Taille.height(), TaillePageMm(Plan, Page).height() * PointsParMm, 0.01);
    EXPECT_NEAR(Taille.width(), 100 * PointsParMm, 0.01); // the caption is narrower
    EXPECT_GT(Taille.height(), 80 * PointsParMm + 2 * 10);

    const std::vector<TMot> Mots = MotsPdf(Pdf);
    const std::vector<TMot> Axe = RangeeLaPlusLongue(Mots); // -4 ... +4 but 0
    ASSERT_EQ(Axe.size(), 8u);
    EXPECT_NEAR((Axe.back().Cadre.center().x() - Axe.front().Cadre.center().x()) / 8, 28.35, 0.5);
    for (std::size_t k = 1; k < Axe.size(); ++k) {
        EXPECT_NEAR(Axe[k].Cadre.center().x() - Axe[k - 1].Cadre.center().x(),
                    k == 4 ? 56.7 : 28.35, 0.5)
            << Axe[k].Texte.toStdString();
    }
    int Legende = 0;
    for (const TMot& M : Mots) {
        if (M.Texte == "xM" || M.Texte.startsWith("f(x)")) {
            ++Legende;
            EXPECT_GT(M.Cadre.top(), 80 * PointsParMm) << M.Texte.toStdString();
        }
    }
    EXPECT_EQ(Legende, 2);
}

TEST(ImageVectorielle, LAideDitLesFormatsVectoriels) {
    const TResultatProcessus r = LanceKormalix({"--help"});
    EXPECT_EQ(r.Code, 0);
    const QString Aide = QString(r.Sortie).simplified();
    EXPECT_TRUE(Aide.contains("PNG, JPEG, BMP, SVG ou PDF")) << r.Sortie.toStdString();
    EXPECT_TRUE(Aide.contains(".bmp, .svg ou .pdf")) << r.Sortie.toStdString();
}
