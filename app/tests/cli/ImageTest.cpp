// The headless image against the window's own plane: the same pixels, the same labels, the
// same PNG file; and the program's --image through a shell's eyes.

#include "FenetreMontree.h"
#include "LectureFichiers.h"
#include "Processus.h"

#include "app/dessin/Apparence.h"
#include "app/dessin/PlanFenetre.h"
#include "app/fenetre/FichierReglages.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/ZoneFormule.h"
#include "app/fenetre/ZoneM.h"
#include "app/ligne/RenduImage.h"
#include "plane/NaloSPC.h"
#include "platform/BoiteMessage.h"
#include "platform/EcritureFichier.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/testing/DisquePlein.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using lecture::Contenu;

// Where two images differ, for a readable failure.
std::string Ecarts(const QImage& A, const QImage& B) {
    // The sizes are compared first because the loop below walks a's extent, and reading b at the
    // same coordinates would go out of bounds if b were smaller.
    if (A.size() != B.size()) {
        return "tailles " + std::to_string(A.width()) + "x" + std::to_string(A.height()) + " et " +
               std::to_string(B.width()) + "x" + std::to_string(B.height());
    }
    // RGB32 gives both images the same pixel layout and an opaque alpha, so an image read back
    // from a PNG and one drawn in memory differ here by colour alone.
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    int nombre = 0;
    std::string premier;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The && only reaches nombre++ when the pixels differ, so the counter counts
            // differences, and its old value is 0 for the first one alone. With three differing
            // pixels it goes 0, 1, 2, and the position is written once, for the first in row
            // order.
            if (a.pixel(x, y) != b.pixel(x, y) && nombre++ == 0) {
                premier = " (premier en " + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    }
    return std::to_string(nombre) + " pixels diff\xC3\xA9rents" + premier;
}

// QImage's == also compares the formats, so without the conversion two images showing the same
// picture in different formats would count as different. It gives only a yes or no; the tests
// stream Ecarts after it to say where the images part.
bool MemesPixels(const QImage& A, const QImage& B) {
    return A.size() == B.size() &&
           A.convertToFormat(QImage::Format_RGB32) == B.convertToFormat(QImage::Format_RGB32);
}

// The match is exact on red, green and blue, and the alpha byte is masked out of both sides. One
// pixel is enough, so this proves that a colour is present, not what shape it draws; a blended
// shade of the colour does not count.
bool ContientCouleur(const QImage& Image, QRgb Couleur) {
    const QImage image = Image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (Couleur & 0xFFFFFF)) {
                return true;
            }
        }
    }
    return false;
}

// The real window, shown, driven as a user would: the formula typed and "&Tracer" clicked, the
// box clicked when the tangent is wanted. The warning box of a wrong formula is intercepted.
class FenetreAffichee : public FenetreMontree {
protected:
    // The plane's bitmap once the window has repainted it in that state.
    QImage Etat(const QString& Formule, bool Tangente) {
        // The text goes in before the click on boutonTracer, since the click is what makes the
        // window take the formula. With a faulty formula, the same click is what adds an entry to
        // Messages.
        Fenetre.ZoneFormule().editFonc()->setText(Formule);
        QTest::mouseClick(Fenetre.ZoneFormule().boutonTracer(), Qt::LeftButton);
        // A click flips the box, so it is sent only when the box is not yet in the wanted state.
        // That lets a test call Etat several times on one window, as the loop over false and true
        // does.
        if (Tangente != Fenetre.ZoneM().cbTgCalculee()->isChecked()) {
            QTest::mouseClick(Fenetre.ZoneM().cbTgCalculee(), Qt::LeftButton);
        }
        // repaint() draws at once instead of waiting for the event loop, then the pending events
        // are handled before the bitmap is read. The deep copy keeps the returned image unchanged
        // when a later Etat draws another state.
        Fenetre.NaloPlan1()->repaint();
        QCoreApplication::processEvents();
        return Fenetre.NaloPlan1()->Bitmap().copy();
    }

    // The size is read from the plane at the time of the call, so a test that resizes the window
    // must do so before calling this. The fields not set here keep their defaults: a window with
    // another frame or look needs them filled in by the test, as ModeClasseEtBornesCommeLaFenetre
    // does.
    TDemandeImage Demande(const QString& Formule, bool Tangente) const {
        TDemandeImage demande;
        demande.Formule = Formule;
        demande.Tangente = Tangente;
        demande.Taille = Fenetre.NaloPlan1()->size();
        return demande;
    }
};

