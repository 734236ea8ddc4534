// Pictures to scale, in the worksheet style, with their caption, read back by tools that share no
// code with the program (poppler's pdfinfo, pdftotext and pdftoppm, librsvg's rsvg-convert, the
// PNG's own bytes); the options' errors; the window's export, print and copy.

#include "FenetreMontree.h"
#include "LectureFichiers.h"
#include "Processus.h"

#include "app/dessin/OptionsImage.h"
#include "app/fenetre/DialogueExport.h"
#include "app/fenetre/DockEtude.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/ZonePlan.h"
#include "plane/NaloSPC.h"
#include "platform/BoiteMessage.h"
#include "platform/testing/ComparaisonImages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace lecture;

constexpr double PointsParCm = 72 / 2.54; // 28.3465

// The request of most tests: a parabola, its tangent at 1, the window [-5 ; 5] x [-4 ; 6].
const QStringList Parabole = {"--formule", "x^2-3",  "--tangente", "--xm",        "1",
                              "--xmin",    "-5",     "--xmax",     "5",           "--ymin",
                              "-4",        "--ymax", "6",          "--pas-gradu", "1"};

// A page rendered in grey by pdftoppm at 72 per inch: one pixel per point.
QImage PageEnGris(const QString& Pdf, const QTemporaryDir& Dossier) {
    const QString Base = Dossier.filePath("page");
    EXPECT_EQ(Outil("pdftoppm", {"-r", "72", "-gray", "-singlefile", "-png", Pdf, Base}).Code, 0);
    return QImage(Base + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// The column and the row of a grey picture (within Zone) that hold the most dark pixels: the
// axes, where no curve is vertical or horizontal over that length.
QPoint LignesLesPlusSombres(const QImage& Gris, const QRect& Zone) {
    std::vector<int> Colonnes(static_cast<std::size_t>(Gris.width()));
    std::vector<int> Rangees(static_cast<std::size_t>(Gris.height()));
    for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
        const uchar* Ligne = Gris.constScanLine(y);
        for (int x = Zone.left(); x <= Zone.right(); ++x) {
            if (Ligne[x] < 128) {
                ++Colonnes[static_cast<std::size_t>(x)];
                ++Rangees[static_cast<std::size_t>(y)];
            }
        }
    }
    return {static_cast<int>(std::max_element(Colonnes.begin(), Colonnes.end()) - Colonnes.begin()),
            static_cast<int>(std::max_element(Rangees.begin(), Rangees.end()) - Rangees.begin())};
}

// The PNG's pixels per metre as its pHYs chunk states them (x, y), read from the file's bytes.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PhysPng(const QByteArray& Png) {
    const qsizetype i = Png.indexOf("pHYs");
    if (i < 0 || i + 13 > Png.size()) {
        return std::nullopt;
    }
    const auto Mot = [&Png](qsizetype k) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) {
            v = (v << 8) | static_cast<std::uint8_t>(Png[k + b]);
        }
        return v;
    };
    return std::pair{Mot(i + 4), Mot(i + 8)};
}

} // namespace

