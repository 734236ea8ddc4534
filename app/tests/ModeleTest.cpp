// The session model alone, without Qt: compiling, reading xM, the functions added, removed and
// renamed, the parameters and their table, the notifications, the study service and its cache,
// and the settings built from the model and applied to it.
#include "app/modele/Modele.h"
#include "app/modele/Etudes.h"
#include "app/modele/Ini.h"
#include "app/modele/Reglages.h"
#include "app/modele/Seance.h"
#include "engine/Moteur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Gives the id of f, which TModele creates itself and which cannot be removed or renamed. The
// tests ask for it again at each call instead of storing it, so the id comes from the model they
// are working on even where a test holds several models.
TIdFonction IdF(const TModele& m) {
    return m.F().Id;
}

TEST(ModeleCompilation, GardeLaFormuleEnMajusculesEtRendLesErreurs) {
    // A new model already holds a typed formula in Saisie and an abscissa for M, but Compilee
    // stays null until Trace is called. Code that reads F() must therefore test Compilee before
    // evaluating.
    TModele modele;
    EXPECT_EQ(modele.F().Compilee, nullptr) << "f is typed, not yet traced";
    EXPECT_EQ(modele.F().Saisie, "-0.2x\xC2\xB2+8");
    EXPECT_DOUBLE_EQ(modele.Xm(), -4.0);
    EXPECT_FALSE(modele.Tangente());

    const TResultatCompilation reussie = modele.Trace(IdF(modele), "-0.2x\xC2\xB2+8");
    EXPECT_TRUE(reussie.Reussie());
    EXPECT_TRUE(reussie.Message.empty());
    ASSERT_NE(modele.F().Compilee, nullptr);
    // The engine's text has one byte per character: the two bytes C2 B2 typed for the square
    // become the single byte B2, and letters become capitals. Saisie keeps the typed UTF-8, so the
    // two strings must not be compared or exchanged.
    EXPECT_EQ(modele.F().TexteMoteur, "-0.2X\xB2+8");

    struct TCas {
        const char* Texte;
        int Code;
        const char* Message; // UTF-8
    };
    const TCas erreurs[] = {
        {"2*", 4, "Expression attendue."},
        {"sin(x", 6, "Erreur de parenth\xC3\xA8ses."},
        {"y+1", 7, "Mot inconnu."},
        {"", 4, "Expression attendue."}, // f is never empty
    };
    // The same model serves the four rows in turn. The first row starts from a compiled f and
    // shows that a failure drops it; the next ones start from a null Compilee and show that it
    // stays null and that the code of one failure does not colour the next.
    for (const TCas& cas : erreurs) {
        const TResultatCompilation echec = modele.Trace(IdF(modele), cas.Texte);
        EXPECT_EQ(echec.Code, cas.Code) << cas.Texte;
        EXPECT_EQ(echec.Message, cas.Message) << cas.Texte;
        EXPECT_EQ(modele.F().Compilee, nullptr) << "a failure drops the formula held";
        EXPECT_TRUE(modele.F().TexteMoteur.empty());
    }
    // The engine's code was read: the next text compiles.
    EXPECT_TRUE(modele.Trace(IdF(modele), "x").Reussie());
    EXPECT_NE(modele.F().Compilee, nullptr);
    EXPECT_EQ(CodeErreur, 0);
}

// Where the compiler stopped, in typed characters (from 1): what the boxes select.
TEST(ModeleCompilation, RendLEndroitDeLErreurDansLeTexteTape) {
    struct TCas {
        const char* Texte;
        // Positions count characters, not bytes: the last row's first character takes four bytes
        // in UTF-8 and still gives a length of 1. A length of 0 stands for the end of the text,
        // with Debut one past the last character: "(2" has two characters, so 3.
        std::size_t Debut, Longueur;
    } const cas[] = {
        {"2+sinx", 3, 4},             // the whole unknown word
        {"2*(x+1))", 8, 1},           // one character
        {"(2", 3, 0},                 // the end of the text
        {"1,5+,", 5, 1},              // the decimal comma is read, the other one is not
        {"\xF0\x9D\x91\xA5+x", 1, 1}, // a character beyond 16 bits is one character
    };
    for (const TCas& c : cas) {
        TModele modele;
        const TResultatCompilation r = modele.Trace(IdF(modele), c.Texte);
        ASSERT_FALSE(r.Reussie()) << c.Texte;
        EXPECT_EQ(r.Plage.Debut, c.Debut) << c.Texte;
        EXPECT_EQ(r.Plage.Longueur, c.Longueur) << c.Texte;
    }
    // The decimal comma becomes a point in the engine's text. Both take one character, so this
    // change does not move the positions checked above.
    TModele modele;
    EXPECT_TRUE(modele.Trace(IdF(modele), "-0,2x\xC2\xB2+8").Reussie());
    EXPECT_EQ(modele.F().TexteMoteur, "-0.2X\xB2+8");
}

TEST(ModeleCompilation, CoupeLeTexteA255Caracteres) {
    TModele modele;
    std::string texte;
    for (int i = 0; i < 150; ++i) {
        // The text typed has 300 characters. Cut at 255 it keeps 127 pairs, which make 254
        // characters, and then one more "x". Because the limit is odd the cut falls after an
        // operand; after a "+" the same text would fail with "Expression attendue.".
        texte += "x+";
    }
    EXPECT_TRUE(modele.Trace(IdF(modele), texte).Reussie());
    std::string attendu;
    for (int i = 0; i < 127; ++i) {
        attendu += "X+";
    }
    EXPECT_EQ(modele.F().TexteMoteur, attendu + "X");
    // Saisie is plain ASCII here, so size() counts characters as well as bytes. With accented text
    // or superscripts the two counts would differ.
    EXPECT_EQ(modele.F().Saisie.size(), 255u) << "the typed text is kept to 255 characters too";
}

TEST(ModeleCompilation, LaFonctionCompileeEvalueEtDeriveParSaPropreTable) {
    TModele modele;
    ASSERT_TRUE(modele.Trace(IdF(modele), "x^3-3x").Reussie());
    // The shared pointer keeps this compile alive after the model replaces it. The last line of
    // the test depends on it: f is then "1/x" in the model, while the pointer still gives 27 - 9 =
    // 18 at 3.
    const std::shared_ptr<const TFonctionCompilee> f = modele.F().Compilee;
    EXPECT_DOUBLE_EQ(*f->Valeur(2), 2.0);
    // X() gives back the abscissa of the last evaluation, so this check has to follow Valeur(2)
    // directly. An evaluation put between the two would change what it reads.
    EXPECT_DOUBLE_EQ(*f->X(), 2.0);
    EXPECT_DOUBLE_EQ(*f->Etudiee().Derivee(2), 9.0); // exact: 3x² - 3
    const TNombreDerive d = NombreDerive(f->Etudiee(), 2);
    ASSERT_EQ(d.Genre, TGenreNombreDerive::Derivable);
    EXPECT_DOUBLE_EQ(d.Valeur, 9.0);

    ASSERT_TRUE(modele.Trace(IdF(modele), "1/x").Reussie());
    // An abscissa outside the domain gives an empty optional, not an infinity or a NaN. Callers
    // must test the result before dereferencing it, as the neighbouring lines may do since they
    // stay inside the domain.
    EXPECT_FALSE(modele.F().Compilee->Valeur(0));
    EXPECT_DOUBLE_EQ(*modele.F().Compilee->Etudiee().Derivee(2), -0.25);
    EXPECT_DOUBLE_EQ(*f->Valeur(3), 18.0) << "the earlier compile is still whole";
}

