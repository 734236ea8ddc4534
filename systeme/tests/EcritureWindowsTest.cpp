// The safe writer on Windows: a failure at each step leaves the target exactly as it was and no
// temporary behind; a replaced file keeps its attributes, a read-only one is refused; new files,
// missing folders, names beyond ASCII and beyond MAX_PATH.

#include "systeme/Ecriture.h"

#include "Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L // missing from mingw-w64's winerror.h
#endif

namespace {

using Noms_ = std::vector<std::string>;

// TearDown runs before the members are destroyed, so the hook is taken out while the folder still
// exists. The object it pointed to was local to the test body and is already gone.
class DossierWindows : public testing::Test {
protected:
    void TearDown() override { DefinitSystemeFichiers(nullptr); }
    std::string Chemin(const std::string& Nom) const { return Dossier.Chemin(Nom); }
    // A missing file gives INVALID_FILE_ATTRIBUTES, which has all its bits set: a check that a bit
    // is present would pass on it, so such checks go with one of the content.
    DWORD Attributs(const std::string& Nom) const {
        return GetFileAttributesW(Large(Chemin(Nom)).c_str());
    }
    TDossierTemporaire Dossier;
};

// Fails the step Etape with Erreur; the writes of the step "ecriture" fail after a first half.
// Every write takes at most half of what it is given.
class TSystemeDefaillant : public TSystemeFichiers {
public:
    TSystemeDefaillant(std::string Etape, DWORD Erreur)
        : FEtape(std::move(Etape)), FErreur(Erreur) {}
    // A failed creation is told by INVALID_HANDLE_VALUE, as CreateFileW does, not by a null
    // handle.
    void* CreeTemporaire(const wchar_t* Chemin) override {
        return Echoue("creation") ? INVALID_HANDLE_VALUE : TSystemeFichiers::CreeTemporaire(Chemin);
    }
    // A short write is a success here: it returns true with *Ecrits below Nombre, and the caller
    // has to go on with the rest. Rounding up keeps one byte moving, (1 + 1) / 2 = 1.
    bool Ecrit(void* Fichier, const char* Octets, unsigned long Nombre,
               unsigned long* Ecrits) override {
        if (FEtape == "ecriture" && FEcrits > 0) {
            SetLastError(FErreur);
            return false;
        }
        const bool ecrit = TSystemeFichiers::Ecrit(Fichier, Octets, (Nombre + 1) / 2, Ecrits);
        // *Ecrits is read only after a success. The total is kept for the object's whole life, so
        // a second file written with it fails at its first write.
        FEcrits += ecrit ? *Ecrits : 0;
        return ecrit;
    }
    bool Synchronise(void* Fichier) override {
        return !Echoue("synchronisation") && TSystemeFichiers::Synchronise(Fichier);
    }
    // The handle is really closed first, since an open one could keep the temporary from being
    // deleted. Echoue then sets the error last, so that the close cannot overwrite it.
    bool Ferme(void* Fichier) override {
        const bool ferme = TSystemeFichiers::Ferme(Fichier);
        return !Echoue("fermeture") && ferme;
    }
    // On a simulated failure the real call is not made, so the target and the temporary are both
    // still there for the writer to deal with.
    bool Remplace(const wchar_t* Cible, const wchar_t* Temporaire) override {
        return !Echoue("remplacement") && TSystemeFichiers::Remplace(Cible, Temporaire);
    }
    bool Deplace(const wchar_t* Temporaire, const wchar_t* Cible) override {
        return !Echoue("deplacement") && TSystemeFichiers::Deplace(Temporaire, Cible);
    }

private:
    // Sets the thread's last error only on a match, right before the caller reports its failure,
    // which is where RaisonSysteme's code comes from in real calls too.
    bool Echoue(const std::string& Etape) {
        if (Etape != FEtape) {
            return false;
        }
        SetLastError(FErreur);
        return true;
    }
    std::string FEtape;
    DWORD FErreur;
    unsigned long FEcrits = 0;
};

struct TCasEchec {
    const char* Etape;
    DWORD Erreur;
    const char* Raison;
    bool Nouveau; // the step is that of a new file (the move), not of a replacement
};

class EcritureWindowsEchouee : public DossierWindows,
                               public testing::WithParamInterface<TCasEchec> {};

// Which halves run depends on the step. "creation" plays both, the existing file and the new one;
// "remplacement" only the first, as a new file has nothing to replace; "deplacement", marked
// Nouveau, only the second.
TEST_P(EcritureWindowsEchouee, LaCibleResteIntacteEtRienNeTraine) {
    const TCasEchec& cas = GetParam();
    const std::string cible = Chemin("image.png");
    Ecrit(cible, "ancien contenu");
    TSystemeDefaillant systeme(cas.Etape, cas.Erreur);
    DefinitSystemeFichiers(&systeme);
    if (!cas.Nouveau) {
        EXPECT_EQ(EcritFichier(cible, std::string(10000, 'n')),
                  std::optional<std::string>(cas.Raison));
        EXPECT_EQ(Lit(cible), "ancien contenu");
        EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{"image.png"});
    }
    if (cas.Nouveau || std::string(cas.Etape) != "remplacement") {
        // A new file is not left half-written either.
        EXPECT_EQ(EcritFichier(Chemin("neuf.png"), "octets"),
                  std::optional<std::string>(cas.Raison));
        EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{"image.png"});
    }
}