// At a scale per axis, the PDF's page follows it to 0.1 mm, holds one page, its caption as text
// under the drawing area, and its axes and labels where the scale puts them.
TEST(ExportAEchelle, LePdfALEchelleSeRelitAvecPoppler) {
    const struct {
        QStringList Echelle;
        double Cx, Cy;
    } Cas[] = {
        {{"--echelle", "1"}, 1, 1},
        {{"--echelle-x", "1,5", "--echelle-y", "0.5"}, 1.5, 0.5},
        {{"--echelle-y", "2"}, 1, 2}, // x keeps 1 cm
    };
    for (const auto& c : Cas) {
        const std::string Nom = c.Echelle.join(' ').toStdString();
        QTemporaryDir Dossier;
        const QString Pdf = Dossier.filePath("t.pdf");
        const TResultatProcessus r = LanceKormalix(
            QStringList({"--image", Pdf, "--style", "fiche", "--legende"}) + Parabole + c.Echelle);
        ASSERT_EQ(r.Code, 0) << Nom << r.Erreurs.toStdString();
        int Pages = 0;
        const QSizeF Page = PagePdf(Pdf, Pages);
        EXPECT_EQ(Pages, 1) << Nom;
        const double Largeur = 10 * c.Cx * PointsParCm;
        const double Hauteur = 10 * c.Cy * PointsParCm;        // the drawing area
        EXPECT_NEAR(Page.width(), Largeur, 72 / 254.0) << Nom; // 0.1 mm
        EXPECT_GT(Page.height(), Hauteur + 5 * 12) << Nom;     // five lines of caption at least

        // The caption: each line as text, under the drawing area.
        const QString Texte = Outil("pdftotext", {"-layout", Pdf, "-"}).Sortie;
        for (const char* Ligne : {"f(x) = x^2-3", "f(xM)= -2", "f'(xM)= 2", "T : y = 2x - 4"}) {
            EXPECT_TRUE(Texte.contains(QString::fromUtf8(Ligne))) << Nom << " : " << Ligne;
        }
        const std::vector<TMot> Mots = MotsPdf(Pdf);
        std::vector<std::pair<int, double>> Graduations; // the x axis's labels: value, centre
        for (const TMot& M : Mots) {
            if (M.Texte == "T" || M.Texte.startsWith("f(x")) {
                EXPECT_GT(M.Cadre.top(), Hauteur) << Nom << M.Texte.toStdString();
            }
            bool Entier = false;
            const int v = M.Texte.toInt(&Entier);
            // Labels under the x axis (at 6 units from the top).
            if (Entier && (M.Texte.startsWith('+') || M.Texte.startsWith('-')) &&
                M.Cadre.top() > 6 * c.Cy * PointsParCm &&
                M.Cadre.top() < 6 * c.Cy * PointsParCm + 20) {
                Graduations.emplace_back(v, M.Cadre.center().x());
            }
        }
        ASSERT_GE(Graduations.size(), 4u) << Nom;
        std::sort(Graduations.begin(), Graduations.end());
        const double ParUnite = (Graduations.back().second - Graduations.front().second) /
                                (Graduations.back().first - Graduations.front().first);
        EXPECT_NEAR(ParUnite, c.Cx * PointsParCm, 0.5) << Nom;

        // The axes in the picture: the y axis at 5 units from the left, the x axis 6 from the top.
        const QImage Gris = PageEnGris(Pdf, Dossier);
        ASSERT_FALSE(Gris.isNull());
        const QPoint Axes = LignesLesPlusSombres(
            Gris, QRect(0, 0, static_cast<int>(Largeur) - 1, static_cast<int>(Hauteur) - 1));
        EXPECT_NEAR(Axes.x() + 0.5, 5 * c.Cx * PointsParCm, 1.0) << Nom;
        EXPECT_NEAR(Axes.y() + 0.5, 6 * c.Cy * PointsParCm, 1.0) << Nom;
    }
}