// "³" after a factor is its cube, with the binding "²" has: compared with the same formula
// written out with "^" and parentheses, at abscissas where both are defined.
TEST(ModeleCompilation, LeCubeSeLitCommeLeCarre) {
    // Each row pairs a formula using the sign with the reading expected of it. The sign binds
    // tighter than "^" on either side: in "x^2³" it cubes the exponent and gives x^8, while in
    // "x³^2" the cube is squared and gives x^6. A leading minus stays outside the cube.
    struct TCas {
        const char* Cube;
        const char* Ecrit;
    } const cas[] = {
        {"x\xC2\xB3", "x^3"},
        {"x\xC2\xB3-3x", "x^3-3x"},
        {"2x\xC2\xB3", "2*(x^3)"},
        {"-x\xC2\xB3", "-(x^3)"},
        {"(x+1)\xC2\xB3", "(x+1)^3"},
        {"2(x+1)\xC2\xB3", "2*((x+1)^3)"},
        {"sin(x)\xC2\xB3", "(sin(x))^3"},
        {"RAC (x+4)\xC2\xB3", "(RAC(x+4))^3"},
        {"2^x\xC2\xB3", "2^(x^3)"},
        {"1.1^-x\xC2\xB3", "1.1^(-(x^3))"},
        {"x^2\xC2\xB3", "x^8"},
        {"x\xC2\xB3^2", "x^6"},
        {"x \xC2\xB3", "x^3"},
        {"PI\xC2\xB3", "31.00627668029982"},
        {"2.5E-1\xC2\xB3", "0.015625"},
        {"x\xC2\xB2+x\xC2\xB3", "x*x+x*x*x"},
        {"1/x\xC2\xB3", "1/(x^3)"},
    };
    for (const TCas& c : cas) {
        TModele cube;
        TModele ecrit;
        ASSERT_TRUE(cube.Trace(IdF(cube), c.Cube).Reussie()) << c.Cube;
        ASSERT_TRUE(ecrit.Trace(IdF(ecrit), c.Ecrit).Reussie()) << c.Ecrit;
        // The abscissas avoid 0, where 1/x³ has no value, and stay above -4, where the square root
        // stops being defined. Negative ones are needed to tell -(x^3) from a reading where the
        // sign would matter to the power.
        for (const double x : {-1.7, -0.5, 0.3, 1.0, 1.9}) {
            const std::optional<double> a = cube.F().Compilee->Valeur(x);
            const std::optional<double> b = ecrit.F().Compilee->Valeur(x);
            ASSERT_EQ(a.has_value(), b.has_value()) << c.Cube << " en " << x;
            if (a) {
                // The tolerance is absolute below 1 and relative above. For x^8 at 1.9, about 170,
                // it allows about 1.7E-10, which a fixed 1E-12 would make too strict for two
                // different ways of computing the power.
                EXPECT_NEAR(*a, *b, 1e-12 * std::max(1.0, std::fabs(*b))) << c.Cube << " en " << x;
            }
        }
    }
    // With a parameter: a x³ is a·x³; its derivative is exact.
    TModele modele;
    ASSERT_EQ(modele.AjouteParametre('a', 2), TRefusParametre::Aucun);
    ASSERT_TRUE(modele.Trace(IdF(modele), "ax\xC2\xB3").Reussie());
    // With a = 2 and x = 3 the value is 2·27 and the derivative 6·9, which happen to be the same
    // number, 54.
    EXPECT_DOUBLE_EQ(*modele.F().Compilee->Valeur(3), 54.0);
    EXPECT_DOUBLE_EQ(*modele.F().Compilee->Etudiee().Derivee(3), 54.0); // 6x²
    EXPECT_EQ(modele.F().Saisie, "ax\xC2\xB3") << "the box keeps what was typed";
}

// A "³" that follows no factor, or a square or a cube, is an error where it was typed; the
// positions of every other error stay those of the typed text.
TEST(ModeleCompilation, LesErreursAutourDuCubeDesignentLeTexteTape) {
    // Two superscripts in a row are not reported at the same place. After a square the cube is the
    // character at fault, so "x²³" gives 3. When the cube comes first, it is the cube itself that
    // is designated, so "x³³" and "x³²" both give 2.
    struct TCas {
        const char* Texte;
        int Code;
        std::size_t Debut, Longueur;
    } const cas[] = {
        {"\xC2\xB3", ErreurMotInconnu, 1, 1},
        {"x+\xC2\xB3", ErreurMotInconnu, 3, 1},
        {"x\xC2\xB2\xC2\xB3", ErreurMotInconnu, 3, 1},
        {"x\xC2\xB3\xC2\xB3", ErreurMotInconnu, 2, 1},
        {"x\xC2\xB3\xC2\xB2", ErreurMotInconnu, 2, 1},
        {"x\xC2\xB3+", ErreurExpressionAttendue, 4, 0},
        {"(x\xC2\xB3", ErreurParentheses, 4, 0},
        {"2^x\xC2\xB3+sinx", ErreurMotInconnu, 6, 4},
        {"x\xC2\xB3)", ErreurParentheses, 3, 1},
    };
    for (const TCas& c : cas) {
        TModele modele;
        const TResultatCompilation r = modele.Trace(IdF(modele), c.Texte);
        EXPECT_EQ(r.Code, c.Code) << c.Texte;
        EXPECT_EQ(r.Plage.Debut, c.Debut) << c.Texte;
        EXPECT_EQ(r.Plage.Longueur, c.Longueur) << c.Texte;
        // None of these errors brings advice. The advice to write a power with "^" is kept for the
        // superscripts the language does not read, which the next test covers.
        EXPECT_TRUE(r.Conseil.empty()) << c.Texte;
    }
}

// Another superscript digit gives "Mot inconnu." and the way to write the power typed.
TEST(ModeleCompilation, UnAutreExposantProposeLaPuissanceTapee) {
    // Neighbouring superscript digits are read together as one exponent: ¹ then ² proposes x^12,
    // although ² alone is a valid square. "x²²" starts with a square that is read, so the second
    // one is a plain unknown word without advice.
    struct TCas {
        const char* Texte;
        // The expected texts are cut in two after \xA9 because a hexadecimal escape takes in all
        // the hexadecimal digits that follow it, and the "c" of the next word is one. Joining the
        // pieces would change the character.
        const char* Conseil;
    } const cas[] = {
        {"x\xE2\x81\xB4", "Pour une puissance, \xC3\xA9"
                          "crivez x^4."},
        {"3x\xE2\x81\xB5-1", "Pour une puissance, \xC3\xA9"
                             "crivez x^5."},
        {"x\xC2\xB9\xE2\x81\xB0", "Pour une puissance, \xC3\xA9"
                                  "crivez x^10."},
        {"x\xC2\xB9\xC2\xB2", "Pour une puissance, \xC3\xA9"
                              "crivez x^12."},
        {"(x+1)\xE2\x81\xB9", "Pour une puissance, \xC3\xA9"
                              "crivez x^9."},
        {"x\xC2\xB2\xC2\xB2", ""},
        {"x?", ""},
    };
    for (const TCas& c : cas) {
        TModele modele;
        const TResultatCompilation r = modele.Trace(IdF(modele), c.Texte);
        EXPECT_EQ(r.Code, ErreurMotInconnu) << c.Texte;
        EXPECT_EQ(r.Conseil, c.Conseil) << c.Texte;
    }
}

TEST(ModeleXm, LitLeTexteEtLePasDuBoutonFlechee) {
    TModele modele;
    EXPECT_EQ(modele.TexteXm(), "-4.00");
    modele.DecaleXm(0.05);
    EXPECT_EQ(modele.TexteXm(), "-3.95");
    // A text that cannot be read gives Lu false and sets the abscissa to 0 instead of keeping the
    // previous one. A comma or a point is accepted as the decimal mark and leading blanks are
    // ignored, but a semicolon makes the text unreadable.
    struct TCas {
        const char* Texte;
        bool Lu;
        double Valeur;
    } const cas[] = {{"2.5", true, 2.5}, {"2,5", true, 2.5},     {"2;5", false, 0},
                     {"1E1", true, 10},  {"  -4.5", true, -4.5}, {"", false, 0}};
    for (const TCas& c : cas) {
        modele.SetTexteXm(c.Texte);
        EXPECT_EQ(modele.XmLu(), c.Lu) << c.Texte;
        EXPECT_DOUBLE_EQ(modele.Xm(), c.Valeur) << c.Texte;
    }
    // The step starts from the 0 left by the last row, whose empty text was not read, which is why
    // the result is -0.05 and not a step from -4.5.
    modele.DecaleXm(-0.05);
    EXPECT_TRUE(modele.XmLu()) << "a step makes xM a number again";
    EXPECT_EQ(modele.TexteXm(), "-0.05");
}

// ---- Functions