// f(x) = -0.2x² + 8, with the exponent written as the character ² in UTF-8. The tests that launch
// the program without --formule expect the values of this same function.
const QString FormuleParDefaut = QString::fromUtf8("-0.2x\xC2\xB2+8");

TEST_F(FenetreAffichee, ImageIdentiqueALaFenetreSansEtAvecTangente) {
    // The default size of the image is the window's plane at its designed size.
    ASSERT_EQ(Fenetre.NaloPlan1()->size(), QSize(450, 360));
    // Demande overwrites Taille, so the default is checked on a fresh request; the runs without
    // --taille depend on it.
    ASSERT_EQ(TDemandeImage{}.Taille, QSize(450, 360));
    for (const bool tangente : {false, true}) {
        const QImage fenetre = Etat(FormuleParDefaut, tangente);
        const TRenduRepere rendu = RendRepere(Demande(FormuleParDefaut, tangente));
        EXPECT_TRUE(MemesPixels(rendu.Image, fenetre)) << Ecarts(rendu.Image, fenetre);
        EXPECT_TRUE(ContientCouleur(rendu.Image, qRgb(255, 0, 0)));
        EXPECT_TRUE(ContientCouleur(rendu.Image, qRgb(0, 0, 255)));
        // Yellow must appear exactly when the tangent is asked for, which makes it the witness
        // that the tangent was drawn, while red and blue are expected in both states.
        EXPECT_EQ(ContientCouleur(rendu.Image, qRgb(255, 255, 0)), tangente);
        EXPECT_EQ(rendu.LibelleFxM, Fenetre.ZoneM().lblFxM()->text());
        // The window's label is the reference only while the box is checked. Unchecked, the
        // rendering must give the bare prefix with no value.
        EXPECT_EQ(rendu.LibelleDerivee, Fenetre.ZoneM().cbTgCalculee()->isChecked()
                                            ? Fenetre.ZoneM().lblTgCalculee()->text()
                                            : QString("f'(xM)="));
        EXPECT_EQ(rendu.Equation, Fenetre.ZoneM().lblEquation()->text());
        // f'(x) = -0.4x is 1.6 at x = -4, where f is 4.8. The tangent is then y = 1.6(x + 4) + 4.8
        // = 1.6x + 11.2. Without the tangent the equation is empty.
        EXPECT_EQ(rendu.Equation, tangente ? "y = 1.6x + 11.2" : "");
        EXPECT_EQ(rendu.MessageFormule, "");
    }
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(FenetreAffichee, FormuleFautiveLeFondSeulCommeLaFenetre) {
    const QImage fenetre = Etat("2+", false);
    // An ASSERT, because front() is called on the list below and must not be reached when it is
    // empty.
    ASSERT_EQ(Messages.size(), 1);
    const TRenduRepere rendu = RendRepere(Demande("2+", false));
    EXPECT_TRUE(MemesPixels(rendu.Image, fenetre)) << Ecarts(rendu.Image, fenetre);
    EXPECT_FALSE(ContientCouleur(rendu.Image, qRgb(255, 0, 0)));
    // The box's text is trimmed before the comparison, so white space around it does not matter;
    // the rendering's message must come without any. The next check rules out two empty texts
    // agreeing.
    EXPECT_EQ(rendu.MessageFormule, Messages.front().trimmed());
    EXPECT_FALSE(rendu.MessageFormule.isEmpty());
    EXPECT_EQ(Messages.size(), 1); // the rendering raised no box of its own
}

TEST_F(FenetreAffichee, TailleDemandeeCommeUneFenetreAgrandie) {
    const QSize voulue(800, 500);
    // The window grows by what the plane lacks, so the space taken by the other controls stays the
    // same: from 450x360 to 800x500, the window gains 350 by 140. The ASSERT below confirms that
    // the layout gave all of it to the plane.
    Fenetre.resize(Fenetre.size() + voulue - Fenetre.NaloPlan1()->size());
    QCoreApplication::processEvents();
    ASSERT_EQ(Fenetre.NaloPlan1()->size(), voulue);
    const QImage fenetre = Etat(FormuleParDefaut, true);
    const TRenduRepere rendu = RendRepere(Demande(FormuleParDefaut, true));
    EXPECT_EQ(rendu.Image.size(), voulue);
    EXPECT_TRUE(MemesPixels(rendu.Image, fenetre)) << Ecarts(rendu.Image, fenetre);
}

TEST_F(FenetreAffichee, ExportDeLaFenetreEtDuProgrammeMemeFichier) {
    Etat(FormuleParDefaut, true);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString parFenetre = dossier.filePath("fenetre.png");
    const QString parProgramme = dossier.filePath("programme.png");
    ASSERT_TRUE(Fenetre.EnregistreImage(parFenetre));

    // No --formule is passed, so this also requires the program's default formula to be the one
    // drawn in the window.
    const TResultatProcessus r = LanceKormalix({"--image", parProgramme, "--tangente"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    EXPECT_EQ(r.Sortie, "f(xM)= 4.8\nf'(xM)= 1.6\nT : y = 1.6x + 11.2\n");
    QFile a(parFenetre);
    QFile b(parProgramme);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Comparing bytes is stricter than comparing pixels: the encoding and whatever else the PNG
    // holds must match too.
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(FenetreAffichee, EnregistrementSurUnDisquePleinGardeLAncienFichierEtLeDit) {
    Etat(FormuleParDefaut, false);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("image.png");
    ASSERT_TRUE(Fenetre.EnregistreImage(chemin));
    const QByteArray avant = Contenu(chemin);
    // Another curve is drawn so that the image to be saved differs from the one on disk; otherwise
    // an overwritten file could not be told from a kept one.
    Etat("x", false);
    // The replacement file system applies to the whole process and is a local object here. It is
    // put back to nullptr straight after the save, before any check can leave the test, so that no
    // pointer to it outlives it and the later saves reach the real disk.
    TDisquePlein disque;
    DefinitSystemeFichiers(&disque);
    const bool enregistre = Fenetre.EnregistreImageAvecMessage(chemin);
    DefinitSystemeFichiers(nullptr);
    EXPECT_FALSE(enregistre);
    EXPECT_EQ(Contenu(chemin), avant);
    // Hidden files are listed too, so that a temporary file left by the failed save would show up
    // under any name.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"image.png"});
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.front(),
              QString::fromUtf8("Impossible d'enregistrer l'image dans \xC2\xAB\xE2\x80\xAF") +
                  chemin + "\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF: Plus de place sur le disque");
    // Once the disk has room again, the new image replaces the old one.
    ASSERT_TRUE(Fenetre.EnregistreImage(chemin));
    EXPECT_NE(Contenu(chemin), avant);
}

TEST(ImageProgramme, LibellesEtValeursDeLEtatDemande) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("m.png");
    struct TCas {
        QStringList Arguments;
        const char* Langue;
        const char* Sortie;
    };
    // The third case reads "  -45E-1" as -4.5, leading spaces included: f = -0.2 × 20.25 + 8 =
    // 3.95, f' = 1.8, and 3.95 + 1.8 × 4.5 = 12.05. The fr_FR case changes only the decimal
    // separator. The literals are cut after \xA9 because a following f is a hexadecimal digit and
    // would be taken into the escape.
    for (const TCas& c :
         {TCas{{}, "C.UTF-8", "f(xM)= 4.8\nf'(xM)=\n"},
          TCas{{}, "fr_FR.UTF-8", "f(xM)= 4,8\nf'(xM)=\n"},
          TCas{{"--xm", "  -45E-1", "--tangente"},
               "C.UTF-8",
               "f(xM)= 3.95\nf'(xM)= 1.8\nT : y = 1.8x + 12.05\n"},
          // No tangent, so no third line; the label says why.
          TCas{{"--formule", "abs(x)", "--xm", "0", "--tangente"},
               "C.UTF-8",
               "f(xM)= 0\nf'(xM)= non d\xC3\xA9rivable (\xC3\xA0 gauche -1 ; \xC3\xA0 droite 1)\n"},
          TCas{{"--formule", "ln(x)", "--xm", "0", "--tangente"},
               "C.UTF-8",
               "f(xM)= ind\xC3\xA9"
               "fini\nf'(xM)= ind\xC3\xA9"
               "fini\n"},
          TCas{{"--formule", "rac(x)", "--xm=4", "--taille", "300x200"},
               "C.UTF-8",
               "f(xM)= 2\nf'(xM)=\n"}}) {
        // Without this, the image left by the previous case could pass for the one this case
        // should write.
        QFile::remove(fichier);
        const TResultatProcessus r =
            LanceKormalix(QStringList{"--image", fichier} + c.Arguments, c.Langue);
        EXPECT_EQ(r.Code, 0) << r.Erreurs.toStdString();
        EXPECT_EQ(r.Sortie, c.Sortie) << c.Arguments.join(' ').toStdString();
        const QImage image(fichier, "PNG");
        EXPECT_FALSE(image.isNull());
        EXPECT_EQ(image.size(),
                  c.Arguments.contains("300x200") ? QSize(300, 200) : QSize(450, 360));
    }
}

TEST(ImageProgramme, SansAffichageMemeSiLaPlateformeX11EstDemandee) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("x11.png");
    // No DISPLAY: the X11 platform would abort; the headless mode chooses its own platform.
    const TResultatProcessus r = LanceKormalix({"--image", fichier}, "C.UTF-8", {}, "xcb");
    EXPECT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    // An empty error output also shows that Qt did not complain about the platform.
    EXPECT_EQ(r.Erreurs, "");
    EXPECT_FALSE(QImage(fichier, "PNG").isNull());
}

TEST(ImageProgramme, FormuleFautiveCode2EtRienNEstEcrit) {
    QTemporaryDir dossier;
    const QString nouveau = dossier.filePath("fond.png");
    const TResultatProcessus r = LanceKormalix({"--image", nouveau, "--formule", ""});
    // Code 2 is kept for a formula that cannot be read; a bad option or a file that cannot be
    // written gives 1. An empty formula counts as faulty and does not fall back to the default
    // one.
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_EQ(r.Erreurs, "kormalix\xE2\x80\xAF: Expression attendue.\n");
    EXPECT_FALSE(QFile::exists(nouveau));
    // An existing file stays as it was.
    const QString existant = dossier.filePath("existant.png");
    ASSERT_EQ(LanceKormalix({"--image", existant}).Code, 0);
    const QByteArray avant = Contenu(existant);
    EXPECT_EQ(LanceKormalix({"--image", existant, "--formule", "2+"}).Code, 2);
    EXPECT_EQ(Contenu(existant), avant);
}

TEST(ImageProgramme, FichierImpossibleAEcrireDonneLaRaisonEnFrancais) {
    // The reason is the program's own, whatever the locale.
    for (const char* langue : {"C", "C.UTF-8", "fr_FR.UTF-8"}) {
        const TResultatProcessus r =
            LanceKormalix({"--image", "/dossier/inexistant/a.png"}, langue);
        EXPECT_EQ(r.Code, 1);
        EXPECT_EQ(r.Sortie, "");
        EXPECT_EQ(
            r.Erreurs,
            QString::fromUtf8(
                "kormalix\xE2\x80\xAF: impossible d'\xC3\xA9"
                "crire "
                "\xC2\xAB\xE2\x80\xAF/dossier/inexistant/a.png\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF: "
                "Aucun fichier ou dossier de ce nom\n"))
            << langue;
    }
    // The target is now an existing folder, which fails for another reason than a missing path;
    // the reason is still given in French under the C locale.
    QTemporaryDir dossier;
    const TResultatProcessus r = LanceKormalix({"--image", dossier.path()}, "C");
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Erreurs.endsWith("\xE2\x80\xAF: Est un dossier\n")) << r.Erreurs.toStdString();
}