// The SVG of a request at a scale is read back by librsvg and by Qt as the PNG of the same
// request: the same picture, of a size in millimetres that follows the scale.
TEST(ExportAEchelle, LeSvgALEchelleEstLePngDeLaMemeDemande) {
    QTemporaryDir Dossier;
    const QStringList Demande = Parabole + QStringList({"--g", "sin(x)", "--style", "fiche",
                                                        "--legende", "--echelle", "0,8"});
    const QString Png = Dossier.filePath("t.png");
    const QString Svg = Dossier.filePath("t.svg");
    ASSERT_EQ(LanceKormalix(QStringList({"--image", Png}) + Demande).Code, 0);
    ASSERT_EQ(LanceKormalix(QStringList({"--image", Svg}) + Demande).Code, 0);
    const QImage Image(Png);
    ASSERT_FALSE(Image.isNull());
    const QString Texte = QString::fromUtf8(Contenu(Svg));
    const QRegularExpressionMatch Dimensions =
        QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""))
            .match(Texte);
    ASSERT_TRUE(Dimensions.hasMatch());
    EXPECT_NEAR(Dimensions.captured(1).toDouble(), 80.0, 0.1); // 10 units at 0.8 cm
    // The PNG at 96 per inch has the SVG's size in pixels.
    EXPECT_NEAR(Image.width(), Dimensions.captured(1).toDouble() / 25.4 * 96, 1.0);
    EXPECT_NEAR(Image.height(), Dimensions.captured(2).toDouble() / 25.4 * 96, 1.0);

    const QString Rendu = Dossier.filePath("rsvg.png");
    ASSERT_EQ(
        Outil("rsvg-convert", {"-w", QString::number(Image.width()), "-h",
                               QString::number(Image.height()), "-b", "white", "-o", Rendu, Svg})
            .Code,
        0);
    const QImage ParRsvg(Rendu);
    ASSERT_EQ(ParRsvg.size(), Image.size());
    EXPECT_LT(EcartMoyen(ParRsvg, Image), 4.0);

    QSvgRenderer Lecteur(Contenu(Svg));
    ASSERT_TRUE(Lecteur.isValid());
    QImage ParQt(Image.size(), QImage::Format_RGB32);
    ParQt.fill(Qt::white);
    {
        QPainter Peintre(&ParQt);
        Lecteur.render(&Peintre);
    }
    EXPECT_LT(EcartMoyen(ParQt, Image), 4.0);
}

// A PNG at a scale has the pixels of its centimetres at the resolution asked, written in its
// pHYs; without a scale, the pixels asked, with the resolution written all the same.
TEST(ExportAEchelle, LePngALaResolutionDemandee) {
    const struct {
        QStringList Options;
        QSize Pixels;
        std::uint32_t ParMetre;
    } Cas[] = {
        // 10 units x 2 cm = 20 cm at 300 per inch; 10 units x 0.5 cm = 5 cm.
        {{"--echelle-x", "2", "--echelle-y", "0.5", "--dpi", "300"}, {2362, 591}, 11811},
        {{"--echelle", "1"}, {378, 378}, 3780},
        {{"--taille", "300x200", "--dpi", "150"}, {300, 200}, 5906},
    };
    for (const auto& c : Cas) {
        QTemporaryDir Dossier;
        const QString Png = Dossier.filePath("t.png");
        const TResultatProcessus r =
            LanceKormalix(QStringList({"--image", Png}) + Parabole + c.Options);
        ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
        const QByteArray Octets = Contenu(Png);
        const QImage Image = QImage::fromData(Octets);
        EXPECT_EQ(Image.size(), c.Pixels) << c.Options.join(' ').toStdString();
        const auto Phys = PhysPng(Octets);
        ASSERT_TRUE(Phys) << c.Options.join(' ').toStdString();
        EXPECT_EQ(Phys->first, c.ParMetre);
        EXPECT_EQ(Phys->second, c.ParMetre);
    }
}

