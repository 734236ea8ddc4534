#pragma once
// The run-time conversions between reals and their plain decimal text (always with a point).

#include <cstddef>
#include <string>
#include <string_view>

struct TConversionReel {
    double Valeur;        // the real read; 0 when the text is not a number
    std::size_t Position; // 0 on success, else the 1-based position of the first wrong character
};

// Reads a real: leading blanks, an optional sign, digits with an optional point and fraction,
// an optional exponent (E or e, optional sign, digits), and nothing after it. A text that is
// empty, malformed or out of the range of a double is not a number.
TConversionReel ConvertitReel(std::string_view Texte);

// The real with exactly Decimales decimals, a point and no blanks (-4 gives "-4.00"). A value
// that rounds to zero is written without sign.
std::string EcritReel(double Valeur, int Decimales = 2);

// The text with every comma between two digits replaced by a point ("0,1" reads as "0.1"), so
// that a French student's decimal comma reads as the decimal point; other commas stay.
std::string VirguleEnPoint(std::string_view Texte);
