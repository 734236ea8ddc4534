// The images beside the safe writer: the format named by the extension, the encoding in memory.

#include "platform/EcritureFichier.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the raw bytes. A file that cannot be opened gives an empty string, which then fails the
// comparison of its first bytes.
std::string Lit(const std::string& Chemin) {
    QFile fichier(QString::fromStdString(Chemin));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll().toStdString() : std::string();
}

class Dossier : public testing::Test {
protected:
    std::string Chemin(const std::string& Nom) const { return Racine + "/" + Nom; }
    // Must stay before Racine, which is initialised from its path. The directory is removed with
    // the fixture, after each test.
    QTemporaryDir Temporaire;
    std::string Racine = Temporaire.path().toStdString();
};

TEST(FormatImage, SelonLExtension) {
    struct TCas {
        const char* Chemin;
        const char* Format; // nullptr: refused
    };
    // Case is ignored and only the last extension counts, so "a.png.txt" is refused. A name
    // without one means png; neither the dot of a directory nor a leading dot starts an extension.
    // "a." is refused, since its extension is empty.
    for (const TCas& cas :
         {TCas{"a.png", "png"}, TCas{"A.PNG", "png"}, TCas{"a.jpg", "jpg"}, TCas{"a.JPEG", "jpg"},
          TCas{"a.bmp", "bmp"}, TCas{"a.svg", "svg"}, TCas{"A.Pdf", "pdf"}, TCas{"sans", "png"},
          TCas{"-", "png"}, TCas{"d.x/sans", "png"}, TCas{".cache", "png"}, TCas{"a.gif", nullptr},
          TCas{"a.png.txt", nullptr}, TCas{"a.", nullptr}}) {
        const std::optional<const char*> format = FormatImageDuChemin(cas.Chemin);
        EXPECT_EQ(format ? std::string(*format) : std::string("refus"),
                  cas.Format ? cas.Format : "refus")
            << cas.Chemin;
    }
}

TEST_F(Dossier, LImageEstEncodeeDansLeFormatDemande) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    for (const char* format : {"png", "jpg", "bmp"}) {
        const std::string chemin = Chemin(std::string("image.") + format);
        ASSERT_EQ(EcritImage(image, chemin, format), std::nullopt);
        QImage relue;
        ASSERT_TRUE(relue.load(QString::fromStdString(chemin), format)) << format;
        // JPEG does not keep exact colours, so only the size is compared.
        EXPECT_EQ(relue.size(), image.size());
        // The first two bytes are the signature of the format, which shows that the argument
        // really chose the encoding.
        const std::string debut = Lit(chemin).substr(0, 2);
        EXPECT_EQ(debut, std::string(format) == "png"   ? "\x89P"
                         : std::string(format) == "jpg" ? "\xFF\xD8"
                                                        : "BM");
    }
}

} // namespace
