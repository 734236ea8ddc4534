#pragma once
// Which window platform Qt would start, and whether its display server answers: asked before
// any application object exists, since Qt ends the program when it finds no display.

#include <optional>
#include <string>
#include <vector>

// The platforms Qt would try, in order: the value of the last -platform (or --platform) among
// Arguments (the command line after the program's name), else QT_QPA_PLATFORM, else this
// system's own (xcb and wayland on Linux and the BSDs, windows, cocoa); a list is split at ';'
// and each name loses its options (":...").
std::vector<std::string> PlateformesQt(const std::vector<std::string>& Arguments);

// Whether the display server of Plateforme answers: for xcb the X server that DISPLAY names,
// for the wayland platforms the socket WAYLAND_DISPLAY names (wayland-0 when it is unset) in
// XDG_RUNTIME_DIR. Any other platform (offscreen, minimal, vnc, eglfs, windows...) needs none.
bool ServeurJoignable(const std::string& Plateforme);

// Why the window cannot be shown, in French (« ni DISPLAY ni WAYLAND_DISPLAY n'est défini »),
// when every platform Qt would try is xcb or wayland and none of their servers answers; nothing
// otherwise, and never on Windows or macOS.
std::optional<std::string> AffichageInjoignable(const std::vector<std::string>& Arguments);
