#pragma once
// Formatting of a real by a picture, as the labels of the plane and of the window use it. The
// result is UTF-8 (the picture's literals are copied as they are).
//
// The picture has up to three sections separated by ';' (a ';' inside quotes does not count):
// the first for positive values, the second for negative ones, the third for zero. A negative
// value formatted through a non-empty second section is written as its absolute value, the
// section's literals being its only sign; without a second section it gets a '-' just before its
// first digit. In a section:
//   '0'  digit place always written (a zero when the value has no digit there);
//   '#'  digit place written only for a significant digit;
//   '.'  the first one places the decimal separator Separateur (a Latin-1 character, written
//        in UTF-8 like the whole result); it is dropped when
//        no decimal remains; later ones are literals;
//   '...' or "..." literal text, written without the quotes; any other character is a literal.
// The value is rounded to as many decimals as there are digit places after the point; trailing
// zero decimals are dropped down to the last '0' place. Digits beyond the places before the point
// are all written; no digit grouping.
//
// Choices for cases labels of a valid plane never reach:
//   - rounding is decimal rounding of the exact binary value, exact halves away from zero
//     (0.125 with two decimals gives 0.13; 0.145, stored just below, gives 0.14);
//   - a value that rounds to zero at the precision of its section is written as zero: through
//     the third section when there is one, otherwise through the first one, without sign; when
//     no digit place would write anything at all (zero through "#.##"), a single "0" is written;
//   - a magnitude of 1e18 or more is written in exponent form with the shortest digits that read
//     back to the same double (1.5E+20), between the section's leading and trailing literals;
//   - NaN gives "NAN", infinities "INF" and "-INF";
//   - an empty picture gives the shortest text that reads back to the same double;
//   - a section without digit place writes its literals only.

#include <string>
#include <string_view>

std::string FormatFloat(std::string_view Format, double Valeur, char Separateur = '.');
// The same text appended to Texte; a picture of one '0' place, the point and decimal places
// ("0.######") is written without building any other string (the table of values writes
// millions).
void AjouteFormatFloat(std::string& Texte, std::string_view Format, double Valeur,
                       char Separateur = '.');