// Literals are cut where \xA9 is followed by e or c, which are hex digits and would be taken into
// the escape. Different codes may share a text: a full disk has two, and so has a file in use.
INSTANTIATE_TEST_SUITE_P(
    ChaqueEtape, EcritureWindowsEchouee,
    testing::Values(TCasEchec{"creation", ERROR_ACCESS_DENIED,
                              "Permission refus\xC3\xA9"
                              "e",
                              false},
                    TCasEchec{"creation", ERROR_WRITE_PROTECT,
                              "Support prot\xC3\xA9g\xC3\xA9 en \xC3\xA9"
                              "criture",
                              false},
                    TCasEchec{"ecriture", ERROR_DISK_FULL, "Plus de place sur le disque", false},
                    TCasEchec{"ecriture", ERROR_DISK_QUOTA_EXCEEDED,
                              "Quota de disque d\xC3\xA9pass\xC3\xA9", false},
                    TCasEchec{"synchronisation", ERROR_IO_DEVICE,
                              "Erreur d'entr\xC3\xA9"
                              "e/sortie",
                              false},
                    TCasEchec{"fermeture", ERROR_HANDLE_DISK_FULL, "Plus de place sur le disque",
                              false},
                    TCasEchec{"remplacement", ERROR_UNABLE_TO_REMOVE_REPLACED,
                              "Fichier utilis\xC3\xA9 par un autre programme", false},
                    TCasEchec{"remplacement", ERROR_SHARING_VIOLATION,
                              "Fichier utilis\xC3\xA9 par un autre programme", false},
                    TCasEchec{"deplacement", ERROR_ACCESS_DENIED,
                              "Permission refus\xC3\xA9"
                              "e",
                              true}),
    [](const testing::TestParamInfo<TCasEchec>& info) {
        // The index makes the names unique where a step comes back: remplacement6 and
        // remplacement7, then deplacement8.
        return std::string(info.param.Etape) + std::to_string(info.index);
    });

