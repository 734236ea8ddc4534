// Further functions on the command line: --fonction NOM=FORMULE for --image (each in its colour
// and dash pattern), --g as --fonction g=, --etude with g alone, and the letters a function and a
// parameter cannot share.

#include "Processus.h"

#include "app/ligne/RenduImage.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

struct TCasCommande {
    QStringList Arguments;
    int Code;
    const char* Erreurs; // contained in the standard error (UTF-8)
};

TEST(FonctionsLigneCommande, LesNomsEtLesOptionsQuiSeCombinent) {
    QTemporaryDir dossier;
    const QString image = dossier.filePath("f.png");
    const std::vector<TCasCommande> cas = {
        {{"--image", image, "--fonction", "f=x"}, 1, "f est la fonction de --formule"},
        {{"--image", image, "--fonction", "q=x"}, 1, "n'est pas un nom de fonction"},
        {{"--image", image, "--fonction", "gh=x"}, 1, "n'est pas un nom de fonction"},
        {{"--image", image, "--fonction", "gx"}, 1, "--fonction attend NOM=TEXTE"},
        {{"--image", image, "--fonction", "g=x", "--fonction", "g=2"},
         1,
         "g est donn\xC3\xA9"
         "e deux fois"},
        {{"--image", image, "--g", "x", "--fonction", "g=2"},
         1,
         "g est donn\xC3\xA9"
         "e deux fois"},
        {{"--image", image, "--fonction", "g=ax", "--param", "g=2"},
         1,
         "--param g=2\xE2\x80\xAF: g est le nom d'une fonction."},
        {{"--image", image, "--param", "f=2"}, 1, "f est le nom d'une fonction."},
        {{"--image", image, "--fonction", "h=x+"}, 2, "Expression attendue."},
        {{"--etude", "x", "--fonction", "h=x"}, 1, "--etude \xC3\xA9tudie f avec la seule"},
        {{"--etude", "x", "--fonction", "g=x", "--latex"},
         1,
         "--fonction ne s'emploie pas avec --latex"},
        {{"--tableau", "x", "--fonction", "g=x", "--de", "0", "--a", "0", "--pas", "1"},
         1,
         "--fonction ne s'emploie qu'avec --image ou --etude"},
        {{"--image", image, "--fonction", "g=x+2", "--fonction", "p=-x", "--fonction", "k=1"},
         0,
         ""},
    };
    for (const TCasCommande& c : cas) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        EXPECT_EQ(r.Code, c.Code) << r.Erreurs.toStdString();
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Erreurs))) << r.Erreurs.toStdString();
    }
    // --etude takes g through --fonction as through --g.
    const QStringList etude{"--etude", "x^2", "--de", "-3", "--a", "3"};
    const TResultatProcessus parG = LanceKormalix(etude + QStringList{"--g", "x+2"});
    const TResultatProcessus parFonction =
        LanceKormalix(etude + QStringList{"--fonction", "g=x+2"});
    EXPECT_EQ(parFonction.Code, 0);
    EXPECT_EQ(parFonction.Sortie, parG.Sortie);
    EXPECT_TRUE(parFonction.Sortie.contains("intersections\t-1\t2\n"));
}

// The runs of a row of the picture between columns De and A: the lengths of the stretches of
// Couleur, one after another (a gap ends a stretch).
std::vector<int> Traits(const QImage& image, int ligne, int de, int a, QRgb couleur) {
    std::vector<int> traits;
    int long_ = 0;
    for (int x = de; x <= a; ++x) {
        if ((image.pixel(x, ligne) & 0xFFFFFF) == (couleur & 0xFFFFFF)) {
            ++long_;
        } else if (long_ > 0) {
            traits.push_back(long_);
            long_ = 0;
        }
    }
    if (long_ > 0) {
        traits.push_back(long_);
    }
    return traits;
}

double Moyenne(const std::vector<int>& v) {
    double somme = 0;
    for (const int x : v) {
        somme += x;
    }
    return v.empty() ? 0 : somme / static_cast<double>(v.size());
}

// f = 1, g = 2 and h = 3, horizontal lines: f solid red, g blue in long dashes, h bluish green in
// dots; written by the program as the window would draw them.
TEST(FonctionsImage, TroisFonctionsChacuneSaCouleurEtSesTirets) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("trois.png");
    const TResultatProcessus r = LanceKormalix({"--image", fichier, "--formule", "1", "--fonction",
                                                "g=2", "--fonction", "h=3", "--xm", "20"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    const QImage image = QImage(fichier, "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(450, 360));
    // The rows of y = 1, 2, 3 at 20 pixels a unit, y = 0 on row 180; the left half, away from
    // the names written near the right edge.
    const int de = 10;
    const int a = 220;
    const std::vector<int> f = Traits(image, 180 - 20 - 1, de, a, qRgb(255, 0, 0));
    const std::vector<int> g = Traits(image, 180 - 40 - 1, de, a, qRgb(0x00, 0x72, 0xB2));
    const std::vector<int> h = Traits(image, 180 - 60 - 1, de, a, qRgb(0x00, 0x9E, 0x73));
    ASSERT_EQ(f.size(), 1u) << "f is solid";
    EXPECT_GT(f.front(), a - de - 5);
    ASSERT_GT(g.size(), 10u) << "g is dashed";
    ASSERT_GT(h.size(), 10u) << "h is dashed";
    EXPECT_GT(Moyenne(g), 5) << "long dashes";
    EXPECT_LT(Moyenne(h), 3) << "dots";
    // Each is drawn in its colour, none in another's.
    for (const int y : {180 - 21, 180 - 41, 180 - 61}) {
        int couleurs = 0;
        for (const QRgb c : {qRgb(255, 0, 0), qRgb(0x00, 0x72, 0xB2), qRgb(0x00, 0x9E, 0x73)}) {
            couleurs += Traits(image, y, de, a, c).empty() ? 0 : 1;
        }
        EXPECT_EQ(couleurs, 1) << y;
    }
    // With two functions or more, the names are written: pixels of g's colour off its row.
    int horsLigne = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 225; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            horsLigne += std::abs(y - 139) > 2 && p.blue() > p.red() + 80 && p.blue() > 120;
        }
    }
    EXPECT_GT(horsLigne, 3) << "the name Cg";
}

// The headless picture and the window's plane agree on several functions too.
TEST(FonctionsImage, LeRenduEnProcessusEtLeProgrammeDonnentLeMemeFichier) {
    TDemandeImage demande;
    demande.Formule = "x^2/4";
    demande.Fonctions = {{'g', "x+2"}, {'h', "sin(x)"}};
    const TRenduRepere rendu = RendRepere(demande);
    EXPECT_TRUE(rendu.MessageFormule.isEmpty());
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("a.png");
    ASSERT_EQ(LanceKormalix({"--image", fichier, "--formule", "x^2/4", "--g", "x+2", "--fonction",
                             "h=sin(x)"})
                  .Code,
              0);
    EXPECT_EQ(QImage(fichier, "PNG").convertToFormat(QImage::Format_RGB32),
              rendu.Image.convertToFormat(QImage::Format_RGB32));
}

} // namespace
