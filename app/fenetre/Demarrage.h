#pragma once
// What the program sets up before its window exists.

#include <optional>
#include <string>

class QApplication;

// When the window could not be shown for want of a display (the X11 or Wayland platform with
// neither DISPLAY nor WAYLAND_DISPLAY set): the French message to print. Checked before any
// application object exists, since Qt aborts when it finds no display.
std::optional<std::string> AbsenceAffichage();

// Names, icon, French translations of Qt's own texts, regional decimal separator.
void PrepareApplication(QApplication& Application);