TEST_F(DossierWindows, RemplaceLeFichierEnGardantSesAttributs) {
    const std::string cible = Chemin("a.png");
    Ecrit(cible, "ancien");
    // Hidden is the telling one of the two: Windows usually sets the archive attribute on a new
    // file by itself, but not the hidden one.
    ASSERT_TRUE(
        SetFileAttributesW(Large(cible).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    // Half of the bytes at each write: the whole content all the same.
    TSystemeDefaillant moitie("aucune", 0);
    DefinitSystemeFichiers(&moitie);
    std::string octets;
    for (int i = 0; i < 5000; ++i) {
        // The period of 251 does not divide the sizes of the halved writes, so bytes skipped,
        // repeated or out of order change the content compared below.
        octets += static_cast<char>(i % 251);
    }
    EXPECT_EQ(EcritFichier(cible, octets), std::nullopt);
    EXPECT_EQ(Lit(cible), octets);
    EXPECT_EQ(Attributs("a.png") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{"a.png"});
}

TEST_F(DossierWindows, UnNouveauFichierEstCreeSansAttributParticulier) {
    EXPECT_EQ(EcritFichier(Chemin("neuf.png"), "contenu"), std::nullopt);
    EXPECT_EQ(Lit(Chemin("neuf.png")), "contenu");
    // The archive attribute is left out of the mask because Windows may set it on any new file. A
    // missing file would fail here, as all its bits read as set.
    EXPECT_EQ(Attributs("neuf.png") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
    EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{"neuf.png"});
    // A relative name is taken in the current folder.
    wchar_t avant[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, avant);
    ASSERT_TRUE(SetCurrentDirectoryW(Large(Dossier.Chemin()).c_str()));
    EXPECT_EQ(EcritFichier("relatif.png", "r"), std::nullopt);
    // The current folder belongs to the whole process, and Windows does not remove a folder that
    // is one, so it is set back before the check and the cleanup.
    SetCurrentDirectoryW(avant);
    EXPECT_EQ(Lit(Chemin("relatif.png")), "r");
}

// The attribute itself is checked afterwards as well: a writer that cleared it to get through,
// then gave up, would leave the file changed.
TEST_F(DossierWindows, UnFichierEnLectureSeuleEstRefuseEtReste) {
    const std::string cible = Chemin("protege.png");
    Ecrit(cible, "ancien");
    ASSERT_TRUE(SetFileAttributesW(Large(cible).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(EcritFichier(cible, "nouveau"),
              std::optional<std::string>("fichier en lecture seule"));
    EXPECT_EQ(Lit(cible), "ancien");
    EXPECT_NE(Attributs("protege.png") & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{"protege.png"});
}

TEST_F(DossierWindows, UnDossierAbsentUnDossierEtUnPeripheriqueSontRefuses) {
    EXPECT_EQ(EcritFichier(Chemin("absent\\a.png"), "x"),
              std::optional<std::string>("Aucun fichier ou dossier de ce nom"));
    ASSERT_TRUE(CreateDirectoryW(Large(Chemin("dossier")).c_str(), nullptr));
    EXPECT_EQ(EcritFichier(Chemin("dossier"), "x"), std::optional<std::string>("Est un dossier"));
    // The names are given bare, not under the test's folder, because Windows itself takes them for
    // devices. The prefixed form reaches the same device by another spelling.
    for (const char* peripherique : {"NUL", "\\\\.\\NUL", "CON"}) {
        EXPECT_EQ(EcritFichier(peripherique, "x"),
                  std::optional<std::string>("n'est pas un fichier ordinaire"))
            << peripherique;
    }
    EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{"dossier"});
}

TEST_F(DossierWindows, UnNomUnicodeEstEcritSousSonNomUtf16) {
    // é, €, Ω and an emoji (a surrogate pair in UTF-16), given in UTF-8.
    const std::string nom = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xCE\xA9 \xF0\x9F\x98\x80.png";
    EXPECT_EQ(EcritFichier(Chemin(nom), "octets"), std::nullopt);
    EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{nom});
    // The expected name is written out in UTF-16 and compared with what the system lists, so that
    // two opposite mistakes in the conversions of the helpers cannot hide each other. The emoji
    // U+1F600 becomes the pair D83D DE00.
    const std::wstring attendu = L"\u00E9t\u00E9 \u20AC \u03A9 \U0001F600.png";
    WIN32_FIND_DATAW trouve;
    // The folder holds a single file at this point, so the first match is the one looked for.
    const HANDLE recherche =
        FindFirstFileW((Large(Dossier.Chemin()) + L"\\*.png").c_str(), &trouve);
    ASSERT_NE(recherche, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::wstring(trouve.cFileName), attendu);
    FindClose(recherche);
    EXPECT_EQ(Lit(Chemin(nom)), "octets");
    // Bytes that are not UTF-8 name no file.
    EXPECT_EQ(EcritFichier(Chemin("\xFF\xFE.png"), "x"),
              std::optional<std::string>("Nom de fichier incorrect"));
    // Still the one name: the refused bytes were not turned into a file with replacement
    // characters.
    EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{nom});
}

TEST_F(DossierWindows, UnCheminAuDelaDeMaxPath) {
    std::string dossier = Dossier.Chemin();
    // MAX_PATH is 260, so folders are added until the path has at least 280 bytes. Each round adds
    // 22: from 60 bytes, ten rounds reach 280. They are created one by one because
    // CreateDirectoryW makes only the last level.
    while (dossier.size() < MAX_PATH + 20) {
        dossier += "\\un-dossier-assez-long";
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + Large(dossier)).c_str(), nullptr)) << dossier;
    }
    const std::string cible = dossier + "\\image.png";
    EXPECT_EQ(EcritFichier(cible, "ancien"), std::nullopt);
    EXPECT_EQ(EcritFichier(cible, "nouveau"), std::nullopt);
    EXPECT_EQ(Lit("\\\\?\\" + cible), "nouveau");
    EXPECT_EQ(Noms("\\\\?\\" + dossier), Noms_{"image.png"});
}