TEST(ModeleFonctions, AjouteesRetireesRenommees) {
    TModele modele;
    TIdFonction g = 0;
    // A name of 0 asks the model to choose: it takes the first name free of both functions and
    // parameters. The id comes back through the last argument and stays the same when the function
    // is renamed, so the test keeps ids, not names.
    ASSERT_EQ(modele.AjouteFonction("x+2", 0, &g), TRefusFonction::Aucun);
    EXPECT_EQ(modele.Fonction(g)->Nom, 'g');
    ASSERT_NE(modele.Fonction(g)->Compilee, nullptr) << "a new function is compiled at once";
    EXPECT_DOUBLE_EQ(*modele.Fonction(g)->Compilee->Valeur(1), 3);
    // The next name no parameter takes: h is one here.
    ASSERT_EQ(modele.AjouteParametre('h'), TRefusParametre::Aucun);
    TIdFonction k = 0;
    // An empty text is a success for a function other than f: Resultat reports no error while
    // Compilee is null. A null Compilee is therefore not proof of a failure. The same empty text
    // given to f is an error.
    ASSERT_EQ(modele.AjouteFonction("", 0, &k), TRefusFonction::Aucun);
    EXPECT_EQ(modele.Fonction(k)->Nom, 'k');
    EXPECT_EQ(modele.Fonction(k)->Compilee, nullptr) << "an empty function draws nothing";
    EXPECT_TRUE(modele.Fonction(k)->Resultat.Reussie());

    // Renamed: the name is free, is not f's, not a parameter's.
    EXPECT_EQ(modele.RenommeFonction(k, 'g'), TRefusFonction::NomPris);
    // Each refusal has its own reason: h is held by the parameter created above, q is not among
    // the names a function can have, and f itself is answered with Inconnue, as when its removal
    // is asked further down.
    EXPECT_EQ(modele.RenommeFonction(k, 'h'), TRefusFonction::NomParametre);
    EXPECT_EQ(modele.RenommeFonction(k, 'q'), TRefusFonction::NomIncorrect);
    EXPECT_EQ(modele.RenommeFonction(IdF(modele), 'p'), TRefusFonction::Inconnue);
    ASSERT_EQ(modele.RenommeFonction(g, 'p'), TRefusFonction::Aucun);
    EXPECT_EQ(modele.FonctionNommee('p')->Id, g);
    EXPECT_EQ(modele.FonctionNommee('g'), nullptr);
    // No colour was set by hand on this function, so the rename from g to p replaces its default
    // colour as well.
    EXPECT_EQ(modele.Fonction(g)->Couleur, CouleurParDefaut('p')) << "the colour of its name";

    // Removed: M, the study and the comparison it had go back to f.
    modele.SetFonctionM(g);
    modele.SetEtudiee(g);
    // The pair compares g with k. When g goes, its place in the pair is taken by f and k keeps its
    // own, so the two functions compared remain different.
    modele.SetComparees(g, k);
    ASSERT_EQ(modele.FonctionM().Id, g);
    EXPECT_EQ(modele.RetireFonction(IdF(modele)), TRefusFonction::Inconnue) << "f stays";
    ASSERT_EQ(modele.RetireFonction(g), TRefusFonction::Aucun);
    EXPECT_EQ(modele.Fonction(g), nullptr);
    EXPECT_EQ(modele.FonctionM().Id, IdF(modele));
    EXPECT_EQ(modele.Etudiee().Id, IdF(modele));
    EXPECT_EQ(modele.Comparees().first->Id, IdF(modele));
    EXPECT_EQ(modele.Comparees().second->Id, k);
}

TEST(ModeleFonctions, HuitAuPlusEtChaqueNomUneFois) {
    TModele modele;
    // The first entry of NomsFonctions is f, which each model already has, so the loop starts one
    // further. It also fixes the order: names given automatically must follow that of the string.
    for (const char nom : std::string_view(NomsFonctions + 1)) {
        TIdFonction id = 0;
        ASSERT_EQ(modele.AjouteFonction("x", 0, &id), TRefusFonction::Aucun) << nom;
        EXPECT_EQ(modele.Fonction(id)->Nom, nom);
    }
    EXPECT_EQ(modele.Fonctions().size(), NombreFonctionsMax);
    EXPECT_EQ(modele.AjouteFonction("x"), TRefusFonction::Complet);
    // With every free name a parameter, none can be added.
    TModele pris;
    for (const char nom : std::string_view(NomsFonctions + 1)) {
        ASSERT_EQ(pris.AjouteParametre(nom), TRefusParametre::Aucun) << nom;
    }
    // Here the model holds f alone, far from the limit on functions, and the refusal comes from
    // the names. PlusDeNom and Complet are two separate conditions: one is about free letters, the
    // other about the size of the list.
    EXPECT_EQ(pris.AjouteFonction("x"), TRefusFonction::PlusDeNom);
}

TEST(ModeleFonctions, UneLettreEstUneFonctionOuUnParametreJamaisLesDeux) {
    TModele modele;
    ASSERT_EQ(modele.AjouteFonction("x", 'g'), TRefusFonction::Aucun);
    EXPECT_EQ(modele.AjouteParametre('g'), TRefusParametre::NomDeFonction);
    EXPECT_EQ(modele.AjouteParametre('F'), TRefusParametre::NomDeFonction) << "f is a function";
    EXPECT_EQ(MessageRefus(TRefusParametre::NomDeFonction, 'G'), "g est le nom d'une fonction.");
    // The letters are accepted together or not at all. The "a" would be valid alone, but the "g"
    // after it is a function, so neither is created. Adding letters one by one as they are checked
    // would leave a parameter behind a refused offer.
    EXPECT_EQ(modele.AjouteParametres("ag"), TRefusParametre::NomDeFonction);
    EXPECT_TRUE(modele.Parametres().Parametres().empty()) << "nothing of a refused offer";
    ASSERT_EQ(modele.AjouteParametre('a'), TRefusParametre::Aucun);
    // The answer is NomIncorrect although a is also a parameter at this point: a letter that can
    // never name a function is refused for that before its use as a parameter is considered.
    EXPECT_EQ(modele.AjouteFonction("x", 'a'), TRefusFonction::NomIncorrect);

    // "gx" is not offered as a product: the box says why.
    const TResultatCompilation gx = modele.Trace(IdF(modele), "gx+1");
    EXPECT_EQ(gx.Code, ErreurMotInconnu);
    EXPECT_TRUE(gx.ParametresOfferts.empty());
    EXPECT_EQ(gx.Conseil, "g est le nom d'une fonction.");
    // Other letters are still offered; e never is.
    const TResultatCompilation bx = modele.Trace(IdF(modele), "bx+ax");
    // The parameter a exists, so "ax" is understood and b is the one letter missing. Offers list
    // what is still to create, in capitals, and not all the letters of the formula.
    EXPECT_EQ(bx.ParametresOfferts, "B");
    EXPECT_EQ(modele.Trace(IdF(modele), "ex").Conseil, "Pour l'exponentielle, \xC3\xA9"
                                                       "crivez EXP(x).");
    // A forgotten parenthesis is not read as letters of functions.
    ASSERT_EQ(modele.AjouteFonction("x", 'n'), TRefusFonction::Aucun);
    // The n inside "sinx" is now the name of a function, yet no advice may say so: the word is a
    // known function name missing its parenthesis, and a remark about n would mislead the user.
    EXPECT_TRUE(modele.Trace(IdF(modele), "sinx").Conseil.empty());
}

TEST(ModeleFonctions, LesAutresFonctionsParlentLaLangueDeF) {
    TModele modele;
    TIdFonction g = 0;
    ASSERT_EQ(modele.AjouteFonction("0,5x", 'g', &g), TRefusFonction::Aucun);
    EXPECT_EQ(modele.Fonction(g)->TexteMoteur, "0.5X") << "the decimal comma";
    EXPECT_DOUBLE_EQ(*modele.Fonction(g)->Compilee->Valeur(4), 2);
    EXPECT_EQ(modele.F().Compilee, nullptr) << "f is not touched";
    const TResultatCompilation erreur = modele.Trace(g, "2)+3");
    EXPECT_EQ(erreur.Message, "Erreur de parenth\xC3\xA8ses.");
    EXPECT_EQ(erreur.Plage.Debut, 2u);
    EXPECT_EQ(modele.Fonction(g)->Compilee, nullptr);
    // Clearing a function other than f is a valid action, so blanks succeed and simply leave
    // nothing compiled. It also clears the error left by the text before.
    EXPECT_TRUE(modele.Trace(g, "  ").Reussie()) << "a blank box clears g";
    EXPECT_EQ(modele.Fonction(g)->Compilee, nullptr);
}

