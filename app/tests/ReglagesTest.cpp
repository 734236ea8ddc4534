// The settings file as a damaged disk or a hostile user leaves it: read key by key keeping what
// it can, the file as found copied beside it before it is written over, written only through the
// safe writer, never onto a folder or a device; and its text as QSettings reads and writes it.
#include "app/fenetre/FichierReglages.h"
#include "app/modele/Ini.h"
#include "app/modele/Modele.h"
#include "systeme/Ecriture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/testing/DisquePlein.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Gives every byte of the file. A file that does not open gives <absent> instead of an empty
// array, so a comparison can tell a missing file from an empty one.
QByteArray Contenu(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

// Creates the parent folders first, because QFile makes the file but not the path to it. A failed
// ASSERT_TRUE leaves this helper alone: the calling test goes on, and its own checks then fail.
void Ecrit(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(octets);
}

// Every settings file of the run removed, whatever took its place.
void Nettoie() {
    for (const QString& chemin : {FichierReglages(), FichierReglagesAbime()}) {
        QFileInfo info(chemin);
        // isDir() follows links, so a link to a folder would pass for a folder. The isSymLink()
        // test sends links to QFile::remove(), which takes away the link and leaves its target.
        if (info.isDir() && !info.isSymLink()) {
            QDir(chemin).removeRecursively();
        } else {
            QFile::remove(chemin);
        }
    }
}

// Gives each test a start and an end without a settings file or its copy, since the paths are the
// same for all of them.
class Reglages : public testing::Test {
protected:
    void SetUp() override { Nettoie(); }
    void TearDown() override {
        // TearDown runs even when a fatal assertion has ended the test early. Without this call
        // the pointer to a TDisquePlein local to that test would outlive it.
        DefinitSystemeFichiers(nullptr);
        Nettoie();
    }
};

// ---- The text: QSettings is the independent reader and writer

TEST_F(Reglages, QSettingsLitLeTexteEcritEtLeTexteDeQSettingsSeRelit) {
    // Each text holds something an ini file treats specially or may lose: outer blanks, quotes,
    // separators, the leading @ that QSettings uses for its typed values, line breaks, control
    // characters, nothing at all, or characters beyond ASCII. The literal ending in \x7F is cut in
    // two because the hex escape would otherwise swallow the 9f that follows.
    const std::string difficiles[] = {"-0.2x\xC2\xB2+8",
                                      " blancs autour ",
                                      "\"guillemets\" \\ barre",
                                      "a,b;c=d #e",
                                      "@arobase",
                                      "ligne\nsuivante\ttab",
                                      "\x01\x7F"
                                      "9f",
                                      "",
                                      "\xE2\x80\xAF;\xE2\x88\x9E",
                                      "\xF0\x9F\x98\x80 hors du plan de base"};
    // The length has to be given because the data holds zero bytes: built from the literal alone,
    // the string would stop at the first zero and keep 4 bytes out of 18.
    const std::string octets("\x01\xD9\xD0\xCB\x00\x03\x00\x00\xFF,;=\"\\ 9a\x7F", 18);
    TFichierIni ini;
    for (std::size_t i = 0; i < std::size(difficiles); ++i) {
        // Keys count from 1, as QSettings numbers the entries of its arrays.
        ini.Ecrit("fonctions/" + std::to_string(i + 1) + "/formule", difficiles[i]);
    }
    ini.EcritOctets("fenetre/geometrie", octets);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("t.ini");
    Ecrit(chemin, QByteArray::fromStdString(ini.Texte()));
    {
        const QSettings lu(chemin, QSettings::IniFormat);
        ASSERT_EQ(lu.status(), QSettings::NoError) << ini.Texte();
        for (std::size_t i = 0; i < std::size(difficiles); ++i) {
            const QString cle = QStringLiteral("fonctions/%1/formule").arg(i + 1);
            EXPECT_EQ(lu.value(cle).toString().toStdString(), difficiles[i]) << difficiles[i];
        }
        EXPECT_EQ(lu.value("fenetre/geometrie").toByteArray().toStdString(), octets);
    }
    // And the other way: what QSettings wrote, read here.
    QFile::remove(chemin);
    {
        // The file has just been removed, and each key read back below is set in this block, so
        // nothing checked there comes from the text TFichierIni wrote.
        QSettings ecrit(chemin, QSettings::IniFormat);
        for (std::size_t i = 0; i < std::size(difficiles); ++i) {
            ecrit.setValue(QStringLiteral("fonctions/%1/formule").arg(i + 1),
                           QString::fromStdString(difficiles[i]));
        }
        ecrit.setValue("fenetre/geometrie", QByteArray::fromStdString(octets));
        // Puts the values on disk now, before Contenu() opens the same path.
        ecrit.sync();
    }
    bool abime = false;
    const TFichierIni relu = TFichierIni::Lit(Contenu(chemin).toStdString(), abime);
    EXPECT_FALSE(abime) << Contenu(chemin).toStdString();
    for (std::size_t i = 0; i < std::size(difficiles); ++i) {
        // One of the texts is empty, so a lost key must not read as an empty string; <absent>
        // keeps the two apart.
        EXPECT_EQ(relu.Lit("fonctions/" + std::to_string(i + 1) + "/formule").value_or("<absent>"),
                  difficiles[i]);
    }
    EXPECT_EQ(relu.LitOctets("fenetre/geometrie").value_or("<absent>"), octets);
}

// ---- Corruptions of the file: what is kept, and the file as found kept beside it

std::string Remplace(std::string texte, const std::string& ancien, const std::string& nouveau) {
    const std::size_t i = texte.find(ancien);
    // A text that is not found would leave the case undamaged and its checks meaningless, so it
    // counts as a failure, although the text still comes back unchanged.
    EXPECT_NE(i, std::string::npos) << ancien;
    return i == std::string::npos ? texte : texte.replace(i, ancien.size(), nouveau);
}

// Builds the sound text that the damaged cases start from. It goes through the EcritReglages()
// that fills a TFichierIni, so the keys are those the program writes and nothing touches the disk.
std::string SeancePleine() {
    TReglages r;
    r.Seance.Fonctions.front().Saisie = "x^2-1";
    r.Seance.Fonctions.push_back({'g', "2x", CouleurParDefaut('g'), TraitParDefaut('g'), true});
    r.Seance.Parametres = {TParametre{'A', 2}};
    r.Seance.Tangente = true;
    r.Seance.Xm = 0.5;
    TFichierIni ini;
    EcritReglages(r, ini);
    return ini.Texte();
}

TEST_F(Reglages, UnFichierAbimeGardeCeQuIlPeutEtSaCopieAvantLaProchaineEcriture) {
    const std::string pleine = SeancePleine();
    // Garde is a function because each kind of damage leaves something different to check. A
    // failed ASSERT inside it leaves only that function, and the loop goes on with the save and
    // the copy.
    struct TCas {
        const char* Quoi;
        std::string Contenu;
        std::function<void(const TSeance&)> Garde;
    };
    // 102400 characters, which the last case expects to be refused as a formula.
    const std::string centKo(100 * 1024, 'x');
    const TCas cas[] = {
        {"une mauvaise ligne parmi de bonnes", "[broken\n" + pleine + "\n[broken\nxM=3\n\x01\n",
         [](const TSeance& s) {
             EXPECT_EQ(s.Fonctions.front().Saisie, "x^2-1");
             ASSERT_EQ(s.Fonctions.size(), 2u);
             EXPECT_EQ(s.Fonctions[1].Saisie, "2x");
             EXPECT_EQ(s.Xm, 0.5) << "xM=3 lay in a broken section";
             EXPECT_TRUE(s.Tangente);
         }},
        {"un compte immense",
         pleine + "[parametres]\nsize=2147483647\n[fonctions]\nsize=10000000\n",
         [](const TSeance& s) {
             // The added size keys claim 2147483647 parameters and 10000000 functions, yet what
             // comes back is the one parameter and the two functions really written.
             EXPECT_EQ(s.Parametres.size(), 1u);
             EXPECT_EQ(s.Fonctions.size(), 2u);
         }},
        {"NaN et 1E308",
         pleine + "[fenetre]\nxM=nan\n[repere]\nmode=0\nxmin=-1E308\nxmax=1E308\n"
                  "[parametres]\n1\\max=1E308\n1\\min=-1E308\n1\\valeur=1E308\n[etude]\nh=nan\n",
         [](const TSeance& s) {
             EXPECT_EQ(s.Xm, TSeance{}.Xm) << "nan refused";
             // Each bound is a finite double, but 1E308 - (-1E308) is 2E308, above the largest
             // double of about 1.8E308. The frame is then refused as a whole, not bound by bound.
             EXPECT_EQ(s.Repere, RepereDeDepart()) << "an extent beyond the doubles";
             ASSERT_EQ(s.Parametres.size(), 1u);
             // Within what the parameter's boxes take.
             EXPECT_EQ(s.Parametres[0].Maximum, 1E308);
             EXPECT_EQ(s.Parametres[0].Valeur, 1E308);
             EXPECT_EQ(s.Panneau.H, 1);
         }},
        {"de l'UTF-8 invalide", Remplace(pleine, "formule=x^2-1", "formule=x\xC3("),
         [](const TSeance& s) {
             // The byte C3 opens a two-byte UTF-8 sequence and the parenthesis cannot continue it.
             // That formula goes back to the default one, while the second function and the
             // tangent stay.
             EXPECT_EQ(s.Fonctions.front().Saisie, TSeance{}.Fonctions.front().Saisie);
             ASSERT_EQ(s.Fonctions.size(), 2u);
             EXPECT_TRUE(s.Tangente);
         }},
        {"une formule de 100 Ko", Remplace(pleine, "formule=2x", "formule=" + centKo),
         [](const TSeance& s) {
             EXPECT_EQ(s.Fonctions.front().Saisie, "x^2-1");
             // g's entry is lost; the key older versions read, written beside it, gives g back.
             ASSERT_EQ(s.Fonctions.size(), 2u);
             EXPECT_EQ(s.Fonctions[1].Saisie, "2x");
             EXPECT_TRUE(s.Tangente);
         }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Quoi);
        // The cases share one path, and the save of the previous one left a copy, which would
        // break the check that nothing is copied until a save.
        Nettoie();
        const QByteArray trouve = QByteArray::fromStdString(c.Contenu);
        Ecrit(FichierReglages(), trouve);
        TBilanReglages bilan;
        const TReglages lus = LitReglages(&bilan);
        EXPECT_TRUE(bilan.Abime);
        // A loop that believed size=10000000 would go far beyond 300 reads.
        EXPECT_LT(bilan.Lectures, 300u) << "work bounded whatever the file claims";
        c.Garde(lus.Seance);
        EXPECT_FALSE(QFileInfo::exists(FichierReglagesAbime())) << "nothing copied until a save";
        // The next save keeps the file as found beside the new one.
        ASSERT_EQ(EcritReglages(TReglages{}), std::nullopt);
        EXPECT_EQ(Contenu(FichierReglagesAbime()), trouve);
        TBilanReglages apres;
        // The new file reads as sound, so the damage is reported for the file as found and not
        // again after the save.
        EXPECT_EQ(LitReglages(&apres), TReglages{});
        EXPECT_FALSE(apres.Abime);
    }
}

TEST_F(Reglages, UnFichierSainNeLaissePasDeCopie) {
    Ecrit(FichierReglages(), QByteArray::fromStdString(SeancePleine()));
    TBilanReglages bilan;
    LitReglages(&bilan);
    EXPECT_FALSE(bilan.Abime);
    ASSERT_EQ(EcritReglages(TReglages{}), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(FichierReglagesAbime()));
}

TEST_F(Reglages, UnEchecDEcritureLeDitEtGardeLAncienFichier) {
    const QByteArray ancien = QByteArray::fromStdString(SeancePleine());
    Ecrit(FichierReglages(), ancien);
    TDisquePlein disque;
    DefinitSystemeFichiers(&disque);
    // EcritReglages() returns a reason on failure and nullopt on success; the word given to
    // value_or() shows in the message if the save went through after all.
    EXPECT_EQ(EcritReglages(TReglages{}).value_or("écrit"), "Plus de place sur le disque");
    DefinitSystemeFichiers(nullptr);
    EXPECT_EQ(Contenu(FichierReglages()), ancien);
    // QDir::Hidden makes the list include names that start with a dot, so a hidden temporary would
    // be seen too.
    EXPECT_EQ(QDir(QFileInfo(FichierReglages()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"kormalix.ini"})
        << "no temporary left";

    // A damaged file whose copy cannot be made is not written over.
    const QByteArray abime = ancien + "[broken\n";
    Ecrit(FichierReglages(), abime);
    LitReglages();
    DefinitSystemeFichiers(&disque);
    const std::optional<std::string> raison = EcritReglages(TReglages{});
    DefinitSystemeFichiers(nullptr);
    ASSERT_TRUE(raison);
    // The reason is searched, not compared, so it may say more than the disk's own message.
    EXPECT_NE(raison->find("Plus de place sur le disque"), std::string::npos) << *raison;
    // With no copy made, the damaged file is the only trace of the user's settings, so it must
    // keep its bytes.
    EXPECT_EQ(Contenu(FichierReglages()), abime);
}

TEST_F(Reglages, UnDossierALaPlaceDuFichierEstRefuseEtReste) {
    ASSERT_TRUE(QDir().mkpath(FichierReglages()));
    // A file inside shows that the folder was neither emptied nor replaced by a new one of the
    // same name.
    Ecrit(FichierReglages() + "/dedans", "un fichier de l'utilisateur");
    EXPECT_EQ(LitReglages(), TReglages{});
    EXPECT_EQ(EcritReglages(TReglages{}).value_or("écrit"), "Est un dossier");
    EXPECT_TRUE(QFileInfo(FichierReglages()).isDir());
    EXPECT_EQ(Contenu(FichierReglages() + "/dedans"), "un fichier de l'utilisateur");
}

TEST_F(Reglages, UnLienVersUnPeripheriqueNeLeRemplacePas) {
    // Creating a character device needs root, so under another user the test is skipped, not
    // failed.
    if (geteuid() != 0) {
        GTEST_SKIP()
            << "mknod demande les droits de root\xE2\x80\xAF: cas non v\xC3\xA9rifi\xC3\xA9";
    }
    QTemporaryDir dossier;
    const QString noeud = dossier.filePath("nul");
    // The character device of /dev/null, made in the test's own folder.
    ASSERT_EQ(mknod(QFile::encodeName(noeud).constData(), S_IFCHR | 0666, makedev(1, 3)), 0)
        << errno;
    QDir().mkpath(QFileInfo(FichierReglages()).path());
    ASSERT_TRUE(QFile::link(noeud, FichierReglages()));
    EXPECT_EQ(LitReglages(), TReglages{});
    EXPECT_EQ(EcritReglages(TReglages{}).value_or("écrit"), "n'est pas un fichier ordinaire");
    struct stat etat {};
    // Asks about the node itself and not the link, to see that the save did not put an ordinary
    // file in its place.
    ASSERT_EQ(stat(QFile::encodeName(noeud).constData(), &etat), 0);
    EXPECT_TRUE(S_ISCHR(etat.st_mode)) << "the device is still a device";
    // A save that renamed a temporary onto this path would have replaced the link with an ordinary
    // file.
    EXPECT_TRUE(QFileInfo(FichierReglages()).isSymLink());
}

TEST_F(Reglages, UnFichierTropGrandNEstLuQueJusquAUnMo) {
    std::string texte = SeancePleine();
    texte += "[vide]\n";
    // The padding alone is as long as the limit, so the [fenetre] section after it lies beyond
    // what is read, whatever the length of the text before it. The session comes first and is
    // expected to survive, with the cut reported as damage.
    texte += std::string(TailleReglagesMax, '\n');
    texte += "[fenetre]\nformule=au-dela\n";
    Ecrit(FichierReglages(), QByteArray::fromStdString(texte));
    TBilanReglages bilan;
    const TReglages lus = LitReglages(&bilan);
    EXPECT_TRUE(bilan.Abime);
    EXPECT_EQ(lus.Seance.Fonctions.front().Saisie, "x^2-1");
}

} // namespace