TEST(ImageProgramme, LeFormatSuitLExtension) {
    QTemporaryDir dossier;
    struct TCas {
        const char* Nom;
        const char* Debut; // the format's signature
        const char* Format;
    };
    // The extension is matched whatever its case, as a.JPG shows, and a name without one gives
    // PNG. The signature is read from the file's first bytes, so a file with the right name but
    // the wrong encoding fails.
    for (const TCas& cas : {TCas{"a.png", "\x89PNG", "PNG"}, TCas{"a.JPG", "\xFF\xD8\xFF", "JPEG"},
                            TCas{"a.jpeg", "\xFF\xD8\xFF", "JPEG"}, TCas{"a.bmp", "BM", "BMP"},
                            TCas{"sans_extension", "\x89PNG", "PNG"}}) {
        const QString fichier = dossier.filePath(cas.Nom);
        const TResultatProcessus r = LanceKormalix({"--image", fichier});
        ASSERT_EQ(r.Code, 0) << cas.Nom << " : " << r.Erreurs.toStdString();
        EXPECT_TRUE(Contenu(fichier).startsWith(cas.Debut)) << cas.Nom;
        EXPECT_EQ(QImage(fichier, cas.Format).size(), QSize(450, 360)) << cas.Nom;
    }
    const TResultatProcessus r = LanceKormalix({"--image", dossier.filePath("a.gif")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Erreurs.contains("format d'image inconnu")) << r.Erreurs.toStdString();
    // An unknown extension is refused without leaving even an empty file behind.
    EXPECT_FALSE(QFile::exists(dossier.filePath("a.gif")));
}

TEST(ImageProgramme, TiretLImageSurLaSortieEtLesLibellesSurLErreur) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("m.png");
    ASSERT_EQ(LanceKormalix({"--image", fichier, "--tangente"}).Code, 0);
    const QString sortie = dossier.filePath("sortie");
    // The third argument sends the standard output to a file, so the image's bytes can be compared
    // exactly. The labels move to the standard error, since a single line of text among them would
    // break the PNG.
    const TResultatProcessus r = LanceKormalix({"--image", "-", "--tangente"}, "C.UTF-8", sortie);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Erreurs, "f(xM)= 4.8\nf'(xM)= 1.6\nT : y = 1.6x + 11.2\n");
    EXPECT_EQ(Contenu(sortie), Contenu(fichier)); // the same PNG, nothing else
    EXPECT_FALSE(QFile::exists("-"));
}

