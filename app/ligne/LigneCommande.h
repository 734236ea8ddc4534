#pragma once
// Command-line modes of the program (image export, table of values, --help, --version).

#include <optional>

// The program's reverse-domain identity: the name of its launcher, icon and catalogue entry.
inline constexpr char IdentifiantBureau[] = "org.kormalix.kormalix";

// Runs the headless mode that argv asks for, creating its own application object, and returns
// the process's exit status; returns nothing when argv asks for the window.
std::optional<int> ExecuteLigneDeCommande(int argc, char** argv);
