// The headless image against the window's own plane: the same pixels, the same labels, the
// same PNG file; and the program's --image through a shell's eyes.

#include "Processus.h"

#include "app/Main.h"
#include "app/RenduImage.h"
#include "platform/BoiteMessage.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Where two images differ, for a readable failure.
std::string Ecarts(const QImage& A, const QImage& B) {
    if (A.size() != B.size()) {
        return "tailles " + std::to_string(A.width()) + "x" + std::to_string(A.height()) + " et " +
               std::to_string(B.width()) + "x" + std::to_string(B.height());
    }
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    int nombre = 0;
    std::string premier;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && nombre++ == 0) {
                premier = " (premier en " + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    }
    return std::to_string(nombre) + " pixels diff\xC3\xA9rents" + premier;
}

bool MemesPixels(const QImage& A, const QImage& B) {
    return A.size() == B.size() &&
           A.convertToFormat(QImage::Format_RGB32) == B.convertToFormat(QImage::Format_RGB32);
}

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
class FenetreAffichee : public testing::Test {
protected:
    void SetUp() override {
        DefinitIntercepteurMessages([this](const TMessageAffiche& m) { Messages << m.Texte; });
        Fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
        // Let the layout settle at the designed size.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void TearDown() override { DefinitIntercepteurMessages({}); }

    // The plane's bitmap once the window has repainted it in that state.
    QImage Etat(const QString& Formule, bool Tangente) {
        Fenetre.editFonc->setText(Formule);
        QTest::mouseClick(Fenetre.boutonTracer, Qt::LeftButton);
        if (Tangente != Fenetre.cbTgCalculee->isChecked()) {
            QTest::mouseClick(Fenetre.cbTgCalculee, Qt::LeftButton);
        }
        Fenetre.NaloPlan1->repaint();
        QCoreApplication::processEvents();
        return Fenetre.NaloPlan1->Bitmap().copy();
    }

    TDemandeImage Demande(const QString& Formule, bool Tangente) const {
        TDemandeImage demande;
        demande.Formule = Formule;
        demande.Tangente = Tangente;
        demande.Taille = Fenetre.NaloPlan1->size();
        return demande;
    }

    TFormMain Fenetre;
    QStringList Messages;
};

const QString FormuleParDefaut = QString::fromUtf8("-0.2x\xC2\xB2+8");

TEST_F(FenetreAffichee, ImageIdentiqueALaFenetreSansEtAvecTangente) {
    // The default size of the image is the window's plane at its designed size.
    ASSERT_EQ(Fenetre.NaloPlan1->size(), QSize(450, 360));
    ASSERT_EQ(TDemandeImage{}.Taille, QSize(450, 360));
    for (const bool tangente : {false, true}) {
        const QImage fenetre = Etat(FormuleParDefaut, tangente);
        const TRenduRepere rendu = RendRepere(Demande(FormuleParDefaut, tangente));
        EXPECT_TRUE(MemesPixels(rendu.Image, fenetre)) << Ecarts(rendu.Image, fenetre);
        EXPECT_TRUE(ContientCouleur(rendu.Image, qRgb(255, 0, 0)));
        EXPECT_TRUE(ContientCouleur(rendu.Image, qRgb(0, 0, 255)));
        EXPECT_EQ(ContientCouleur(rendu.Image, qRgb(255, 255, 0)), tangente);
        EXPECT_EQ(rendu.LibelleFxM, Fenetre.lblFxM->text());
        EXPECT_EQ(rendu.LibelleDerivee, Fenetre.cbTgCalculee->isChecked()
                                            ? Fenetre.lblTgCalculee->text()
                                            : QString("f'(xM)="));
        EXPECT_EQ(rendu.MessageFormule, "");
    }
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(FenetreAffichee, FormuleFautiveLeFondSeulCommeLaFenetre) {
    const QImage fenetre = Etat("2+", false);
    ASSERT_EQ(Messages.size(), 1);
    const TRenduRepere rendu = RendRepere(Demande("2+", false));
    EXPECT_TRUE(MemesPixels(rendu.Image, fenetre)) << Ecarts(rendu.Image, fenetre);
    EXPECT_FALSE(ContientCouleur(rendu.Image, qRgb(255, 0, 0)));
    EXPECT_EQ(rendu.MessageFormule, Messages.front().trimmed());
    EXPECT_FALSE(rendu.MessageFormule.isEmpty());
    EXPECT_EQ(Messages.size(), 1); // the rendering raised no box of its own
}

TEST_F(FenetreAffichee, TailleDemandeeCommeUneFenetreAgrandie) {
    const QSize voulue(800, 500);
    Fenetre.resize(Fenetre.size() + voulue - Fenetre.NaloPlan1->size());
    QCoreApplication::processEvents();
    ASSERT_EQ(Fenetre.NaloPlan1->size(), voulue);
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

    const TResultatProcessus r = LanceKormalix({"--image", parProgramme, "--tangente"});
    ASSERT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    EXPECT_EQ(r.Sortie, "f(xM)= 4.8\nf'(xM)= 1.6\n");
    QFile a(parFenetre);
    QFile b(parProgramme);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(ImageProgramme, LibellesEtValeursDeLEtatDemande) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("m.png");
    struct TCas {
        QStringList Arguments;
        const char* Langue;
        const char* Sortie;
    };
    for (const TCas& c :
         {TCas{{}, "C.UTF-8", "f(xM)= 4.8\nf'(xM)=\n"},
          TCas{{}, "fr_FR.UTF-8", "f(xM)= 4,8\nf'(xM)=\n"},
          TCas{{"--xm", "  -45E-1", "--tangente"}, "C.UTF-8", "f(xM)= 3.95\nf'(xM)= 1.8\n"},
          TCas{{"--formule", "rac(x)", "--xm=4", "--taille", "300x200"},
               "C.UTF-8",
               "f(xM)= 2\nf'(xM)=\n"}}) {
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
    EXPECT_EQ(r.Erreurs, "");
    EXPECT_FALSE(QImage(fichier, "PNG").isNull());
}

TEST(ImageProgramme, FormuleFautiveCode2EtLeFondEcrit) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("fond.png");
    const TResultatProcessus r = LanceKormalix({"--image", fichier, "--formule", ""});
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_EQ(r.Erreurs, "kormalix : Expression attendue.\n");
    EXPECT_FALSE(QImage(fichier, "PNG").isNull());
}

TEST(ImageProgramme, FichierImpossibleAEcrireDonneLaRaison) {
    const TResultatProcessus r = LanceKormalix({"--image", "/dossier/inexistant/a.png"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Sortie, "");
    EXPECT_TRUE(r.Erreurs.startsWith(
        QString::fromUtf8("kormalix : impossible d'\xC3\xA9"
                          "crire \xC2\xAB /dossier/inexistant/a.png \xC2\xBB : ")))
        << r.Erreurs.toStdString();
    // A reason follows the colon.
    EXPECT_GT(r.Erreurs.trimmed().size(), QString::fromUtf8("kormalix : impossible d'\xC3\xA9"
                                                            "crire \xC2\xAB "
                                                            "/dossier/inexistant/a.png \xC2\xBB :")
                                              .size());
}

} // namespace
