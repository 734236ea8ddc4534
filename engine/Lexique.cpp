/*
 * Cuts number and name tokens out of a formula text and keeps the code, place and length of a
 * compile error in three globals. The two token readers share a cursor counted from 1: they start
 * on the token's first character and leave the cursor just past its last one. Reading past the end
 * gives 0, which is neither digit, capital nor blank, so the scanning loops stop there without a
 * length test.
 */
#include "engine/Lexique.h"

#include <charconv>
#include <system_error>

std::uint8_t CodeErreur = 0;
std::size_t PositionErreur = 0;
std::size_t LongueurErreur = 0;

void SignaleErreur(std::uint8_t Code, std::size_t Position, std::size_t Longueur) {
    CodeErreur = Code;
    PositionErreur = Position;
    LongueurErreur = Longueur;
}

namespace {

bool EstChiffre(char C) {
    return C >= '0' && C <= '9';
}
bool EstCapitale(char C) {
    return C >= 'A' && C <= 'Z';
}

} // namespace

char CaractereEn(std::string_view Texte, std::size_t Position) {
    if (Position == 0 || Position > Texte.size())
        return '\0';
    return Texte[Position - 1];
}

void SauteBlancs(std::string_view Texte, std::size_t& Position) {
    while (CaractereEn(Texte, Position) == ' ')
        ++Position;
}

double LitNombre(std::string_view Texte, std::size_t& Position) {
    const std::size_t Debut = Position;
    auto Avance = [&] { ++Position; };
    auto AvanceChiffres = [&] {
        while (EstChiffre(CaractereEn(Texte, Position)))
            Avance();
    };
    Avance();
    AvanceChiffres();
    if (CaractereEn(Texte, Position) == '.') {
        Avance();
        AvanceChiffres();
    }
    bool ExposantNegatif = false;
    // An E after the digits is taken as an exponent whatever follows it. In 2EXP(X) the token is
    // thus 2E; from_chars stops after the 2, Fin differs from Dernier and the number is refused.
    if (CaractereEn(Texte, Position) == 'E') {
        Avance();
        const char Signe = CaractereEn(Texte, Position);
        if (Signe == '+' || Signe == '-') {
            ExposantNegatif = Signe == '-';
            Avance();
        }
        AvanceChiffres();
    }
    const std::size_t Longueur = Position - Debut;
    if (Longueur > LongueurMaxJeton) {
        SignaleErreur(ErreurNombre, Debut, Longueur);
        return 0.0;
    }
    const char* Premier = Texte.data() + (Debut - 1);
    const char* Dernier = Premier + Longueur;
    double Valeur = 0.0;
    const auto [Fin, Erreur] = std::from_chars(Premier, Dernier, Valeur);
    // 1E-400 ends here as 0.0, while 1E400 goes on to the error below.
    if (Erreur == std::errc::result_out_of_range && ExposantNegatif && Fin == Dernier) {
        // Too small for a double: it rounds to zero, like any underflow. (With at most 79
        // characters, a number out of range with a negative exponent can only be tiny.)
        return 0.0;
    }
    if (Erreur != std::errc() || Fin != Dernier) {
        SignaleErreur(ErreurNombre, Debut, Longueur);
        return 0.0;
    }
    return Valeur;
}

std::string LitIdentificateur(std::string_view Texte, std::size_t& Position) {
    const std::size_t Debut = Position;
    // The first character is taken untested. From position 2 of 2SIN(X) this gives SIN and leaves
    // Position at 5, on the parenthesis.
    ++Position;
    for (char C = CaractereEn(Texte, Position); EstCapitale(C) || EstChiffre(C);
         C = CaractereEn(Texte, Position))
        ++Position;
    return std::string(Texte.substr(Debut - 1, Position - Debut));
}

std::string MessageErreur() {
    // Indexed by CodeErreur, so the order must follow the enum. The last message is split because
    // the c after \xE9 would be read as one more hexadecimal digit.
    static constexpr std::string_view Messages[] = {
        "",
        "Erreur de syntaxe.",
        "Symbole inconnu.",
        "Identificateur d\xE9j\xE0 utilis\xE9.",
        "Expression attendue.",
        "M\xE9moire insuffisante.",
        "Erreur de parenth\xE8ses.",
        "Mot inconnu.",
        "Nombre mal \xE9"
        "crit.",
    };
    const std::uint8_t Code = CodeErreur;
    CodeErreur = 0;
    if (Code >= std::size(Messages))
        return {};
    return std::string(Messages[Code]);
}
