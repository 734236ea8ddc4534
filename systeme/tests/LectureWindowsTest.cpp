// Reading a whole file on Windows: a regular file read whole or cut at the limit, a folder and a
// device refused, a failing read giving its French reason.

#include "systeme/Lecture.h"

#include "Windows.h"

#include <gtest/gtest.h>

#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

// Lets one piece of at most 5 bytes through, then makes each later read fail, so that LitFichier
// meets an error with bytes already in hand. FLus serves both as the count and as the switch
// between the two.
class TLectureInterrompue : public TSystemeFichiers {
public:
    bool Lit(void* Fichier, char* Octets, unsigned long Nombre, unsigned long* Lus) override {
        if (FLus > 0) {
            // Set by hand because no system call fails here: this leaves the thread's last error
            // as a failing ReadFile would.
            SetLastError(ERROR_NOT_READY);
            return false;
        }
        const bool lu = TSystemeFichiers::Lit(Fichier, Octets, Nombre < 5 ? Nombre : 5, Lus);
        // The count is used only after a successful read; a failed first read leaves FLus at 0,
        // and the next call goes to the real file again.
        FLus += lu ? *Lus : 0;
        return lu;
    }
    unsigned long FLus = 0;
};

TEST(LectureWindows, UnFichierEstLuEntierOuCoupeUnDossierEtUnPeripheriqueSontRefuses) {
    const TDossierTemporaire dossier;
    const std::string chemin = dossier.Chemin("a.txt");
    Ecrit(chemin, std::string(3000, 'k'));
    EXPECT_EQ(LitFichier(chemin, 5000).Octets, std::string(3000, 'k'));
    const TLectureFichier coupe = LitFichier(chemin, 10);
    EXPECT_TRUE(coupe.TropGros);
    EXPECT_EQ(coupe.Octets, std::string(10, 'k'));
    EXPECT_EQ(LitFichier(dossier.Chemin(), 10).Raison.value_or("lu"), "Est un dossier");
    // NUL is a device name that Windows resolves without any folder, so this case needs no file of
    // its own.
    EXPECT_EQ(LitFichier("NUL", 10).Raison.value_or("lu"), "n'est pas un fichier ordinaire");
    EXPECT_EQ(LitFichier(dossier.Chemin("absent"), 10).Raison.value_or("lu"),
              "Aucun fichier ou dossier de ce nom");

    // The layer holds only this object's address, so it is withdrawn right after the call and
    // before the object goes out of scope. Of the 3000 bytes, 5 are read before the failure.
    TLectureInterrompue systeme;
    DefinitSystemeFichiers(&systeme);
    const TLectureFichier interrompue = LitFichier(chemin, 5000);
    DefinitSystemeFichiers(nullptr);
    EXPECT_TRUE(interrompue.Raison.has_value());
    EXPECT_TRUE(interrompue.Octets.empty());
}

} // namespace