// ReplaceFileW without a backup name may remove the old file and keep the new one under its
// temporary name (ERROR_UNABLE_TO_MOVE_REPLACEMENT): the new content still takes its place.
class TRemplacementAMoitie : public TSystemeFichiers {
public:
    // Leaves the disk as that error describes it: the target is gone and the temporary, untouched,
    // holds the only content left. Deplace is inherited, so the move that follows is a real one.
    bool Remplace(const wchar_t* Cible, const wchar_t*) override {
        DeleteFileW(Cible);
        SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
        return false;
    }
};

// Deleting the temporary, as after the other failures, would lose both the old and the new content
// here. The write must therefore succeed, with nothing left under the temporary name.
TEST_F(DossierWindows, UnRemplacementAMoitieFaitFinitParUnDeplacement) {
    const std::string cible = Chemin("a.png");
    Ecrit(cible, "ancien");
    TRemplacementAMoitie systeme;
    DefinitSystemeFichiers(&systeme);
    EXPECT_EQ(EcritFichier(cible, "nouveau"), std::nullopt);
    EXPECT_EQ(Lit(cible), "nouveau");
    EXPECT_EQ(Noms(Dossier.Chemin()), Noms_{"a.png"});
}

TEST(RaisonSystemeWindows, EnFrancaisQuelleQueSoitLaLangue) {
    struct TCas {
        DWORD Erreur;
        const char* Raison;
    };
    for (const TCas& cas :
         {TCas{ERROR_DISK_FULL, "Plus de place sur le disque"},
          TCas{ERROR_ACCESS_DENIED, "Permission refus\xC3\xA9"
                                    "e"},
          TCas{ERROR_PATH_NOT_FOUND, "Aucun fichier ou dossier de ce nom"},
          TCas{ERROR_FILE_NOT_FOUND, "Aucun fichier ou dossier de ce nom"},
          TCas{ERROR_SHARING_VIOLATION, "Fichier utilis\xC3\xA9 par un autre programme"},
          TCas{ERROR_FILENAME_EXCED_RANGE, "Nom de fichier trop long"}}) {
        // The code is added to the message because several cases expect the same text, and the
        // text alone would not tell which one failed.
        EXPECT_EQ(RaisonSysteme(static_cast<int>(cas.Erreur)), cas.Raison) << cas.Erreur;
    }
    // Any other code still gets a text.
    EXPECT_FALSE(RaisonSysteme(ERROR_INVALID_EA_NAME).empty());
}

} // namespace