// ---- Parameters and the table

TEST(ModeleParametres, CreeUtiliseEtRetireUnParametre) {
    TModele modele;
    // The failure designates the whole word "ax", two characters from the first, and offers the
    // letter that would make it a product. The text stays in Saisie, which is what lets the next
    // step compile it without being typed again.
    const TResultatCompilation inconnu = modele.Trace(IdF(modele), "ax\xC2\xB2+1");
    EXPECT_EQ(inconnu.Code, ErreurMotInconnu);
    EXPECT_EQ(inconnu.ParametresOfferts, "A");
    EXPECT_EQ(inconnu.Plage.Debut, 1u);
    EXPECT_EQ(inconnu.Plage.Longueur, 2u);

    ASSERT_EQ(modele.AjouteParametre('a'), TRefusParametre::Aucun);
    EXPECT_TRUE(modele.F().Resultat.Reussie()) << "the new table compiled f again";
    // The product implied in "ax" is written out in the engine's text. The parameter was created
    // without a value and starts at 1, so the function gives 1·4 + 1 = 5 at 2.
    EXPECT_EQ(modele.F().TexteMoteur, "A*X\xB2+1");
    EXPECT_DOUBLE_EQ(*modele.F().Compilee->Valeur(2), 5);

    // A new value is read by the same tree: nothing is compiled again.
    const TFonctionCompilee* arbre = modele.F().Compilee.get();
    ASSERT_EQ(modele.SetValeurParametre('A', 2), TRefusParametre::Aucun);
    EXPECT_EQ(modele.F().Compilee.get(), arbre);
    EXPECT_DOUBLE_EQ(*modele.F().Compilee->Valeur(2), 9);
    modele.SetValeurParametre('A', 40);
    EXPECT_DOUBLE_EQ(modele.Parametres().Cherche('A')->Valeur, 5) << "clamped into its range";

    // Removing the parameter compiles f once more, and the text that uses it fails again with the
    // same offer as at the start. The user can thus create the parameter anew without retyping.
    ASSERT_EQ(modele.RetireParametre('A'), TRefusParametre::Aucun);
    EXPECT_EQ(modele.F().Compilee, nullptr);
    EXPECT_EQ(modele.F().Resultat.Code, ErreurMotInconnu);
    EXPECT_EQ(modele.F().Resultat.ParametresOfferts, "A");
    EXPECT_EQ(modele.RetireParametre('A'), TRefusParametre::Inconnu);
}

// Whoever holds a compiled function or a study keeps reading a whole table after a new one is
// built (the sanitizer build sees any read of a table that is gone); the model hands out new ones.
TEST(ModeleParametres, UneNouvelleTableLaisseVivantCeQuiEstTenu) {
    TModele modele;
    // The service is built on the model and declared after it, so it is destroyed first. Keep this
    // order wherever the two live together.
    TServiceEtudes service(modele);
    modele.AjouteParametre('M', 2);
    ASSERT_TRUE(modele.Trace(IdF(modele), "mx").Reussie());
    TIdFonction g = 0;
    ASSERT_EQ(modele.AjouteFonction("x+m", 'g', &g), TRefusFonction::Aucun);
    // Holds the compile made with the first table, where M is 2. Adding P builds another table and
    // compiles f and g into it; from then on changes reach the new table alone. With M at -1 the
    // model's f gives -3 at 3, while this one still gives 6.
    const std::shared_ptr<const TFonctionCompilee> ancienne = modele.F().Compilee;
    const std::shared_ptr<const TEtude> etude = service.Etude(IdF(modele), -3, 3);
    ASSERT_NE(etude, nullptr);

    modele.AjouteParametre('P', 1);
    ASSERT_NE(modele.F().Compilee, ancienne) << "compiled again into the new table";
    EXPECT_DOUBLE_EQ(*modele.F().Compilee->Valeur(3), 6);
    EXPECT_DOUBLE_EQ(*modele.Fonction(g)->Compilee->Valeur(3), 5);
    EXPECT_DOUBLE_EQ(*ancienne->Valeur(3), 6) << "the old one still reads its own table";
    EXPECT_EQ(etude->Zeros.size(), 1u);
    modele.SetValeurParametre('M', -1);
    EXPECT_DOUBLE_EQ(*modele.F().Compilee->Valeur(3), -3);
    EXPECT_DOUBLE_EQ(*modele.Fonction(g)->Compilee->Valeur(3), 2);
    EXPECT_DOUBLE_EQ(*ancienne->Valeur(3), 6) << "the old table keeps its values";
    // PI stays the constant though P is a parameter.
    ASSERT_TRUE(modele.Trace(IdF(modele), "pi").Reussie());
    EXPECT_NEAR(*modele.F().Compilee->Valeur(0), 3.14159265358979, 1E-12);
}

// ---- Notifications

struct TJournal {
    std::vector<TChangement> Changements;
    // Declared after Changements, so the subscription ends before the vector it fills is
    // destroyed. The callback captures this, so a journal must stay at the address where it was
    // built: neither copied nor moved once it listens.
    TModele::TAbonnement Abonnement;
    explicit TJournal(TModele& m)
        : Abonnement(m.Ecoute([this](const TChangement& c) { Changements.push_back(c); })) {}
    // The one notification since the last call, or a failure.
    TChangement Un() {
        // A non-fatal check is used because the function must return a value. With no notification
        // it returns an empty change, so the caller's comparison fails too and the test goes on.
        // Clearing the list prepares the count for the next step.
        EXPECT_EQ(Changements.size(), 1u);
        const TChangement c = Changements.empty() ? TChangement{} : Changements.front();
        Changements.clear();
        return c;
    }
};

TEST(ModeleNotifications, UneParChangementQuiDitCeQuiAChange) {
    TModele modele;
    TJournal journal(modele);
    const TIdFonction f = IdF(modele);
    // The rows are one sequence, not independent cases. "ajout" fills g, which the later lambdas
    // read by reference when they run; "curseur encore" needs the motion begun just before it, and
    // "repos" ends it. Moving a row changes what the others should notify.
    struct TCas {
        const char* Quoi;
        std::function<void()> Change;
        // The whole mask is compared, so one bit too many fails as surely as one missing. The last
        // row removes g while M and the study are on it and still expects ChangeListe alone: a
        // listener must take that bit as a reason to read those choices again.
        std::uint32_t Bits;
    };
    TIdFonction g = 0;
    const TCas cas[] = {
        {"saisie", [&] { modele.SetSaisie(f, "x"); }, ChangeSaisie},
        {"trace", [&] { modele.Trace(f); }, ChangeCompilation},
        {"ajout", [&] { modele.AjouteFonction("x+1", 0, &g); }, ChangeListe | ChangeCompilation},
        {"couleur",
         [&] {
             modele.SetCouleur(g, {1, 2, 3});
         },
         ChangeStyle},
        {"cachee", [&] { modele.SetVisible(g, false); }, ChangeStyle},
        {"parametres", [&] { modele.AjouteParametres("ab"); },
         ChangeParametres | ChangeCompilation},
        {"valeur", [&] { modele.SetValeurParametre('A', 2); }, ChangeValeurs},
        {"curseur", [&] { modele.SetValeurParametre('A', 3, true); },
         ChangeValeurs | ChangeMouvement},
        {"curseur encore", [&] { modele.SetValeurParametre('A', 3.5, true); }, ChangeValeurs},
        {"repos", [&] { modele.FinMouvement(); }, ChangeMouvement},
        {"xM", [&] { modele.SetXm(1); }, ChangeXm},
        {"M sur g", [&] { modele.SetFonctionM(g); }, ChangeFonctionM},
        {"tangente", [&] { modele.SetTangente(true); }, ChangeTangente},
        {"classe", [&] { modele.SetClasse(true); }, ChangeAffichage},
        {"etudiee", [&] { modele.SetEtudiee(g); }, ChangeChoixEtude},
        {"repere",
         [&] {
             TRepere r = modele.Repere();
             r.Xmin = -1;
             modele.SetRepere(r);
         },
         ChangeRepere},
        {"retrait", [&] { modele.RetireFonction(g); }, ChangeListe},
    };
    for (const TCas& c : cas) {
        c.Change();
        EXPECT_EQ(journal.Un().Quoi, c.Bits) << c.Quoi;
    }
    // Nothing changed, nothing said.
    modele.SetXm(1);
    // These calls hand the model values it already has, including the end of a motion that is over
    // and the parameter's current 3.5. Silence matters to listeners that write back into the
    // model, since an echo would call them again.
    modele.SetTangente(true);
    modele.SetRepere(modele.Repere());
    modele.SetSaisie(f, "x");
    modele.FinMouvement();
    modele.SetValeurParametre('A', 3.5);
    EXPECT_TRUE(journal.Changements.empty());
    // Unregistered, a listener hears nothing more.
    journal.Abonnement.Arrete();
    modele.SetXm(2);
    EXPECT_TRUE(journal.Changements.empty());
}