// In the worksheet style every curve stays apart from every other once printed in grey: along
// its length its dashes differ, or its grey differs by 64 levels. Eight horizontal lines, one a
// function, are read back from the PNG row by row.
TEST(ExportAEchelle, LesCourbesDeLaFicheSeDistinguentEnGris) {
    QTemporaryDir Dossier;
    const QString Png = Dossier.filePath("t.png");
    QStringList Demande = {"--image",  Png,      "--style",   "fiche", "--formule", "1",
                           "--xm",     "100",    "--xmin",    "0",     "--xmax",    "20",
                           "--ymin",   "0",      "--ymax",    "9",     "--axes",    "aucun",
                           "--grille", "aucune", "--echelle", "0.5",   "--dpi",     "150"};
    const char Noms[] = "ghklmnp";
    for (int k = 0; k < 7; ++k) {
        Demande << "--fonction" << QStringLiteral("%1=%2").arg(QChar(Noms[k])).arg(k + 2);
    }
    const TResultatProcessus r = LanceKormalix(Demande);
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    const QImage Gris = QImage(Png).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(Gris.size(), QSize(591, 266));
    const double PixelsParUnite = 0.5 / 2.54 * 150;
    const int Debut = Gris.width() / 20;
    const int Fin = Gris.width() * 7 / 10; // the curves' names stay to the right
    struct TLigne {
        std::vector<bool> Trace;
        double Gris = 0;
    };
    std::vector<TLigne> Lignes;
    for (int c = 1; c <= 8; ++c) {
        const int Centre = static_cast<int>(std::lround((9 - c) * PixelsParUnite - 0.5));
        TLigne Ligne;
        double Somme = 0;
        int Sombres = 0;
        for (int x = Debut; x < Fin; ++x) {
            int Min = 255;
            for (int y = Centre - 2; y <= Centre + 2; ++y) {
                Min = std::min<int>(Min, Gris.constScanLine(y)[x]);
            }
            Ligne.Trace.push_back(Min < 160);
            if (Min < 160) {
                Somme += Min;
                ++Sombres;
            }
        }
        ASSERT_GT(Sombres, 20) << "line " << c << " not found";
        Ligne.Gris = Somme / Sombres;
        Lignes.push_back(Ligne);
    }
    // Two dash patterns are the same when, shifted by some amount, they agree on 93 % of the
    // columns.
    const auto MemeMotif = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        const std::size_t n = a.size();
        for (std::size_t s = 0; s < n / 2; ++s) {
            std::size_t Accord = 0;
            for (std::size_t x = 0; x + s < n; ++x) {
                Accord += a[x + s] == b[x] ? 1 : 0;
            }
            if (static_cast<double>(Accord) >= 0.93 * static_cast<double>(n - s)) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < Lignes.size(); ++i) {
        for (std::size_t j = i + 1; j < Lignes.size(); ++j) {
            EXPECT_TRUE(!MemeMotif(Lignes[i].Trace, Lignes[j].Trace) ||
                        std::fabs(Lignes[i].Gris - Lignes[j].Gris) >= 64)
                << "curves " << i + 1 << " and " << j + 1 << " look alike in grey";
        }
    }
}

// Two curves of one pattern (a session may give them) get different ones in the worksheet
// style, and only there.
TEST(ExportAEchelle, UnMotifRepeteEstChangeDansLaFiche) {
    TScene Scene;
    for (const char Nom : {'f', 'g', 'h'}) {
        Scene.Courbes.push_back(
            {nullptr, Nom, QColor(0, 0, 0), TiretsDuTrait(TTrait::TiretsLongs)});
    }
    TScene Ecran = Scene;
    StyleScene(Ecran, TStyleImage::Ecran);
    EXPECT_TRUE(std::ranges::equal(Ecran.Courbes[1].Tirets, Ecran.Courbes[0].Tirets));
    StyleScene(Scene, TStyleImage::Fiche);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = i + 1; j < 3; ++j) {
            EXPECT_FALSE(std::ranges::equal(Scene.Courbes[i].Tirets, Scene.Courbes[j].Tirets))
                << i << " " << j;
        }
    }
    EXPECT_TRUE(std::ranges::equal(Scene.Courbes[0].Tirets, TiretsDuTrait(TTrait::TiretsLongs)));
    EXPECT_NEAR(Scene.Apparence.LargeurCourbe, 0.5 / 25.4 * 96, 1e-9);
}

// The caption follows the regional separator, as the window's labels do.
TEST(ExportAEchelle, LaLegendeSuitLeSeparateurRegional) {
    QTemporaryDir Dossier;
    const QString Pdf = Dossier.filePath("t.pdf");
    const TResultatProcessus r = LanceKormalix(
        {"--image", Pdf, "--formule", "x^2-3", "--xm", "1.5", "--tangente", "--legende"},
        "fr_FR.UTF-8");
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    const QString Texte = Outil("pdftotext", {"-layout", Pdf, "-"}).Sortie;
    for (const char* Ligne : {"xM = 1,50", "f(xM)= -0,75", "f'(xM)= 3", "T : y = 3x - 5,25"}) {
        EXPECT_TRUE(Texte.contains(QString::fromUtf8(Ligne))) << Ligne << "\n"
                                                              << Texte.toStdString();
    }
}

