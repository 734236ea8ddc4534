#pragma once
// What the POSIX tests of the file layer share: a folder of the test's own, and a read that fails
// after a first piece.

#include "systeme/Ecriture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder of the test's own under TMPDIR, removed with its content afterwards.
class TDossierPosix : public testing::Test {
protected:
    TDossierPosix() {
        std::string modele = (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
        modele += "/kormalix-test-XXXXXX";
        Racine = mkdtemp(modele.data()) != nullptr ? modele : std::string();
    }
    ~TDossierPosix() override {
        if (!Racine.empty()) {
            nftw(
                Racine.c_str(),
                [](const char* Nom, const struct stat*, int, struct FTW*) { return remove(Nom); },
                16, FTW_DEPTH | FTW_PHYS);
        }
    }
    void SetUp() override { ASSERT_FALSE(Racine.empty()) << "mkdtemp"; }
    std::string Chemin(const std::string& Nom) const { return Racine + "/" + Nom; }
    std::string Racine;
};

// Reads at most Morceau bytes, then fails with EIO, as when the file's disk goes away under it.
class TLectureInterrompue : public TSystemeFichiers {
public:
    explicit TLectureInterrompue(size_t Morceau) : FMorceau(Morceau) {}
    ssize_t Lit(int Descripteur, char* Octets, size_t Nombre) override {
        if (FLus > 0) {
            errno = EIO;
            return -1;
        }
        const ssize_t n = TSystemeFichiers::Lit(Descripteur, Octets, std::min(Nombre, FMorceau));
        FLus += n;
        return n;
    }
    ssize_t FLus = 0;

private:
    size_t FMorceau;
};