TEST(ModeleNotifications, UnAuditeurPeutSurvivreAuModele) {
    // Declared outside the inner block so that it outlives the model. Whoever owns a subscription
    // need not arrange to be destroyed before the model it listened to.
    TModele::TAbonnement abonnement;
    {
        TModele modele;
        abonnement = modele.Ecoute([](const TChangement&) {});
    }
    abonnement.Arrete(); // the model is gone: nothing to do, nothing read
    SUCCEED();
}

// ---- The study service

TEST(ServiceEtudes, UneEtudeParRevisionEtParIntervalle) {
    TModele modele;
    TServiceEtudes service(modele);
    ASSERT_TRUE(modele.Trace(IdF(modele), "x^3-3x").Reussie());
    const auto premiere = service.Etude(IdF(modele), -3, 3);
    // Compares the pointers, not the contents: a second request must return the very same study. A
    // study made again with equal values would fail here.
    EXPECT_EQ(service.Etude(IdF(modele), -3, 3), premiere) << "the same revision: kept";
    EXPECT_EQ(service.EtudesCalculees(), 1);
    ASSERT_EQ(premiere->Zeros.size(), 3u);
    EXPECT_NEAR(premiere->Zeros[0].Valeur, -std::sqrt(3.0), 1E-12);
    service.Etude(IdF(modele), -2, 2);
    EXPECT_EQ(service.EtudesCalculees(), 2) << "another interval";
    // Trace without a text compiles the text already held. The formula is unchanged, but the
    // compile is new, and that is what the cache follows: the study made earlier on -3 to 3 is not
    // used again.
    modele.Trace(IdF(modele));
    service.Etude(IdF(modele), -3, 3);
    service.Etude(IdF(modele), -3, 3);
    EXPECT_EQ(service.EtudesCalculees(), 3) << "a new compile: studied again, once";
    // Reversed bounds give a null pointer, so callers must test the result before reading it.
    EXPECT_EQ(service.Etude(IdF(modele), 3, -3), nullptr);
}

// x² and x + 2 meet at (-1 ; 1) and (2 ; 4): exactly at rest, to a fraction of a pixel from the
// sampling while a slider or a drag moves, exactly again when it stops.
TEST(ServiceEtudes, LesIntersectionsApprocheesPendantLeMouvementExactesAuRepos) {
    TModele modele;
    TServiceEtudes service(modele);
    ASSERT_TRUE(modele.Trace(IdF(modele), "x^2").Reussie());
    TIdFonction g = 0;
    modele.AjouteFonction("x+2", 'g', &g);
    const auto verifie = [&](double tolerance, const char* quand) {
        const std::vector<TPointPlan> points = service.Intersections(IdF(modele), g, -11, 13);
        ASSERT_EQ(points.size(), 2u) << quand;
        EXPECT_NEAR(points[0].x, -1, tolerance) << quand;
        EXPECT_NEAR(points[0].y, 1, 3 * tolerance) << quand;
        EXPECT_NEAR(points[1].x, 2, tolerance) << quand;
        EXPECT_NEAR(points[1].y, 4, 3 * tolerance) << quand;
    };
    verifie(1E-12, "at rest");
    EXPECT_EQ(service.PositionsCalculees(), 1);
    // Neither formula uses A. It is there to put the model in motion, since the true passed as the
    // last argument on the next line marks a slider being held. Creating it also compiles both
    // functions again, so the exact position kept from before no longer applies.
    modele.AjouteParametre('A');
    modele.SetValeurParametre('A', 2, true);
    ASSERT_TRUE(modele.EnMouvement());
    verifie(1E-9, "in motion");
    // While the model moves, the points come from a sampling counted separately, and the count of
    // exact studies must not rise. Once the motion ends, one new study brings it to 2 and the
    // tolerance goes back from 1E-9 to 1E-12.
    EXPECT_EQ(service.PositionsCalculees(), 1) << "no study while in motion";
    EXPECT_EQ(service.EchantillonnagesCalcules(), 1);
    modele.FinMouvement();
    verifie(1E-12, "once it stops");
    EXPECT_EQ(service.PositionsCalculees(), 2);
}

TEST(ServiceEtudes, LesMarquesSuiventLeCurseurEtRedeviennentExactes) {
    TModele modele;
    TServiceEtudes service(modele);
    modele.AjouteParametre('A', 1);
    ASSERT_TRUE(modele.Trace(IdF(modele), "x^2-a").Reussie());
    // Zeros at ±√a, the minimum at (0 ; -a), for each value the slider passes.
    for (const double a : {1.0, 2.0, 4.5}) {
        // The motion is never ended inside the loop, so the three values are all served without an
        // exact study, as the count of 0 after it confirms. The last value, 4.5, is the one the
        // exact points are compared with once the motion stops.
        modele.SetValeurParametre('A', a, true);
        const std::vector<TPointEtude> points = service.Points(IdF(modele), -10, 10);
        ASSERT_EQ(points.size(), 3u) << a;
        EXPECT_NEAR(points[0].x, -std::sqrt(a), 1E-9) << a;
        EXPECT_NEAR(points[1].x, std::sqrt(a), 1E-9) << a;
        // The zeros come first in ascending abscissa and the extremum follows them, although its
        // abscissa 0 lies between the two. Code that reads these points by index relies on this
        // order rather than on a sort by x.
        EXPECT_EQ(points[2].Nature, TNaturePoint::Minimum);
        EXPECT_NEAR(points[2].y, -a, 1E-9) << a;
    }
    EXPECT_EQ(service.EtudesCalculees(), 0);
    modele.FinMouvement();
    const std::vector<TPointEtude> exacts = service.Points(IdF(modele), -10, 10);
    ASSERT_EQ(exacts.size(), 3u);
    EXPECT_NEAR(exacts[1].x, std::sqrt(4.5), 1E-12);
    EXPECT_EQ(service.EtudesCalculees(), 1);
}

TEST(ServiceEtudes, LesValeursDeMSurLaFonctionOuIlEst) {
    TModele modele;
    TServiceEtudes service(modele);
    ASSERT_TRUE(modele.Trace(IdF(modele), "x^2").Reussie());
    TIdFonction g = 0;
    modele.AjouteFonction("x+2", 'g', &g);
    modele.SetXm(1);
    modele.SetTangente(true);
    // M is at 1. On x² that gives the value 1 and the slope 2; moved to x + 2 at the same
    // abscissa, it gives 3 and 1. The service must follow both the abscissa and the function that
    // carries M.
    EXPECT_DOUBLE_EQ(*service.ValeursM().y, 1);
    EXPECT_DOUBLE_EQ(service.ValeursM().Derivee->Valeur, 2);
    modele.SetFonctionM(g);
    EXPECT_DOUBLE_EQ(*service.ValeursM().y, 3);
    EXPECT_DOUBLE_EQ(service.ValeursM().Derivee->Valeur, 1);
    modele.SetTexteXm("abc");
    EXPECT_FALSE(service.ValeursM().Place) << "no M without an abscissa";
    modele.SetTexteXm("0");
    modele.Trace(g, "1/x");
    // Three states are kept apart: no readable abscissa means no place for M; at 0 on 1/x the
    // place exists but the value is empty, and the derivative is present with the kind Indefini.
    // Code drawing M must test each of them.
    EXPECT_TRUE(service.ValeursM().Place);
    EXPECT_FALSE(service.ValeursM().y);
    EXPECT_EQ(service.ValeursM().Derivee->Genre, TGenreNombreDerive::Indefini);
}