// The fiche style of a session in the classroom look has the worksheet's labels, not the
// classroom's large ones: the same picture as from the first start's session.
TEST(ExportAEchelle, LaFicheDUneSeanceEnModeClasse) {
    QTemporaryDir Dossier;
    const QString Seance = Dossier.filePath("classe.kormalix");
    ASSERT_EQ(LanceKormalix({"--enregistre", Seance, "--classe"}).Code, 0);
    const QString Depart = Dossier.filePath("depart.pdf");
    const QString Classe = Dossier.filePath("classe.pdf");
    ASSERT_EQ(LanceKormalix({"--image", Depart, "--style", "fiche"}).Code, 0);
    const TResultatProcessus r =
        LanceKormalix({"--image", Classe, "--ouvre", Seance, "--style", "fiche"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    const auto Hauteurs = [](const QString& Pdf) {
        std::vector<double> h;
        for (const TMot& M : MotsPdf(Pdf)) {
            if (M.Texte == "+2") {
                h.push_back(M.Cadre.height());
            }
        }
        return h;
    };
    const std::vector<double> A = Hauteurs(Depart);
    const std::vector<double> B = Hauteurs(Classe);
    ASSERT_FALSE(A.empty());
    ASSERT_EQ(A.size(), B.size());
    for (std::size_t k = 0; k < A.size(); ++k) {
        EXPECT_NEAR(B[k], A[k], 0.01);
    }
}

// Wrong or conflicting options: exit 1, a French reason, no file.
TEST(ExportAEchelle, LesOptionsFaussesSontRefusees) {
    const struct {
        QStringList Options;
        const char* Raison;
    } Cas[] = {
        {{"--classe", "--style", "fiche"}, "se contredisent"},
        {{"--style", "gris"}, "n'est pas un style"},
        {{"--echelle", "1", "--taille", "100x100"}, "--taille ne s'emploie pas"},
        {{"--echelle", "0"}, "nombre incorrect pour --echelle"},
        {{"--echelle-x", "abc"}, "nombre incorrect pour --echelle-x"},
        {{"--echelle", "1", "--echelle-y", "2"}, "--echelle donne les deux axes"},
        {{"--dpi", "5"}, "nombre incorrect pour --dpi"},
        // 22.5 m wide; every number with one separator.
        {{"--echelle", "100"},
         "\xC3\xA9"
         "chelle impossible\xE2\x80\xAF: le rep\xC3\xA8re mesurerait 2250.0 \xC3\x97 1800.0 cm (de "
         "0.1 "
         "cm"},
    };
    for (const auto& c : Cas) {
        QTemporaryDir Dossier;
        const QString Fichier = Dossier.filePath("t.pdf");
        const TResultatProcessus r = LanceKormalix(QStringList({"--image", Fichier}) + c.Options);
        EXPECT_EQ(r.Code, 1) << c.Options.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Raison)))
            << c.Options.join(' ').toStdString() << " : " << r.Erreurs.toStdString();
        EXPECT_FALSE(QFile::exists(Fichier)) << c.Options.join(' ').toStdString();
    }
    // --classe with --style classe says the same thing twice.
    QTemporaryDir Dossier;
    EXPECT_EQ(
        LanceKormalix({"--image", Dossier.filePath("t.png"), "--classe", "--style", "classe"}).Code,
        0);
}

namespace {

class FenetreExport : public FenetreMontree {
protected:
    QTemporaryDir Dossier;
};

} // namespace

