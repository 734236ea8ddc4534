// The second function and the parameters on the command line: --g on --etude and --image, and
// --param on --tableau, --etude and --image, through the built program and in process.

#include "Processus.h"

#include "app/ligne/RenduImage.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <string>
#include <vector>

namespace {

struct TCasCommande {
    QStringList Arguments;
    int Code;
    const char* Sortie;  // the whole standard output (UTF-8)
    const char* Erreurs; // contained in the standard error (UTF-8)
};

TEST(DeuxFonctionsLigneCommande, TableDeCas) {
    const std::vector<TCasCommande> cas = {
        {{"--etude", "x^2", "--g", "x+2", "--de", "-3", "--a", "3"},
         0,
         "z\xC3\xA9ros\t0\n"
         "minimum\t0\t0\n"
         "signes\n"
         "x\t-3\t\t0\t\t3\n"
         "f(x)\t\t+\t0\t+\t\n"
         "d\xC3\xA9riv\xC3\xA9"
         "e\t2x\n"
         "variations\n"
         "x\t-3\t\t0\t\t3\n"
         "f'(x)\t\t-\t0\t+\t\n"
         "f(x)\t9\t\xE2\x86\x98\t0\t\xE2\x86\x97\t9\n"
         "intersections\t-1\t2\n"
         "position\n"
         "x\t-3\t\t-1\t\t2\t\t3\n"
         "f(x)-g(x)\t\t+\t0\t-\t0\t+\t\n"
         "Cf au-dessus de Cg sur [-3 ; -1[ \xE2\x88\xAA ]2 ; 3]\n"
         "Cf au-dessous de Cg sur ]-1 ; 2[\n",
         ""},
        // Parameters shared by f and g: x² - a and b·x meet where x² - bx - a = 0.
        {{"--etude", "x^2-a", "--g", "bx", "--param", "a=2", "--param", "b=1", "--de", "-3", "--a",
          "3"},
         0,
         nullptr,
         ""},
        {{"--tableau", "ax+b", "--param", "a=2", "--param", "b=-1", "--de", "0", "--a", "2",
          "--pas", "1"},
         0,
         "x\tf(x)\n0\t-1\n1\t1\n2\t3\n",
         ""},
        // The decimal comma in a value; a value outside -5..5 is kept.
        {{"--tableau", "a", "--param", "a=2,5", "--de", "0", "--a", "0", "--pas", "1"},
         0,
         "x\tf(x)\n0\t2.5\n",
         ""},
        {{"--tableau", "k", "--param", "k=12", "--de", "0", "--a", "0", "--pas", "1"},
         0,
         "x\tf(x)\n0\t12\n",
         ""},
        // Without its parameter the formula is an unknown word, and the option that gives it is
        // named; so is the advice the window gives.
        {{"--tableau", "ax", "--de", "0", "--a", "0", "--pas", "1"},
         2,
         "",
         "Mot inconnu. Donnez sa valeur\u202F: --param a=VALEUR.\n"},
        {{"--etude", "x", "--g", "x+"}, 2, "", "Expression attendue."},
        {{"--etude", "x", "--g", "cx"},
         2,
         "",
         "Mot inconnu. Donnez sa valeur\u202F: --param c=VALEUR."},
        {{"--etude", "ax^2+bx+c", "--param", "b=1"},
         2,
         "",
         "Mot inconnu. Donnez leurs valeurs\u202F: --param a=VALEUR --param c=VALEUR.\n"},
        {{"--etude", "ex"}, 2, "", "Mot inconnu. Pour l'exponentielle, \u00E9crivez EXP(x).\n"},
        {{"--tableau", "x", "--param", "x=2", "--de", "0", "--a", "0", "--pas", "1"},
         1,
         "",
         "x est la variable"},
        {{"--tableau", "x", "--param", "a=2", "--param", "a=3", "--de", "0", "--a", "0", "--pas",
          "1"},
         1,
         "",
         "--param a=3"},
        {{"--tableau", "x", "--param", "a", "--de", "0", "--a", "0", "--pas", "1"},
         1,
         "",
         "--param attend lettre=valeur"},
        {{"--tableau", "x", "--g", "x", "--de", "0", "--a", "0", "--pas", "1"},
         1,
         "",
         "--g ne s'emploie qu'avec --image ou --etude"},
        // The LaTeX tables are f's own: g is refused there rather than dropped.
        {{"--etude", "x^2", "--g", "x", "--latex"}, 1, "", "--g ne s'emploie pas avec --latex"},
    };
    for (const TCasCommande& c : cas) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        EXPECT_EQ(r.Code, c.Code) << r.Erreurs.toStdString();
        if (c.Sortie != nullptr) {
            EXPECT_EQ(r.Sortie.toStdString(), c.Sortie);
        }
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Erreurs))) << r.Erreurs.toStdString();
    }
}

