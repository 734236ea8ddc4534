#pragma once
// Command-line modes of the program (image export, table of values, --help, --version).

#include "app/Programme.h"

#include <optional>

// Runs the headless mode that argv asks for, creating its own application object, and returns
// the process's exit status; returns nothing when argv asks for the window.
std::optional<int> ExecuteLigneDeCommande(int argc, char** argv);
