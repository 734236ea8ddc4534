// libFuzzer entry point over the settings' text: any bytes read as a settings file give settings
// that the model takes whole, and that, written again, read back the same without damage.
#include "app/modele/Ini.h"
#include "app/modele/Modele.h"
#include "app/modele/Reglages.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Faute(const char* Quoi) {
    std::fprintf(stderr, "%s\n", Quoi);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Octets, std::size_t Taille) {
    const std::string_view texte(reinterpret_cast<const char*>(Octets), Taille);
    bool abime = false;
    TBilanReglages bilan;
    const TReglages lus = LitReglages(TFichierIni::Lit(texte, abime), &bilan);
    if (RefusSeance(lus.Seance)) {
        Faute("des reglages lus que le modele refuse");
    }
    if (bilan.Lectures > 400) {
        Faute("un travail de lecture qui depend du fichier");
    }
    TModele modele;
    if (!modele.PrendSeance(lus.Seance)) {
        Faute("une seance lue que le modele ne prend pas");
    }
    TFichierIni ecrit;
    EcritReglages(lus, ecrit);
    bool abimeRelu = false;
    TBilanReglages bilanRelu;
    const TReglages relus = LitReglages(TFichierIni::Lit(ecrit.Texte(), abimeRelu), &bilanRelu);
    if (abimeRelu || bilanRelu.Abime || !(relus == lus)) {
        Faute("des reglages ecrits qui ne se relisent pas a l'identique");
    }
    return 0;
}
