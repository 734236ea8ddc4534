#pragma once
// The texts of the two value labels, shared by the window and the command line.

#include <string>

// "f(xM)= " and the value written with "0.######" and the regional decimal separator.
std::string TexteFxM(double Valeur);

// "f'(xM)= " and the value, written the same way.
std::string TexteDerivee(double Valeur);

// The design captions, and the caption of the derivative label when the box is unticked.
inline constexpr const char* TexteFxMInitial = "f(xM)=";
inline constexpr const char* TexteDeriveeInitial = "f'(xM)=";
inline constexpr const char* TexteDeriveeEfface = "f'(xM)= ";
