// Reading a whole file on POSIX: only a regular file (or a link to one) is read, at most the
// bytes asked for, without ever waiting on a pipe; a failing read gives its French reason.

#include "systeme/Lecture.h"
#include "systeme/tests/Posix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Lecture : public TDossierPosix {
protected:
    // Also covers a test left early by a failed ASSERT, where the layer would otherwise keep a
    // pointer to a local object that no longer exists. It runs before the base class removes the
    // folder.
    ~Lecture() override { DefinitSystemeFichiers(nullptr); }
    std::string Ecrit(const std::string& Nom, const std::string& Contenu) const {
        // The temporary stream is closed at the end of this statement, so the content is in the
        // file before the path is returned.
        std::ofstream(Chemin(Nom), std::ios::binary) << Contenu;
        return Chemin(Nom);
    }
};

TEST_F(Lecture, UnFichierOrdinaireEstLuEntierOuCoupeAuDelaDeLaLimite) {
    const std::string contenu(10000, 'k');
    // The explicit length 4 keeps the leading NUL, which would otherwise end the literal at once.
    // The file holds 10000 + 4 = 10004 bytes, and a read that stopped at a NUL would lose the last
    // four.
    const std::string chemin = Ecrit("a.txt", contenu + std::string("\0fin", 4));
    const TLectureFichier entier = LitFichier(chemin, 20000);
    EXPECT_FALSE(entier.Raison);
    EXPECT_FALSE(entier.TropGros);
    EXPECT_EQ(entier.Octets, contenu + std::string("\0fin", 4));

    const TLectureFichier juste = LitFichier(chemin, contenu.size() + 4);
    EXPECT_FALSE(juste.TropGros) << "exactly the limit is not too large";
    const TLectureFichier coupe = LitFichier(chemin, 100);
    EXPECT_FALSE(coupe.Raison);
    EXPECT_TRUE(coupe.TropGros);
    EXPECT_EQ(coupe.Octets, std::string(100, 'k'));

    // An empty file and a failed read both give empty Octets; only the absence of Raison tells
    // them apart.
    const TLectureFichier vide = LitFichier(Ecrit("vide", ""), 100);
    EXPECT_FALSE(vide.Raison);
    EXPECT_EQ(vide.Octets, "");

    ASSERT_EQ(symlink(chemin.c_str(), Chemin("lien").c_str()), 0);
    EXPECT_EQ(LitFichier(Chemin("lien"), 20000).Octets, entier.Octets) << "a link is followed";
}

TEST_F(Lecture, CeQuiNEstPasUnFichierOrdinaireEstRefuseSansAttendre) {
    ASSERT_EQ(mkfifo(Chemin("tube").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(Chemin("dossier").c_str(), 0700), 0);
    ASSERT_EQ(symlink("/dev/zero", Chemin("zero").c_str()), 0);
    // symlink does not check its target, so this succeeds and leaves a dangling link, whose reason
    // must be the same as for a missing file.
    ASSERT_EQ(symlink(Chemin("absent").c_str(), Chemin("pendant").c_str()), 0);
    const struct {
        const char* Nom;
        const char* Raison;
    } cas[] = {
        {"tube", "n'est pas un fichier ordinaire"}, // no writer: an open would wait for ever
        {"zero", "n'est pas un fichier ordinaire"}, // endless
        {"dossier", "Est un dossier"},
        {"pendant", "Aucun fichier ou dossier de ce nom"},
        {"absent", "Aucun fichier ou dossier de ce nom"},
    };
    for (const auto& c : cas) {
        const TLectureFichier lecture = LitFichier(Chemin(c.Nom), 1000);
        // value_or makes a read that wrongly succeeds show up as "lu" in the failure message,
        // where reading an empty optional would be undefined.
        EXPECT_EQ(lecture.Raison.value_or("lu"), c.Raison) << c.Nom;
        EXPECT_TRUE(lecture.Octets.empty()) << c.Nom;
    }
}

TEST_F(Lecture, UneLectureQuiEchoueNeRendRienQueSaRaison) {
    const std::string chemin = Ecrit("b.txt", "un contenu de plus de cinq octets");
    // The first read gives 5 of the file's 33 bytes and the next one fails with EIO.
    TLectureInterrompue systeme{5};
    DefinitSystemeFichiers(&systeme);
    const TLectureFichier lecture = LitFichier(chemin, 1000);
    DefinitSystemeFichiers(nullptr);
    // The literal is cut in two because a hexadecimal escape takes every hex digit that follows:
    // the "e" of "entrée" would be swallowed by \xA9.
    EXPECT_EQ(lecture.Raison.value_or("lu"), "Erreur d'entr\xC3\xA9"
                                             "e/sortie");
    EXPECT_TRUE(lecture.Octets.empty());
    // Proves that the failure came after a successful piece, so the empty Octets above means that
    // those 5 bytes were dropped, not that nothing was ever read.
    EXPECT_EQ(systeme.FLus, 5);
}

} // namespace