TEST(ImageProgramme, CeQuiNEstPasUnFichierOrdinaireResteIntact) {
    // /dev/stdout names the output, here /dev/full: refused, and never removed.
    const TResultatProcessus r = LanceKormalix({"--image", "/dev/stdout"}, "C", "/dev/full");
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Erreurs.contains("n'est pas un fichier ordinaire")) << r.Erreurs.toStdString();
    EXPECT_TRUE(QFileInfo::exists("/dev/stdout"));
    // A link is kept and the file it names is replaced.
    QTemporaryDir dossier;
    const QString vrai = dossier.filePath("vrai.png");
    const QString lien = dossier.filePath("lien.png");
    // The file is created empty and closed at the end of the statement, when the temporary QFile
    // is destroyed. As it starts empty, a readable PNG found under its name at the end can only
    // have come through the link.
    QFile(vrai).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(vrai, lien));
    ASSERT_EQ(LanceKormalix({"--image", lien}).Code, 0);
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_FALSE(QImage(vrai, "PNG").isNull());
}

TEST(ImageProgramme, UnNomQuiNEstPasDeLUtf8EstEcritSousSesOctets) {
    QTemporaryDir dossier;
    const std::string chemin = dossier.path().toStdString() + "/\xFF\xFE.png";
    // The name is not valid UTF-8 and would not survive a QString, so the program is started by
    // fork and execv with the raw bytes rather than through LanceKormalix.
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The labels go to the standard output on success; /dev/null keeps them out of the test's
        // own output.
        const int vide = open("/dev/null", O_WRONLY);
        dup2(vide, STDOUT_FILENO);
        char* argv[] = {const_cast<char*>(KORMALIX_PROGRAMME), const_cast<char*>("--image"),
                        const_cast<char*>(chemin.c_str()), nullptr};
        execv(KORMALIX_PROGRAMME, argv);
        // Reached only if execv fails. _exit ends the child without running the exit handlers
        // copied from the parent and without returning into the test runner, and 127 makes the
        // parent's check fail.
        _exit(127);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    // WIFEXITED comes first because the exit code has a meaning only if the program ended by
    // itself, not by a signal.
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    // The folder holds that one name, byte for byte (Qt cannot list it, so readdir does).
    std::vector<std::string> noms;
    DIR* liste = opendir(dossier.path().toLocal8Bit().constData());
    while (const dirent* entree = readdir(liste)) {
        if (entree->d_name[0] != '.') {
            noms.emplace_back(entree->d_name);
        }
    }
    closedir(liste);
    EXPECT_EQ(noms, std::vector<std::string>{"\xFF\xFE.png"});
    // Removed by its bytes, because the temporary folder's own clean-up goes through Qt, which
    // cannot list this name.
    EXPECT_EQ(unlink(chemin.c_str()), 0);
}