// ---- Settings

// A settings file in memory.
class TMagasin : public TMagasinReglages {
public:
    // A missing key gives nullopt and a present but empty one gives an empty string, so the reader
    // can tell a setting never written from one written blank.
    std::optional<std::string> Lit(const std::string& cle) const override {
        const auto t = Cles.find(cle);
        return t == Cles.end() ? std::nullopt : std::optional<std::string>(t->second);
    }
    std::optional<std::string> LitOctets(const std::string& cle) const override { return Lit(cle); }
    void Ecrit(const std::string& cle, const std::string& texte) override { Cles[cle] = texte; }
    void EcritOctets(const std::string& cle, const std::string& o) override { Cles[cle] = o; }
    void Efface() override { Cles.clear(); }
    // Public so that the tests can look at the keys written, or plant a damaged file by hand
    // before reading it. Text and bytes share this map, so they must not use the same key.
    std::map<std::string, std::string> Cles;
};

TEST(ModeleReglages, LaListeDesFonctionsFaitLAllerRetour) {
    TModele modele;
    modele.AjouteParametre(TParametre{'A', 2.5, -10, 10, 0.5});
    TIdFonction g = 0, h = 0, k = 0;
    modele.AjouteFonction("ax+1", 'g', &g);
    modele.AjouteFonction("sin(x)", 'h', &h);
    modele.AjouteFonction("x^2", 'k', &k);
    modele.SetCouleur(h, {10, 20, 30});
    modele.SetVisible(k, false);
    // The formula of f is typed but not traced. It must come back through the settings all the
    // same, since they store the text of the box and not the compiled form.
    modele.SetSaisie(IdF(modele), "x/2");
    modele.SetXm(1.25);
    modele.SetTangente(true);
    modele.SetClasse(true);
    TRepere professeur;
    professeur.Repere = TModeRepere::Quelconque;
    professeur.Xmin = -3;
    professeur.Xmax = 3;
    professeur.Ymin = -20;
    professeur.Ymax = 20;
    professeur.PasGradu = 0.5;
    professeur.PasGraduY = 5;
    modele.SetRepereConfirme(professeur);
    TMagasin fichier;
    EcritReglages(ReglagesDe(modele), fichier);
    EXPECT_EQ(fichier.Cles["repereConfirme/xmin"], "-3");
    EXPECT_EQ(fichier.Cles["repereConfirme/pasGraduY"], "5");
    EXPECT_EQ(fichier.Cles["fenetre/g"], "ax+1") << "g where older settings look for it";

    const TReglages lus = LitReglages(fichier);
    EXPECT_EQ(lus, ReglagesDe(modele));
    TModele relu;
    AppliqueReglages(relu, lus);
    EXPECT_EQ(relu.RepereConfirme(), professeur);
    ASSERT_EQ(relu.Fonctions().size(), 4u);
    // Starts at 1 because f is always first and is checked apart, below. The comparison by index
    // also requires the order of the list to survive the round trip, not just its contents.
    for (std::size_t i = 1; i < 4; ++i) {
        const TFonction& avant = modele.Fonctions()[i];
        const TFonction& apres = relu.Fonctions()[i];
        EXPECT_EQ(apres.Nom, avant.Nom);
        EXPECT_EQ(apres.Saisie, avant.Saisie);
        EXPECT_EQ(apres.Couleur, avant.Couleur) << apres.Nom;
        EXPECT_EQ(apres.CouleurChoisie, avant.CouleurChoisie) << apres.Nom;
        EXPECT_EQ(apres.Visible, avant.Visible) << apres.Nom;
        ASSERT_NE(apres.Compilee, nullptr) << apres.Nom;
    }
    EXPECT_DOUBLE_EQ(*relu.FonctionNommee('g')->Compilee->Valeur(2), 6) << "a = 2.5 was read first";
    EXPECT_EQ(relu.F().Saisie, "x/2");
    EXPECT_DOUBLE_EQ(relu.Xm(), 1.25);
    EXPECT_TRUE(relu.Tangente());
    EXPECT_TRUE(relu.Classe());
    EXPECT_EQ(ReglagesDe(relu), ReglagesDe(modele));
}

TEST(ModeleReglages, DesReglagesAnciensAvecGSeLisentCommeAvant) {
    TMagasin fichier;
    fichier.Cles = {{"fenetre/g", "x+m"},       {"parametres/size", "1"},
                    {"parametres/1/nom", "m"},  {"parametres/1/valeur", "-2"},
                    {"parametres/1/min", "-5"}, {"parametres/1/max", "5"},
                    {"parametres/1/pas", "0.1"}};
    TModele modele;
    // There is no list of functions here, so g is taken from the single key older settings used.
    // The parameter written as a small m is read too, and at 1 the function gives 1 - 2 = -1.
    AppliqueReglages(modele, LitReglages(fichier));
    ASSERT_NE(modele.FonctionNommee('g'), nullptr);
    EXPECT_DOUBLE_EQ(*modele.FonctionNommee('g')->Compilee->Valeur(1), -1);
    // A damaged count or entry loses only itself: the list is looked for up to what the program
    // can create, older settings' g where it holds nothing.
    fichier.Cles["fonctions/size"] = "99999999";
    TBilanReglages bilan;
    const TSeance abimee = LitReglages(fichier, &bilan).Seance;
    EXPECT_TRUE(bilan.Abime);
    ASSERT_EQ(abimee.Fonctions.size(), 2u);
    EXPECT_EQ(abimee.Fonctions[1].Saisie, "x+m");
    EXPECT_LT(bilan.Lectures, 200u) << "work bounded whatever the count claims";
    fichier.Cles = {{"fonctions/size", "2"},       {"fonctions/1/nom", "gg"},
                    {"fonctions/1/formule", "x"},  {"fonctions/2/nom", "h"},
                    {"fonctions/2/formule", "2x"}, {"fonctions/2/couleur", "#12345"}};
    const TSeance lue = LitReglages(fichier).Seance;
    // The result is f, which a session must have, plus h. The first entry is dropped because "gg"
    // is not one letter; the second is kept although its colour has five digits, and falls back on
    // the default colour of its name.
    ASSERT_EQ(lue.Fonctions.size(), 2u);
    EXPECT_EQ(lue.Fonctions[1].Nom, 'h');
    EXPECT_EQ(lue.Fonctions[1].Couleur, CouleurParDefaut('h'));
}

TEST(ModeleReglages, LeSchemaNommeChaqueCleAvecSaValeurDeDepart) {
    TModele modele;
    TIdFonction g = 0;
    modele.AjouteFonction("x", 'g', &g);
    modele.SetCouleur(g, {1, 2, 3});
    modele.AjouteParametre('A');
    // The model and the lines below set a chosen colour, a parameter, a geometry and a vertical
    // step so that the keys written only when such values exist are written here. An optional
    // setting added later must be set here too, or its key goes unchecked.
    TReglages r = ReglagesDe(modele);
    r.Geometrie = "g";
    r.Seance.Repere.PasGraduY = 1;
    TMagasin fichier;
    EcritReglages(r, fichier);
    std::map<std::string, std::string> schema;
    for (const TCleReglage& cle : Schema()) {
        schema[cle.Nom] = cle.Defaut;
    }
    for (const auto& [cle, texte] : fichier.Cles) {
        // The check goes one way: a key that is written must be in the schema, while the schema
        // may name keys this session has no reason to write.
        EXPECT_TRUE(schema.count(cle) == 1) << cle << " missing from the schema";
    }
    // The defaults are a first start's.
    EXPECT_EQ(schema["fenetre/formule"], "-0.2x\xC2\xB2+8");
    EXPECT_EQ(schema["fenetre/xM"], "-4");
    EXPECT_EQ(schema["fenetre/tangente"], "false");
    EXPECT_EQ(schema["repere/xmax"], "11.25");
    EXPECT_EQ(schema["fonctions/size"], "0");
    EXPECT_EQ(schema["etude/ouvert"], "false");
    EXPECT_EQ(schema.count("repereConfirme/mode"), 1u);
}