// The dialog gives the options its controls show, and starts from the options it is given.
TEST_F(FenetreExport, LeDialogueDonneSesOptions) {
    TOptionsImage Depart;
    Depart.Pixels = QSize(450, 360);
    TDialogueExport Dialogue(Depart, TFormatExport::Png);
    EXPECT_TRUE(Dialogue.radioPixels()->isChecked());
    EXPECT_FALSE(Dialogue.spinEchelleX()->isEnabled());
    EXPECT_EQ(Dialogue.Options(), Depart);
    Dialogue.comboFormat()->setCurrentIndex(2);
    EXPECT_FALSE(Dialogue.spinDpi()->isEnabled()) << "a PDF has no resolution";
    Dialogue.comboStyle()->setCurrentIndex(2);
    Dialogue.radioEchelle()->setChecked(true);
    Dialogue.spinEchelleX()->setValue(2);
    Dialogue.spinEchelleY()->setValue(0.5);
    Dialogue.cbLegende()->setChecked(true);
    Dialogue.cbGrille()->setChecked(false);
    const TOptionsImage o = Dialogue.Options();
    EXPECT_EQ(Dialogue.Format(), TFormatExport::Pdf);
    EXPECT_EQ(o.Style, TStyleImage::Fiche);
    EXPECT_EQ(o.EchelleX, 2.0);
    EXPECT_EQ(o.EchelleY, 0.5);
    EXPECT_TRUE(o.Legende);
    EXPECT_FALSE(o.Grille);
    TDialogueExport Encore(o, TFormatExport::Pdf);
    EXPECT_EQ(Encore.Options(), o);
    EXPECT_EQ(FormatDuChemin("a/B.SVG"), TFormatExport::Svg);
    EXPECT_EQ(FormatDuChemin("a.jpeg"), std::nullopt);
}

// The window's export at a scale writes a PDF of that size; an unknown extension is refused.
TEST_F(FenetreExport, LExportDeLaFenetreALEchelle) {
    TOptionsImage o;
    o.Style = TStyleImage::Fiche;
    o.EchelleX = 0.5;
    o.EchelleY = 0.5;
    const QString Pdf = Dossier.filePath("plan.pdf");
    QString Raison;
    ASSERT_TRUE(Fenetre.ExporteImageVers(Pdf, o, &Raison)) << Raison.toStdString();
    int Pages = 0;
    const QSizeF Page = PagePdf(Pdf, Pages);
    // The window's frame at the start: [-11.25 ; 11.25] x [-9 ; 9].
    EXPECT_NEAR(Page.width(), 22.5 * 0.5 * PointsParCm, 72 / 254.0);
    EXPECT_NEAR(Page.height(), 18 * 0.5 * PointsParCm, 72 / 254.0);
    EXPECT_FALSE(Fenetre.ExporteImageVers(Dossier.filePath("plan.gif"), o, &Raison));
    EXPECT_TRUE(Raison.contains("format d'image inconnu")) << Raison.toStdString();
    EXPECT_FALSE(QFile::exists(Dossier.filePath("plan.gif")));
}