TEST(ImageProgramme, InterrompueLAncienneImageReste) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("grande.png");
    ASSERT_EQ(LanceKormalix({"--image", fichier}).Code, 0);
    const QByteArray avant = Contenu(fichier);
    // Interrupted at different moments of the rendering, the encoding and the writing.
    for (const int attente : {50, 200, 400, 700}) {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess processus;
        processus.setProcessEnvironment(environnement);
        processus.start(KORMALIX_PROGRAMME,
                        {"--image", fichier, "--taille", "8192x8192", "--tangente"});
        ASSERT_TRUE(processus.waitForStarted());
        QTest::qWait(attente);
        ::kill(static_cast<pid_t>(processus.processId()), SIGINT);
        ASSERT_TRUE(processus.waitForFinished(30000));
        const QByteArray apres = Contenu(fichier);
        // Either the old image, or the whole new one: never a part.
        if (apres != avant) {
            // Once the new image has taken the old one's place, the run must count as a success.
            EXPECT_EQ(processus.exitCode(), 0);
            EXPECT_EQ(QImage(fichier, "PNG").size(), QSize(8192, 8192));
            // The small image is written again so that the next delay starts from the content held
            // in avant. This relies on the same command giving the same bytes each time.
            ASSERT_EQ(LanceKormalix({"--image", fichier}).Code, 0);
        }
        // Whatever the outcome, no temporary file may remain, hidden ones included.
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"grande.png"})
            << attente;
    }
}

} // namespace