// No confirmed frame, no key; an invalid one is never taken, and a damaged group is lost alone.
TEST(ModeleReglages, LeRepereConfirmeNExisteQuUneFoisConfirme) {
    TModele modele;
    TMagasin fichier;
    EcritReglages(ReglagesDe(modele), fichier);
    for (const auto& [cle, texte] : fichier.Cles) {
        // rfind with a start of 0 can match at the very beginning only, so the result is 0 exactly
        // when the key has this prefix. It avoids searching the rest of the key.
        EXPECT_NE(cle.rfind("repereConfirme/", 0), 0u) << cle;
    }
    TRepere faux;
    faux.Xmin = 5;
    faux.Xmax = 1;
    modele.SetRepereConfirme(faux);
    EXPECT_FALSE(modele.RepereConfirme());
    modele.SetRepereConfirme(TRepere{});
    EcritReglages(ReglagesDe(modele), fichier);
    fichier.Cles["repereConfirme/xmax"] = "abc";
    const TReglages lus = LitReglages(fichier);
    // Accepts either outcome of a damaged bound, the group dropped or a valid frame rebuilt, but
    // not a frame that breaks the rules. The line after it makes sure the damage does not reach
    // the frame on screen, which has its own keys.
    EXPECT_TRUE(!lus.Seance.RepereConfirme || RepereValide(*lus.Seance.RepereConfirme));
    EXPECT_EQ(lus.Seance.Repere, TRepere{}) << "the frame shown is kept";
}

// ---- A whole session

// A session touching every part a file holds.
TModele& Remplie(TModele& modele) {
    modele.AjouteParametre(TParametre{'A', 2.5, -10, 10, 0.5});
    // One function compiles and the other does not, and they differ from the defaults in different
    // ways: g has its own colour and line, h is hidden. A session has to carry a faulty text as it
    // stands, with its message made again by compiling.
    TIdFonction g = 0, h = 0;
    modele.AjouteFonction("ax+1", 'g', &g);
    modele.AjouteFonction("sin(x", 'h', &h); // kept with its message
    modele.SetCouleur(g, {10, 20, 30});
    modele.SetTrait(g, TTrait::Pointilles);
    modele.SetVisible(h, false);
    modele.Trace(IdF(modele), "x\xC2\xB2/4");
    modele.SetXm(1.25);
    modele.SetFonctionM(g);
    modele.SetTangente(true);
    TRepere repere;
    repere.Repere = TModeRepere::Quelconque;
    repere.Xmin = -3;
    repere.Xmax = 3;
    repere.PasGraduY = 0.5;
    repere.Grille = TGrilleRepere::Trame;
    modele.SetRepere(repere);
    modele.SetRepereConfirme(repere);
    modele.SetClasse(true);
    modele.SetEtudiee(g);
    // The pair is given with g first, the reverse of the list's order, so that a reader sorting it
    // or exchanging its two places would be noticed.
    modele.SetComparees(g, IdF(modele));
    modele.SetPanneauOuvert(true);
    modele.SetOngletEtude(TOngletEtude::Secante);
    modele.SetIntervalleEtude(TIntervalleEtude{-2, 5});
    modele.SetH(0.125);
    // Returns the model received, so that a call can be written inside SeanceDe. The caller keeps
    // ownership and must keep the model alive.
    return modele;
}

TEST(ModeleSeance, UneSeanceRepriseParUnAutreModeleLeRendEgal) {
    TModele modele;
    const TSeance seance = SeanceDe(Remplie(modele));
    TModele autre;
    std::vector<TChangement> recus;
    const auto abonnement = autre.Ecoute([&](const TChangement& c) { recus.push_back(c); });
    ASSERT_TRUE(autre.PrendSeance(seance));
    // A session replaces many values, but listeners hear of it once, after the whole has been
    // taken. They never see a half-replaced model, with functions from one session and parameters
    // from another.
    ASSERT_EQ(recus.size(), 1u) << "one notification for the whole session";
    EXPECT_TRUE(recus[0].Touche(ChangeSeance | ChangeListe | ChangePanneau | ChangeRepere));
    EXPECT_EQ(SeanceDe(autre), seance);

    // What is not a value of the session follows from it: compiled forms, chosen styles.
    const TFonction* g = autre.FonctionNommee('g');
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Compilee, nullptr);
    EXPECT_DOUBLE_EQ(*g->Compilee->Valeur(2), 6) << "a = 2.5";
    // A session stores the colour and the line but not whether the user chose them. Having values
    // other than the defaults of its name is what marks g as chosen; h, left with its default
    // colour, is not.
    EXPECT_TRUE(g->CouleurChoisie);
    EXPECT_TRUE(g->TraitChoisi);
    const TFonction* h = autre.FonctionNommee('h');
    EXPECT_EQ(h->Saisie, "sin(x");
    EXPECT_EQ(h->Resultat.Message, "Erreur de parenth\xC3\xA8ses.");
    EXPECT_FALSE(h->CouleurChoisie);
    // Compares addresses: FonctionM must refer to the element of the model's own list, not to a
    // copy of it.
    EXPECT_EQ(&autre.FonctionM(), g);
    EXPECT_EQ(autre.Etudiee().Nom, 'g');
    EXPECT_EQ(autre.Comparees().first->Nom, 'g');
    EXPECT_EQ(autre.Panneau().H, 0.125);

    // The first start's session gives a first start again.
    ASSERT_TRUE(autre.PrendSeance(TSeance{}));
    EXPECT_EQ(SeanceDe(autre), SeanceDe(TModele{}));
    EXPECT_EQ(autre.Fonctions().size(), 1u);
    EXPECT_TRUE(autre.Parametres().Parametres().empty());
}

TEST(ModeleSeance, UneSeanceRefuseeNeChangeRien) {
    TModele base;
    const TSeance bonne = SeanceDe(Remplie(base));
    struct TCas {
        const char* Quoi;
        // Spoils one thing in a copy of a valid session. Functions 0, 1 and 2 are f, g and h, and
        // parameter 0 is A, between -10 and 10; the indices and limits used in the rows rest on
        // what Remplie builds.
        std::function<void(TSeance&)> Abime;
    };
    const TCas cas[] = {
        {"f not first", [](TSeance& s) { std::swap(s.Fonctions[0], s.Fonctions[1]); }},
        {"a name twice", [](TSeance& s) { s.Fonctions[2].Nom = 'g'; }},
        {"not a name", [](TSeance& s) { s.Fonctions[2].Nom = 'q'; }},
        {"nine functions",
         [](TSeance& s) {
             // With the three functions already present these six make nine, one above the limit.
             // As there are eight names in all, the ninth letter cannot be a valid one.
             for (const char nom : std::string_view("klmnpq")) {
                 s.Fonctions.push_back({nom, "x", {}, TTrait::Plein, true});
             }
         }},
        {"256 characters", [](TSeance& s) { s.Fonctions[1].Saisie = std::string(256, 'x'); }},
        {"not UTF-8", [](TSeance& s) { s.Fonctions[1].Saisie = "x\xFF"; }},
        {"a parameter named like a function",
         [](TSeance& s) {
             s.Parametres.push_back({'G', 1});
         }},
        {"a parameter twice", [](TSeance& s) { s.Parametres.push_back(s.Parametres[0]); }},
        {"value out of range", [](TSeance& s) { s.Parametres[0].Valeur = 11; }},
        {"step 0", [](TSeance& s) { s.Parametres[0].Pas = 0; }},
        {"X", [](TSeance& s) { s.Parametres[0].Nom = 'X'; }},
        {"M on a missing function", [](TSeance& s) { s.FonctionM = 'k'; }},
        {"the same function compared", [](TSeance& s) { s.CompareeB = s.CompareeA; }},
        {"xM not finite", [](TSeance& s) { s.Xm = std::nan(""); }},
        {"bounds reversed", [](TSeance& s) { s.Repere.Xmin = 10; }},
        {"h = 0", [](TSeance& s) { s.Panneau.H = 0; }},
        {"interval reversed",
         [](TSeance& s) {
             s.Panneau.Intervalle = TIntervalleEtude{3, 1};
         }},
        {"unknown tab", [](TSeance& s) { s.Panneau.Onglet = static_cast<TOngletEtude>(7); }},
    };
    for (const TCas& c : cas) {
        // Starts again from the valid session for each row, so damages do not add up and a refusal
        // is due to that row alone.
        TSeance s = bonne;
        c.Abime(s);
        EXPECT_TRUE(RefusSeance(s)) << c.Quoi;
        TModele modele;
        // The refusal must come before the first write: the model is compared with a fresh one
        // right after, so checking and applying value by value would leave traces.
        EXPECT_FALSE(modele.PrendSeance(s)) << c.Quoi;
        EXPECT_EQ(SeanceDe(modele), SeanceDe(TModele{})) << c.Quoi << ": the model unchanged";
    }
    // The control for the whole table. If the undamaged session were itself refused, every row
    // above would pass for the wrong reason.
    EXPECT_FALSE(RefusSeance(bonne));
}

