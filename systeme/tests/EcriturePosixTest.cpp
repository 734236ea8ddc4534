// The safe writer on POSIX: a failure at each step leaves the target exactly as it was and no
// temporary behind; links, devices, folders and odd names; real full and read-only filesystems
// when the tests may mount them.

#include "systeme/Ecriture.h"
#include "systeme/tests/Posix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mount.h>
#include <sys/sysmacros.h>
#endif

namespace {

// A file that cannot be opened also gives an empty string, so the tests compare with contents that
// are not empty.
std::string Lit(const std::string& Chemin) {
    std::ifstream fichier(Chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << fichier.rdbuf();
    return contenu.str();
}

// Writes in place through a plain stream, not through the writer under test, and closes the file
// before returning. A failed write is not reported.
void Ecrit(const std::string& Chemin, const std::string& Contenu) {
    std::ofstream(Chemin, std::ios::binary) << Contenu;
}

// The names in a folder, "." and ".." left out, sorted.
std::vector<std::string> Noms(const std::string& Dossier) {
    std::vector<std::string> noms;
    DIR* dossier = opendir(Dossier.c_str());
    while (dirent* entree = readdir(dossier)) {
        const std::string nom = entree->d_name;
        if (nom != "." && nom != "..") {
            noms.push_back(nom);
        }
    }
    closedir(dossier);
    std::sort(noms.begin(), noms.end());
    return noms;
}

// A fresh folder of the test's own, removed with its content afterwards.
class Dossier : public TDossierPosix {};

// Fails the step Etape with Erreur; the writes of the step "ecriture" fail after a first half.
class TSystemeDefaillant : public TSystemeFichiers {
public:
    TSystemeDefaillant(std::string Etape, int Erreur) : FEtape(std::move(Etape)), FErreur(Erreur) {}
    int CreeTemporaire(char* Modele) override {
        return Echoue("creation") ? -1 : TSystemeFichiers::CreeTemporaire(Modele);
    }
    // Rounding up lets a single byte still go through: (1 + 1) / 2 = 1, where a plain half would
    // write nothing for ever. For the step "ecriture", 10000 bytes give one write of 5000, then
    // the next call fails with the temporary half full.
    ssize_t Ecrit(int Descripteur, const char* Octets, size_t Nombre) override {
        if (FEtape == "ecriture" && FEcrits > 0) {
            errno = FErreur;
            return -1;
        }
        const ssize_t ecrits = TSystemeFichiers::Ecrit(Descripteur, Octets, (Nombre + 1) / 2);
        FEcrits += ecrits > 0 ? ecrits : 0;
        return ecrits;
    }
    int Synchronise(int Descripteur) override {
        return Echoue("synchronisation") ? -1 : TSystemeFichiers::Synchronise(Descripteur);
    }
    // The descriptor is really closed even when a failure is simulated, so none leaks. Echoue
    // comes after it, so that the real close cannot change the errno the caller reads.
    int Ferme(int Descripteur) override {
        const int resultat = TSystemeFichiers::Ferme(Descripteur);
        return Echoue("fermeture") ? -1 : resultat;
    }
    int Renomme(const char* Ancien, const char* Nouveau) override {
        return Echoue("renommage") ? -1 : TSystemeFichiers::Renomme(Ancien, Nouveau);
    }

private:
    // Sets errno only when the step matches, just before the caller returns its failure value, as
    // a failing system call would.
    bool Echoue(const std::string& Etape) {
        if (Etape != FEtape) {
            return false;
        }
        errno = FErreur;
        return true;
    }
    std::string FEtape;
    int FErreur;
    // Counts over the object's whole life, not for each file: once one write went through, a
    // second file written with the same object fails at its first write.
    ssize_t FEcrits = 0;
};

// Etape must be spelled as one of the steps TSystemeDefaillant compares with; another word makes
// nothing fail, and the check of Raison then breaks the test.
struct TCasEchec {
    const char* Etape;
    int Erreur;
    const char* Raison;
};

class EcritureEchouee : public Dossier, public testing::WithParamInterface<TCasEchec> {
protected:
    // The hook points to an object local to the test body, which is destroyed by now; left in
    // place it would dangle into the next test.
    void TearDown() override { DefinitSystemeFichiers(nullptr); }
};

// Each case is played twice with the same failing object: over an existing file, then for a new
// name. The listing of the folder is what shows that no temporary stayed, whatever its name.
TEST_P(EcritureEchouee, LaCibleResteIntacteEtRienNeTraine) {
    const TCasEchec& cas = GetParam();
    const std::string cible = Chemin("image.png");
    Ecrit(cible, "ancien contenu");
    TSystemeDefaillant systeme(cas.Etape, cas.Erreur);
    DefinitSystemeFichiers(&systeme);
    EXPECT_EQ(EcritFichier(cible, std::string(10000, 'n')), std::optional<std::string>(cas.Raison));
    EXPECT_EQ(Lit(cible), "ancien contenu");
    EXPECT_EQ(Noms(Racine), std::vector<std::string>{"image.png"});
    // A new file is not left half-written either.
    EXPECT_EQ(EcritFichier(Chemin("neuf.png"), "octets"), std::optional<std::string>(cas.Raison));
    EXPECT_EQ(Noms(Racine), std::vector<std::string>{"image.png"});
}

// Some literals are cut after \xA9 because a hexadecimal escape takes every hex digit that
// follows: "\xA9e" would be read as one escape too large for a char. No cut is needed before a
// letter such as m or p.
INSTANTIATE_TEST_SUITE_P(
    ChaqueEtape, EcritureEchouee,
    testing::Values(TCasEchec{"creation", EACCES,
                              "Permission refus\xC3\xA9"
                              "e"},
                    TCasEchec{"creation", EROFS, "Syst\xC3\xA8me de fichiers en lecture seule"},
                    TCasEchec{"ecriture", ENOSPC, "Plus de place sur le disque"},
                    TCasEchec{"ecriture", EDQUOT, "Quota de disque d\xC3\xA9pass\xC3\xA9"},
                    TCasEchec{"synchronisation", EIO,
                              "Erreur d'entr\xC3\xA9"
                              "e/sortie"},
                    TCasEchec{"fermeture", ENOSPC, "Plus de place sur le disque"},
                    TCasEchec{"renommage", EXDEV,
                              "Lien entre p\xC3\xA9riph\xC3\xA9riques diff\xC3\xA9rents"}),
    [](const testing::TestParamInfo<TCasEchec>& info) {
        // Names must be unique within the suite, and two steps appear twice, so the index is
        // added: creation0, creation1, ecriture2 and so on to renommage6.
        return std::string(info.param.Etape) + std::to_string(info.index);
    });

TEST_F(Dossier, RemplaceLeFichierEnGardantSesDroits) {
    const std::string cible = Chemin("a.png");
    Ecrit(cible, "ancien");
    // 0640 is neither the 0600 that mkstemp gives nor the 0644 of a new file under umask 022, so
    // finding it again shows that it was taken from the old file.
    chmod(cible.c_str(), 0640);
    EXPECT_EQ(EcritFichier(cible, "nouveau"), std::nullopt);
    EXPECT_EQ(Lit(cible), "nouveau");
    struct stat etat {};
    ASSERT_EQ(stat(cible.c_str(), &etat), 0);
    // The mask drops the file type bits that st_mode also holds and keeps the permissions with
    // setuid, setgid and sticky.
    EXPECT_EQ(etat.st_mode & 07777, 0640u);
    EXPECT_EQ(Noms(Racine), std::vector<std::string>{"a.png"});
    // A new file gets the usual permissions, not those of a private temporary.
    const mode_t masque = umask(022);
    EXPECT_EQ(EcritFichier(Chemin("neuf.png"), "n"), std::nullopt);
    // The umask belongs to the whole process, so the former one returns before any assertion can
    // leave the test.
    umask(masque);
    ASSERT_EQ(stat(Chemin("neuf.png").c_str(), &etat), 0);
    // With the mask fixed at 022, the usual creation mode gives 0666 & ~022 = 0644 whatever the
    // umask of the user who runs the tests.
    EXPECT_EQ(etat.st_mode & 07777, 0644u);
}

TEST_F(Dossier, DesEcrituresPartiellesDonnentToutLeContenu) {
    // Each write takes only half of what it is given.
    TSystemeDefaillant moitie("aucune", 0);
    // "aucune" is the name of no step, so Echoue never fires and only the halving is left.
    DefinitSystemeFichiers(&moitie);
    std::string octets;
    for (int i = 0; i < 5000; ++i) {
        // The pattern repeats every 251 bytes, which does not divide the halves: the byte at 2500
        // is 241, not 0. A block written twice, skipped or taken from the wrong offset therefore
        // shows. Zero bytes and bytes above 127 are covered too.
        octets += static_cast<char>(i % 251);
    }
    EXPECT_EQ(EcritFichier(Chemin("b.bin"), octets), std::nullopt);
    DefinitSystemeFichiers(nullptr);
    EXPECT_EQ(Lit(Chemin("b.bin")), octets);
}

// A rename onto the link's own name would replace the link and leave vrai.png with its old
// content, so both the link and the file behind it are checked. The link's target is relative and
// is resolved from the link's folder, not from the current one.
TEST_F(Dossier, UnLienSymboliqueResteUnLienVersLeFichierRemplace) {
    Ecrit(Chemin("vrai.png"), "ancien");
    ASSERT_EQ(symlink("vrai.png", Chemin("lien.png").c_str()), 0);
    EXPECT_EQ(EcritFichier(Chemin("lien.png"), "nouveau"), std::nullopt);
    struct stat etat {};
    // lstat looks at the link itself; stat would follow it and report a regular file.
    ASSERT_EQ(lstat(Chemin("lien.png").c_str(), &etat), 0);
    EXPECT_TRUE(S_ISLNK(etat.st_mode));
    EXPECT_EQ(Lit(Chemin("vrai.png")), "nouveau");
    EXPECT_EQ(Noms(Racine), (std::vector<std::string>{"lien.png", "vrai.png"}));
    // A link to nothing is refused, and stays.
    ASSERT_EQ(symlink("absent.png", Chemin("casse.png").c_str()), 0);
    EXPECT_EQ(EcritFichier(Chemin("casse.png"), "x"),
              std::optional<std::string>("lien symbolique vers un fichier absent"));
    // absent.png is not in the list: the refused write did not create the missing target through
    // the link.
    EXPECT_EQ(Noms(Racine), (std::vector<std::string>{"casse.png", "lien.png", "vrai.png"}));
}

// Both names start on the same inode. Renaming a new file onto a.png moves only that name, so
// b.png keeps the old inode and its bytes.
TEST_F(Dossier, UnLienPhysiqueGardeSonContenuQuandLAutreNomEstRemplace) {
    Ecrit(Chemin("a.png"), "ancien");
    ASSERT_EQ(link(Chemin("a.png").c_str(), Chemin("b.png").c_str()), 0);
    EXPECT_EQ(EcritFichier(Chemin("a.png"), "nouveau"), std::nullopt);
    EXPECT_EQ(Lit(Chemin("a.png")), "nouveau");
    EXPECT_EQ(Lit(Chemin("b.png")), "ancien"); // never truncated in place
}

TEST_F(Dossier, CeQuiNEstPasUnFichierOrdinaireEstRefuseEtReste) {
    ASSERT_EQ(mkdir(Chemin("dossier").c_str(), 0755), 0);
    EXPECT_EQ(EcritFichier(Chemin("dossier"), "x"), std::optional<std::string>("Est un dossier"));
    // Opening a pipe for writing blocks until a reader comes, and there is none here: a writer
    // that opened the target plainly before looking at its type would hang this test.
    ASSERT_EQ(mkfifo(Chemin("tube").c_str(), 0644), 0);
    EXPECT_EQ(EcritFichier(Chemin("tube"), "x"),
              std::optional<std::string>("n'est pas un fichier ordinaire"));
    EXPECT_EQ(EcritFichier(Chemin("absent/a.png"), "x"),
              std::optional<std::string>("Aucun fichier ou dossier de ce nom"));
    EXPECT_EQ(Noms(Racine), (std::vector<std::string>{"dossier", "tube"}));
    struct stat etat {};
    ASSERT_EQ(stat(Chemin("dossier").c_str(), &etat), 0);
    EXPECT_TRUE(S_ISDIR(etat.st_mode));
}

#if defined(__linux__)
// Linux's device numbers and mounts.
TEST_F(Dossier, UnPeripheriqueEtUnLienVersLuiSontRefusesEtRestent) {
    // Creating a device node needs privileges, so the test is skipped rather than failed for an
    // ordinary user.
    if (geteuid() != 0) {
        GTEST_SKIP()
            << "mknod demande d'\xC3\xAAtre root : la copie de /dev/full n'est pas test\xC3\xA9"
               "e";
    }
    // A copy of /dev/full.
    ASSERT_EQ(mknod(Chemin("plein").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(symlink("plein", Chemin("sortie").c_str()), 0);
    // The device is tried directly and through a link, since the type that counts is that of the
    // file at the end of the link.
    for (const char* nom : {"plein", "sortie"}) {
        EXPECT_EQ(EcritFichier(Chemin(nom), "x"),
                  std::optional<std::string>("n'est pas un fichier ordinaire"))
            << nom;
    }
    struct stat etat {};
    ASSERT_EQ(lstat(Chemin("plein").c_str(), &etat), 0);
    // Root has the right to rename a regular file over a device node, so only the writer's own
    // refusal keeps the node there.
    EXPECT_TRUE(S_ISCHR(etat.st_mode));
    EXPECT_EQ(Noms(Racine), (std::vector<std::string>{"plein", "sortie"}));
}
#endif

// The bytes FF and FE occur in no valid UTF-8 text. Finding the same two bytes in the listing
// shows that the name was neither converted nor replaced.
TEST_F(Dossier, UnNomQuiNEstPasDeLUtf8EstEcritSousSesOctets) {
    const std::string nom = "\xFF\xFE.png";
    EXPECT_EQ(EcritFichier(Chemin(nom), "octets"), std::nullopt);
    EXPECT_EQ(Noms(Racine), std::vector<std::string>{nom});
    EXPECT_EQ(Lit(Chemin(nom)), "octets");
}

// The write runs in a child process because the signal has to kill it. The default action alone
// would also end the child, so the listing is the check that the temporary was removed first.
TEST_F(Dossier, UnSignalPendantLEcritureNeLaisseQueLAncienFichier) {
    const std::string cible = Chemin("image.png");
    Ecrit(cible, "ancien");
    for (const int signal : {SIGINT, SIGTERM}) {
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            // Interrupted after the first half of the bytes has reached the temporary file.
            class TInterrompu : public TSystemeFichiers {
            public:
                explicit TInterrompu(int Signal) : FSignal(Signal) {}
                ssize_t Ecrit(int Descripteur, const char* Octets, size_t Nombre) override {
                    if (FPremiere) {
                        FPremiere = false;
                        return TSystemeFichiers::Ecrit(Descripteur, Octets, Nombre / 2);
                    }
                    // Reached on the second call: with 100000 bytes given at once, 50000 are
                    // already in the temporary. The write below runs only if the signal did not
                    // end the process.
                    raise(FSignal);
                    return TSystemeFichiers::Ecrit(Descripteur, Octets, Nombre);
                }

            private:
                int FSignal;
                bool FPremiere = true;
            } systeme(signal);
            DefinitSystemeFichiers(&systeme);
            EcritFichier(cible, std::string(100000, 'n'));
            // Reached only if the signal did not kill the child, and the parent then sees a normal
            // exit and fails. _exit skips the destructors and exit handlers, so the child does not
            // clean up the folder it shares with the parent.
            _exit(0);
        }
        int etat = 0;
        // The child is over once this returns, so the folder can no longer change under the checks
        // below.
        ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
        EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal) << signal;
        EXPECT_EQ(Lit(cible), "ancien");
        EXPECT_EQ(Noms(Racine), std::vector<std::string>{"image.png"});
    }
}

// The texts are compared whole, so a message taken from the system in the language of the current
// locale would fail here.
TEST(RaisonSysteme, EnFrancaisQuelleQueSoitLaLangue) {
    EXPECT_EQ(RaisonSysteme(ENOSPC), "Plus de place sur le disque");
    EXPECT_EQ(RaisonSysteme(EACCES), "Permission refus\xC3\xA9"
                                     "e");
    EXPECT_EQ(RaisonSysteme(ENOENT), "Aucun fichier ou dossier de ce nom");
    EXPECT_EQ(RaisonSysteme(EISDIR), "Est un dossier");
    EXPECT_EQ(RaisonSysteme(EROFS), "Syst\xC3\xA8me de fichiers en lecture seule");
}

#if defined(__linux__)
// A small tmpfs, for the real system's errors: mounting needs root (CI runs as root).
class SystemeDeFichiersMonte : public Dossier {
protected:
    // A skip here keeps the test body from running, but TearDown still runs; Monte tells it
    // whether there is something to unmount.
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "monter un tmpfs demande d'\xC3\xAAtre root : disque plein et lecture "
                            "seule r\xC3\xA9"
                            "els non test\xC3\xA9s (l'interface TSystemeFichiers les couvre)";
        }
        if (mount("tmpfs", Racine.c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "montage d'un tmpfs refus\xC3\xA9 ici (" << RaisonSysteme(errno)
                         << ") : disque plein et lecture seule r\xC3\xA9"
                            "els non test\xC3\xA9s";
        }
        Monte = true;
    }
    void TearDown() override {
        if (Monte) {
            // A mount point cannot be removed as a folder, so the tmpfs has to go first.
            umount(Racine.c_str());
        }
    }
    bool Monte = false;
};

TEST_F(SystemeDeFichiersMonte, DisquePleinPuisLectureSeule) {
    const std::string cible = Chemin("image.png");
    Ecrit(cible, "ancien");
    // Fill the filesystem.
    Ecrit(Chemin("remplissage"), std::string(200000, 'r'));
    // The filler asks for 200000 bytes of a 65536-byte filesystem: the stream takes what fits and
    // its failure is ignored on purpose. The target was written before it, so its own content is
    // already stored.
    EXPECT_EQ(EcritFichier(cible, std::string(100000, 'n')),
              std::optional<std::string>("Plus de place sur le disque"));
    EXPECT_EQ(Lit(cible), "ancien");
    EXPECT_EQ(Noms(Racine), (std::vector<std::string>{"image.png", "remplissage"}));

    // A remount changes the options of the same filesystem, so the files stay. It would be refused
    // as busy if the failed write had left its temporary open for writing.
    ASSERT_EQ(mount("tmpfs", Racine.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    EXPECT_EQ(EcritFichier(cible, "x"),
              std::optional<std::string>("Syst\xC3\xA8me de fichiers en lecture seule"));
    EXPECT_EQ(Lit(cible), "ancien");
}

#endif

} // namespace