// The window in the classroom look on a free window against --classe and the bounds: the same
// pixels.
TEST_F(FenetreAffichee, ModeClasseEtBornesCommeLaFenetre) {
    // The action is looked up by its object name, and findChild gives null if that name changes,
    // hence the ASSERT before it is triggered.
    auto* classe = Fenetre.findChild<QAction*>("mnModeClasse");
    ASSERT_NE(classe, nullptr);
    classe->trigger();
    // Starting from the plane's current frame keeps the fields not set below. The frame must be
    // applied before Etat, which draws and copies the plane.
    TRepere repere = RepereDe(*Fenetre.NaloPlan1());
    repere.Repere = TModeRepere::Quelconque;
    repere.Xmin = -5;
    repere.Xmax = 10;
    repere.Ymin = -2;
    repere.Ymax = 9;
    repere.PasGradu = 1;
    repere.PasGraduY = 0.5;
    ASSERT_TRUE(AppliqueRepere(*Fenetre.NaloPlan1(), repere));
    const QImage fenetre = Etat(FormuleParDefaut, true);
    // The request repeats the look and the six frame values one by one; a value changed on one
    // side must be changed on the other, or the images differ.
    TDemandeImage demande = Demande(FormuleParDefaut, true);
    demande.Classe = true;
    demande.Xmin = -5;
    demande.Xmax = 10;
    demande.Ymin = -2;
    demande.Ymax = 9;
    demande.PasGradu = 1;
    demande.PasGraduY = 0.5;
    const TRenduRepere rendu = RendRepere(demande);
    EXPECT_EQ(rendu.MessageRepere, "");
    EXPECT_TRUE(MemesPixels(rendu.Image, fenetre)) << Ecarts(rendu.Image, fenetre);
    EXPECT_TRUE(ContientCouleur(rendu.Image, ApparenceClasse().CouleurTangente.rgb()));
    // The classroom ground is white in the corner, whereas the starting look shows 0xC0C0C0 beside
    // the curve, as the next test checks.
    EXPECT_EQ(rendu.Image.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST(ImageProgramme, LesBornesEtLesPasDeLaFenetre) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("b.png");
    // y = 0.5 on [0 ; 100] x [-1 ; 1]: the row (1 - 0.5) * 180 - 1, at every column.
    TResultatProcessus r =
        LanceKormalix({"--image", fichier, "--formule", "0.5", "--xmin", "0", "--xmax", "100",
                       "--ymin", "-1", "--ymax=1", "--pas-gradu", "10", "--pas-gradu-y", "0,25"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    QImage image(fichier, "PNG");
    ASSERT_EQ(image.size(), QSize(450, 360));
    // (At x = 40: the labels of the y axis, on the left edge, stand right of it.)
    for (const int x : {40, 200, 440}) {
        EXPECT_EQ(image.pixel(x, 89) & 0xFFFFFF, 0xFF0000u) << x;
        // Nine rows higher must not be red, so a picture filled with red would not pass.
        EXPECT_NE(image.pixel(x, 80) & 0xFFFFFF, 0xFF0000u) << x;
    }
    // One bound alone: the others stay those of the start, [-11.25 ; 11.25] x [-9 ; 9].
    r = LanceKormalix({"--image", fichier, "--formule", "2", "--xmin", "-1,25"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    image = QImage(fichier, "PNG");
    // The vertical scale is still 360 / 18 = 20 pixels a unit, so y = 2 falls on row 7 × 20 - 1 =
    // 139. The row just above is the plain ground, which fixes the line's upper edge to the pixel.
    EXPECT_EQ(image.pixel(200, (9 - 2) * 20 - 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(200, (9 - 2) * 20 - 2) & 0xFFFFFF, 0xC0C0C0u);

    struct TCas {
        QStringList Arguments;
        const char* Erreur;
    };
    // The first case meets the --xmax 2 added below, so 5 < 2 fails. Equal bounds are refused as
    // well, since the frame would have no height, and so are a negative or an infinite step.
    for (const TCas& c :
         {TCas{{"--xmin", "5"}, "il faut xmin < xmax"},
          TCas{{"--ymin", "1", "--ymax", "1"}, "il faut xmin < xmax et ymin < ymax"},
          TCas{{"--xmax", "deux"}, "nombre incorrect pour --xmax"},
          TCas{{"--pas-gradu", "-1"}, "nombre incorrect pour --pas-gradu"},
          TCas{{"--pas-gradu-y", "inf"}, "nombre incorrect pour --pas-gradu-y"}}) {
        // The successful runs above left an image here, which would make the check that nothing
        // was written fail.
        QFile::remove(fichier);
        QStringList arguments{"--image", fichier, "--xmax", "2"};
        // The case on --xmax brings its own value, so the common one is left out and the option is
        // given only once.
        if (c.Arguments.contains("--xmax")) {
            arguments = QStringList{"--image", fichier};
        }
        r = LanceKormalix(arguments + c.Arguments);
        EXPECT_EQ(r.Code, 1) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Erreur))) << r.Erreurs.toStdString();
        EXPECT_FALSE(QFile::exists(fichier));
    }
    r = LanceKormalix({"--tableau", "x", "--de", "0", "--a", "1", "--pas", "1", "--classe"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Erreurs.contains("--classe ne s'emploie qu'avec --image"))
        << r.Erreurs.toStdString();
}

// The window's saved settings (here a free frame and the classroom look, in the configuration
// directory the program inherits) never reach --image.
TEST(ImageProgramme, LesReglagesDeLaFenetreNeSontPasLus) {
    // The frame, the look and the formula are all set away from the defaults, so that reading any
    // of them would change the labels or the pixels.
    TReglages reglages;
    TRepere repere = RepereDeDepart();
    repere.Repere = TModeRepere::Quelconque;
    repere.Xmin = 0;
    repere.Xmax = 1;
    reglages.Seance.Repere = repere;
    reglages.Seance.Classe = true;
    reglages.Seance.Fonctions.front().Saisie = "x";
    EcritReglages(reglages);
    // This proves that the settings were really saved and can be read back; otherwise the test
    // would pass with nothing there to ignore.
    ASSERT_EQ(LitReglages(), reglages);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("r.png");
    const TResultatProcessus r = LanceKormalix({"--image", fichier});
    // The settings are erased before the run is checked, so a failure below does not leave them to
    // the tests that follow.
    EffaceReglages();
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    // 4.8 is the default formula's value; the saved formula x would give -4 at the same point.
    EXPECT_EQ(r.Sortie, "f(xM)= 4.8\nf'(xM)=\n");
    EXPECT_TRUE(MemesPixels(QImage(fichier, "PNG"), RendRepere(TDemandeImage{}).Image));
}
