#pragma once
// The text of the settings file, read and written without Qt: sections "[fenetre]", lines
// "cle=valeur", the keys of a list group written "1\nom", values quoted and escaped where they
// need it and bytes written "@ByteArray(...)", as QSettings writes its INI format, so that a file
// written by either reads the same in the other. Plain C++.
//
// Reading keeps every entry that reads whole: a line that is no entry, a broken section header
// with the entries under it, a value that cannot be decoded (a bad escape, an open quote, bytes
// that are not UTF-8, a list, a type other than text and bytes) is dropped alone, and said so.

#include "app/modele/Reglages.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TFichierIni : public TMagasinReglages {
public:
    TFichierIni() = default;
    // The entries of Texte; Abime becomes true when anything was dropped. A key given twice
    // keeps its last value.
    static TFichierIni Lit(std::string_view Texte, bool& Abime);
    // The whole text, the sections in the order their first key was written.
    std::string Texte() const;

    std::optional<std::string> Lit(const std::string& Cle) const override;
    std::optional<std::string> LitOctets(const std::string& Cle) const override;
    void Ecrit(const std::string& Cle, const std::string& Texte) override;
    void EcritOctets(const std::string& Cle, const std::string& Octets) override;
    void Efface() override;

    std::size_t Taille() const { return FEntrees.size(); }
    // The lines read by the last Lit (the work it did, bounded by the text's size).
    std::size_t LignesLues() const { return FLignesLues; }

private:
    struct TEntree {
        std::string Cle; // "fenetre/formule"
        std::string Valeur;
        bool Octets = false;
    };
    void Place(const std::string& Cle, std::string Valeur, bool Octets);

    std::vector<TEntree> FEntrees;
    std::map<std::string, std::size_t, std::less<>> FIndex;
    std::size_t FLignesLues = 0;
};
