// Ctrl+C on Windows, each case in a child program with a console of its own: the flag of a long
// job, a file removed before the end, and a write interrupted halfway that leaves the old file.

#include "Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The child's exit code when it outlived an interruption that should have ended it.
constexpr long Survecu = 3;

TEST(InterruptionWindows, LeDrapeauSeLeveEtLeProgrammeContinuePuisLAncienGestionnaireRevient) {
    EXPECT_EQ(LanceEnfant({"drapeau"}), 0);
}

TEST(InterruptionWindows, LeFichierDisparaitEtLeProgrammeSeTermine) {
    const TDossierTemporaire dossier;
    const std::string fichier = dossier.Chemin("temporaire");
    Ecrit(fichier, "x");
    const long code = LanceEnfant({"suppression", fichier});
    EXPECT_NE(code, Survecu);
    EXPECT_NE(code, -1);
    EXPECT_EQ(Noms(dossier.Chemin()), std::vector<std::string>{});
}

TEST(InterruptionWindows, UneEcritureInterrompueNeLaisseQueLAncienFichier) {
    const TDossierTemporaire dossier;
    const std::string cible = dossier.Chemin("image.png");
    Ecrit(cible, "ancien");
    const long code = LanceEnfant({"ecriture", cible});
    EXPECT_NE(code, Survecu);
    EXPECT_NE(code, -1);
    EXPECT_EQ(Lit(cible), "ancien");
    EXPECT_EQ(Noms(dossier.Chemin()), std::vector<std::string>{"image.png"});
}

} // namespace