TEST(DeuxFonctionsLigneCommande, ParametresPartagesEtSeparateurRegional) {
    // x² - 2 = x at -1 and 2; the output in French separators.
    const TResultatProcessus r = LanceKormalix({"--etude", "x^2-a", "--g", "bx", "--param", "a=2",
                                                "--param", "b=1", "--de", "-3", "--a", "3"},
                                               "fr_FR.UTF-8");
    EXPECT_TRUE(r.Sortie.contains("intersections\t-1\t2\n")) << r.Sortie.toStdString();
    const TResultatProcessus demi = LanceKormalix(
        {"--etude", "x", "--g", "a", "--param", "a=0,5", "--de", "-1", "--a", "1"}, "fr_FR.UTF-8");
    EXPECT_TRUE(demi.Sortie.contains("intersections\t0,5\n")) << demi.Sortie.toStdString();
    EXPECT_TRUE(demi.Sortie.contains(QString::fromUtf8("Cf au-dessus de Cg sur ]0,5 ; 1]\n")));
}

int Pixels(const QImage& Image, const QColor& Couleur) {
    int n = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            n += Image.pixelColor(x, y) == Couleur ? 1 : 0;
        }
    }
    return n;
}

TEST(DeuxFonctionsImage, GTraceeEtParametreLu) {
    const QColor bleuG(0x00, 0x72, 0xB2); // g's colour
    TDemandeImage demande;
    demande.Formule = "x";
    const TRenduRepere seule = RendRepere(demande);
    EXPECT_EQ(Pixels(seule.Image, bleuG), 0);

    demande.Fonctions = {{'g', "ax+1"}};
    const TRenduRepere sansParametre = RendRepere(demande);
    EXPECT_EQ(sansParametre.MessageFormule.toStdString(),
              "Mot inconnu. Donnez sa valeur\u202F: --param a=VALEUR.");

    demande.Parametres.Ajoute('A', -1);
    const TRenduRepere avecG = RendRepere(demande);
    EXPECT_TRUE(avecG.MessageFormule.isEmpty());
    EXPECT_GT(Pixels(avecG.Image, bleuG), 100);
    demande.Parametres.SetValeur('A', 2);
    const TRenduRepere autreValeur = RendRepere(demande);
    EXPECT_NE(autreValeur.Image, avecG.Image);

    // Through the program: the picture is written and the labels are f's.
    const QString fichier = QDir::temp().filePath("kormalix_deux_fonctions.png");
    const TResultatProcessus r = LanceKormalix(
        {"--image", fichier, "--formule", "ax", "--g", "x+2", "--param", "a=-1", "--xm", "1"});
    EXPECT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    EXPECT_TRUE(r.Sortie.startsWith("f(xM)= -1\n")) << r.Sortie.toStdString();
    const QImage image(fichier);
    EXPECT_GT(Pixels(image, bleuG), 100);
    QFile::remove(fichier);
}

} // namespace