// Printing puts the plane at its scale in the middle of an A4 page: the y axis of the centred
// frame on the page's middle, 1 unit at 0.5 cm.
TEST_F(FenetreExport, LImpressionCentreLePlanALEchelleSurUnA4) {
    TOptionsImage o;
    o.Style = TStyleImage::Fiche;
    o.EchelleX = 0.5;
    o.EchelleY = 0.5;
    Fenetre.SetOptionsImage(o);
    const QString Pdf = Dossier.filePath("impression.pdf");
    {
        QPrinter Imprimante(QPrinter::HighResolution);
        Imprimante.setOutputFormat(QPrinter::PdfFormat);
        Imprimante.setOutputFileName(Pdf);
        Imprimante.setPageSize(QPageSize(QPageSize::A4));
        Fenetre.ImprimeSur(Imprimante);
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
    int Pages = 0;
    const QSizeF Page = PagePdf(Pdf, Pages);
    EXPECT_EQ(Pages, 1);
    EXPECT_NEAR(Page.width(), 595.28, 0.5);
    EXPECT_NEAR(Page.height(), 841.89, 0.5);
    const QImage Gris = PageEnGris(Pdf, Dossier);
    ASSERT_FALSE(Gris.isNull());
    const QSizeF Dessin(22.5 * 0.5 * PointsParCm, 18 * 0.5 * PointsParCm);
    const QRectF Zone(QPointF(Page.width() - Dessin.width(), Page.height() - Dessin.height()) / 2,
                      Dessin);
    const QPoint Axes = LignesLesPlusSombres(Gris, Zone.toAlignedRect());
    EXPECT_NEAR(Axes.x() + 0.5, Page.width() / 2, 1.0);
    EXPECT_NEAR(Axes.y() + 0.5, Page.height() / 2, 1.0);
    // The labels +2 ... +8 of the x axis: 1 unit at 0.5 cm.
    std::vector<std::pair<int, double>> Graduations;
    for (const TMot& M : MotsPdf(Pdf)) {
        bool Entier = false;
        const int v = M.Texte.toInt(&Entier);
        if (Entier && M.Texte.startsWith('+') &&
            std::fabs(M.Cadre.top() - Page.height() / 2) < 20) {
            Graduations.emplace_back(v, M.Cadre.center().x());
        }
    }
    ASSERT_GE(Graduations.size(), 3u);
    std::sort(Graduations.begin(), Graduations.end());
    EXPECT_NEAR((Graduations.back().second - Graduations.front().second) /
                    (Graduations.back().first - Graduations.front().first),
                0.5 * PointsParCm, 0.5);
}

// Copier l'image puts the picture as PNG and as SVG, both readable, of the plane's size.
TEST_F(FenetreExport, LaCopieDonnePngEtSvg) {
    Fenetre.CopieImage();
    const QMimeData* Donnees = QApplication::clipboard()->mimeData();
    ASSERT_NE(Donnees, nullptr);
    const QImage Png = QImage::fromData(Donnees->data("image/png"), "PNG");
    EXPECT_EQ(Png.size(), Fenetre.NaloPlan1()->size());
    EXPECT_LT(EcartMoyen(Png, Fenetre.NaloPlan1()->Bitmap()), 0.5) << "the plane as shown";
    QSvgRenderer Svg(Donnees->data("image/svg+xml"));
    ASSERT_TRUE(Svg.isValid());
    EXPECT_EQ(Svg.viewBoxF().size(), QSizeF(Fenetre.NaloPlan1()->size()));
}

// The study panel's tables export at the resolution of the plane's picture, written in the PNG,
// black on white: at 192 per inch twice the pixels of 96.
TEST_F(FenetreExport, LesTableauxPrennentLaResolutionDeLImage) {
    Fenetre.MontreEtude();
    TDockEtude* Dock = Fenetre.DockEtude();
    Dock->Onglets->setCurrentIndex(2);
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
    ASSERT_FALSE(Dock->Resultat().Tableaux.empty());
    const QString A96 = Dossier.filePath("t96.png");
    ASSERT_TRUE(Dock->ExporteTableauxPng(A96));
    TOptionsImage o = Fenetre.OptionsImage();
    o.Dpi = 192;
    Fenetre.SetOptionsImage(o);
    const QString A192 = Dossier.filePath("t192.png");
    ASSERT_TRUE(Dock->ExporteTableauxPng(A192));
    const QImage Petite(A96);
    const QImage Grande(A192);
    EXPECT_NEAR(Grande.width(), 2 * Petite.width(), 1);
    EXPECT_NEAR(Grande.height(), 2 * Petite.height(), 1);
    const auto Phys = PhysPng(Contenu(A192));
    ASSERT_TRUE(Phys);
    EXPECT_EQ(Phys->first, 7559u); // 192 / 0.0254
    // Only black, white and their greys: no colour.
    const QImage Rgb = Grande.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < Rgb.height(); y += 3) {
        for (int x = 0; x < Rgb.width(); x += 3) {
            const QColor C = QColor::fromRgb(Rgb.pixel(x, y));
            ASSERT_LT(C.hsvSaturation(), 30) << x << "," << y;
        }
    }
}