// A change that a window tells as a change; the values a frame's mode recomputes are not one.
TEST(ModeleSeance, MemeSeanceIgnoreCeQueLeModeDuRepereRecalcule) {
    // Both sessions start in the centred mode, the one of a first start. Here b differs in Xmin
    // and Ymax, and the test then changes the mode of both to see which of these differences
    // begins to count.
    TSeance a;
    TSeance b = a;
    b.Repere.Xmin = -20; // recomputed from the size in the centred mode
    b.Repere.Ymax = 3;
    EXPECT_TRUE(MemeSeance(a, b));
    a.Repere.Repere = b.Repere.Repere = TModeRepere::Ortho;
    EXPECT_FALSE(MemeSeance(a, b)) << "the corner counts in the orthonormal mode";
    // Makes the corner equal and leaves Ymax as the one difference. It is ignored in the
    // orthonormal mode, where it follows from the rest, and counts again two lines later in the
    // free window.
    b.Repere.Xmin = a.Repere.Xmin;
    EXPECT_TRUE(MemeSeance(a, b)) << "not Ymax";
    a.Repere.Repere = b.Repere.Repere = TModeRepere::Quelconque;
    EXPECT_FALSE(MemeSeance(a, b)) << "every bound in a free window";
    b = a;
    b.Repere.PixelsPourX = 7;
    EXPECT_TRUE(MemeSeance(a, b)) << "nor the scale";
    b = a;
    b.Panneau.Onglet = TOngletEtude::Tableaux;
    EXPECT_FALSE(MemeSeance(a, b));
}

// ---- The settings' text, read as a damaged disk leaves it

TEST(ModeleReglagesIni, UneLigneUneSectionOuUneValeurAbimeesNePerdentQueCeQuEllesGatent) {
    // Damage is of two kinds, found at two stages. Broken lines, an unclosed section or quote and
    // bytes that are not UTF-8 are dropped while the text is split into keys; 1e309 and nan are
    // well-formed texts, and are refused later, when they are read as numbers.
    const std::string texte = "[fenetre]\n"
                              "formule=x^3\n"
                              "tangente=true\n"
                              "xM=\"1.5\n"               // open quote
                              "ligne sans \xC3\xA9gal\n" // no '='
                              "[broken\n"                // its entries are lost with it
                              "cachee=1\n"
                              "[affichage]\n"
                              "classe=\"true\"\n"  // quoted: a text "true"
                              "coordonnees=\xFF\n" // not UTF-8
                              "[repere]\n"
                              "mode=0\n"
                              "xmin=-1\n"
                              "xmax=1e309\n" // beyond the doubles
                              "ymin=nan\n"
                              "pixelsPourX=4\n";
    bool abime = false;
    const TFichierIni fichier = TFichierIni::Lit(texte, abime);
    EXPECT_TRUE(abime);
    // value_or gives "?" when the key is missing, so the comparison fails with a readable message
    // instead of dereferencing an empty optional.
    EXPECT_EQ(fichier.Lit("fenetre/formule").value_or("?"), "x^3");
    EXPECT_FALSE(fichier.Lit("fenetre/xM"));
    EXPECT_FALSE(fichier.Lit("broken/cachee"));
    EXPECT_FALSE(fichier.Lit("affichage/coordonnees"));
    EXPECT_EQ(fichier.Lit("affichage/classe").value_or("?"), "true");
    TBilanReglages bilan;
    const TReglages r = LitReglages(fichier, &bilan);
    EXPECT_TRUE(bilan.Abime) << "1e309 and nan refused";
    EXPECT_EQ(r.Seance.Fonctions.front().Saisie, "x^3");
    EXPECT_TRUE(r.Seance.Tangente);
    EXPECT_TRUE(r.Seance.Classe);
    EXPECT_FALSE(r.Coordonnees);
    // Builds the expected frame from the one of a first start and changes what the text gives
    // validly: the mode, xmin and the scale. The refused xmax and ymin, and the bounds the text
    // does not mention, keep their starting values.
    TRepere repere = RepereDeDepart();
    repere.Repere = TModeRepere::Quelconque;
    repere.Xmin = -1;
    repere.PixelsPourX = 4;
    EXPECT_EQ(r.Seance.Repere, repere) << "each refused bound keeps the first start's";
}

TEST(ModeleReglagesIni, LeTexteEcritSeRelitALIdentique) {
    TModele modele;
    TReglages r = ReglagesDe(Remplie(modele));
    // The length is given because the text contains a zero byte: built from the pointer alone, the
    // string would stop after four bytes. The count of 16 must be updated if a byte is added or
    // removed.
    r.Geometrie = std::string("\x01\xD9\xD0\xCB\x00\x03,=;\"\\\n\x7F\xFF 9", 16);
    r.Recents = {"/tmp/le\xC3\xA7on 1.kormalix", "C:\\s\xC3\xA9"
                                                 "ances\\a,b;c=d.kormalix"};
    // Written straight into the settings, without going through the model, since it is not a
    // formula. It gathers what the file format could misread: quotes, separators, a backslash, and
    // blanks at both ends that a careless reader would trim.
    r.Seance.Fonctions[1].Saisie = " \"guillemets\", virgule ; \xC3\xA9gal = @ \\ fin ";
    TFichierIni ecrit;
    EcritReglages(r, ecrit);
    bool abime = false;
    const TFichierIni relu = TFichierIni::Lit(ecrit.Texte(), abime);
    EXPECT_FALSE(abime) << ecrit.Texte();
    TBilanReglages bilan;
    EXPECT_EQ(LitReglages(relu, &bilan), r) << ecrit.Texte();
    EXPECT_FALSE(bilan.Abime);
}

TEST(ModeleReglagesIni, DesNombresImmensesNeFontPasTravaillerPlus) {
    // The three counts are wrong in different ways: huge but within 32 bits, negative, and too
    // large even for 64 bits. None may be used as the limit of a loop or the size of an
    // allocation.
    const std::string texte = "[parametres]\nsize=2147483647\n1\\nom=a\n1\\valeur=2\n"
                              "[fonctions]\nsize=-3\n1\\nom=g\n1\\formule=x\n"
                              "[recents]\nsize=99999999999999999999\n";
    bool abime = false;
    TBilanReglages bilan;
    const TReglages r = LitReglages(TFichierIni::Lit(texte, abime), &bilan);
    EXPECT_TRUE(bilan.Abime);
    // Each list is looked for up to what the program can create: 24 parameters of 5 keys, 7
    // functions of 5 keys, 8 recent files, and the 40-odd keys of one value each.
    EXPECT_LE(bilan.Lectures, 24u * 5 + 7 * 5 + 8 + 60);
    ASSERT_EQ(r.Seance.Parametres.size(), 1u);
    EXPECT_EQ(r.Seance.Parametres[0].Valeur, 2);
    ASSERT_EQ(r.Seance.Fonctions.size(), 2u) << "the entry kept, the count ignored";
    EXPECT_EQ(r.Seance.Fonctions[1].Saisie, "x");
}

} // namespace
