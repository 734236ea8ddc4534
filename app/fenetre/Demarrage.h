#pragma once
// What the program sets up before its window exists.

#include <optional>
#include <string>

class QApplication;

// When the window could not be shown for want of a display (every platform Qt would try for
// this command line is X11 or Wayland, and none of their servers answers): the French message
// to print. Checked before any application object exists, since Qt aborts when it finds no
// display.
std::optional<std::string> AbsenceAffichage(int argc, char** argv);

// Names, icon, French translations of Qt's own texts, regional decimal separator.
void PrepareApplication(QApplication& Application);
