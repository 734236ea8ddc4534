#pragma once
// The French rule of spaces around punctuation, for every text shown to the user (the window,
// the help, --help, the messages on standard error): a narrow no-break space (U+202F) before
// « ; : ! ? » and inside « ». Texts read by scripts (the standard output of --etude, --tableau and
// --image, the LaTeX, the CSV) and the engine's own messages keep their ordinary spaces; texts
// shared with them get the rule where they are shown. Plain C++, UTF-8.

#include <string>
#include <string_view>

// U+202F in UTF-8.
inline constexpr char EspaceFine[] = "\xE2\x80\xAF";

// Texte with each ordinary or no-break space before ; : ! ? or after « or before » made narrow;
// nothing else changes.
std::string EspacesFines(std::string_view Texte);
