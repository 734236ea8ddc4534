#pragma once
// What the Windows tests of the system layer share: a folder of their own, files read and
// written whole, the names in a folder, UTF-8 and UTF-16, and a child program with a console of
// its own.

#include <string>
#include <string_view>
#include <vector>

std::wstring Large(std::string_view Utf8);
std::string Etroit(std::wstring_view Large);

// A fresh folder under the temporary folder, removed with its content afterwards.
class TDossierTemporaire {
public:
    TDossierTemporaire();
    ~TDossierTemporaire();
    TDossierTemporaire(const TDossierTemporaire&) = delete;
    TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;
    const std::string& Chemin() const { return FChemin; } // UTF-8, without a final separator
    std::string Chemin(const std::string& Nom) const { return FChemin + "\\" + Nom; }

private:
    std::string FChemin;
};

std::string Lit(const std::string& Chemin); // UTF-8 path; empty when the file cannot be read
void Ecrit(const std::string& Chemin, const std::string& Contenu);

// The names in a folder, "." and ".." left out, sorted, in UTF-8.
std::vector<std::string> Noms(const std::string& Dossier);

// Runs kormalix_systeme_enfant (beside the running program) with Arguments in a console of its
// own, and returns its exit code; -1 when it could not start or did not end within 30 s.
long LanceEnfant(const std::vector<std::string>& Arguments);
