#include "app/LigneCommande.h"

// Placeholder until the command-line modes exist: every invocation opens the window.
std::optional<int> ExecuteLigneDeCommande(int, char**) { return std::nullopt; }
