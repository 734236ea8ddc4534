#pragma once
// Character rules of the formula language and the compile error code.
// Texts are Windows-1252 bytes; positions are numbered from 1, and reading beyond the last
// character gives the code 0, which stands for the end of the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// 0 = no error; 1 to 8 index the messages given by MessageErreur. Set by the compiler at the
// first error, cleared only by MessageErreur.
extern std::uint8_t CodeErreur;

// Where the compiler stopped, set with each CodeErreur: the first character at fault
// (numbered from 1 in the compiled text; one past its end when the text ended too soon) and
// how many characters it covers: the whole word for "Mot inconnu." on a name, the whole token
// for "Nombre mal écrit.", else 1 (0 at the end of the text). Both 0 when no place applies
// (memory). MessageErreur leaves them, so they can be read after the message is shown.
extern std::size_t PositionErreur;
extern std::size_t LongueurErreur;

// Sets CodeErreur and the place of the error.
void SignaleErreur(std::uint8_t Code, std::size_t Position, std::size_t Longueur);

// The codes, their messages, and a text that raises each one.
enum : std::uint8_t {
    ErreurSyntaxe = 1,               // "Erreur de syntaxe."; never raised
    ErreurSymboleInconnu = 2,        // "Symbole inconnu."; never raised
    ErreurIdentificateurUtilise = 3, // "Identificateur déjà utilisé."; never raised
    ErreurExpressionAttendue = 4,    // "Expression attendue.": "", "2+", "3X*"
    ErreurMemoire = 5,               // "Mémoire insuffisante.": no memory left while compiling
    ErreurParentheses = 6,           // "Erreur de parenthèses.": "(2", "SIN X", "2)+3"
    ErreurMotInconnu = 7,            // "Mot inconnu.": "SINX", "PIX", "+3", "0,5"
    ErreurNombre = 8,                // "Nombre mal écrit.": "2E", "2EXP(X)", "1E400"
};

// Longest number or name token the compiler accepts.
constexpr std::size_t LongueurMaxJeton = 79;

namespace DetailLexique {
inline constexpr std::array<unsigned char, 256> TableMajuscules = [] {
    std::array<unsigned char, 256> T{};
    for (int I = 0; I < 256; ++I)
        T[I] = static_cast<unsigned char>(I);
    for (int I = 'a'; I <= 'z'; ++I)
        T[I] = static_cast<unsigned char>(I - 'a' + 'A');
    T[0xE0] = 'A';
    T[0xE9] = T[0xE8] = T[0xEA] = T[0xEB] = 'E';
    T[0xEE] = T[0xEF] = 'I';
    T[0xF4] = T[0xF6] = 'O';
    T[0xF9] = T[0xFB] = T[0xFC] = 'U';
    T[0xE7] = 'C';
    return T;
}();
} // namespace DetailLexique

// Folds a small letter, plain or accented, to its plain capital; any other byte is unchanged.
inline char Majuscule(char C) {
    return static_cast<char>(DetailLexique::TableMajuscules[static_cast<unsigned char>(C)]);
}

char CaractereEn(std::string_view Texte, std::size_t Position);
void SauteBlancs(std::string_view Texte, std::size_t& Position);

// Reads a number token at Position (which holds a digit). Sets CodeErreur to 8 and gives 0.0
// for a malformed, overlong or too large number.
double LitNombre(std::string_view Texte, std::size_t& Position);

// Reads a name token at Position (which holds a capital): capitals and digits.
std::string LitIdentificateur(std::string_view Texte, std::size_t& Position);

// The message of the current CodeErreur ("" for 0), then resets the code to 0.
std::string MessageErreur();
