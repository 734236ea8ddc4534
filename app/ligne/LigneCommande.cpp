/*
 * Decides from the command line whether the window is wanted or one job is to be done without it,
 * and does that job. ExecuteLigneDeCommande sends arguments that hold none of the options in
 * TOptions to the window; otherwise it parses them, checks which modes go together and calls the
 * Execute function asked for. Those functions share readers that check the option values and fill
 * a request for the code that computes and draws. In the functions returning std::optional<int>, a
 * value is an exit status and an empty optional means carry on. File names are opened from the
 * bytes of argv, not from the decoded text.
 */
#include "app/ligne/LigneCommande.h"

#include "app/ligne/Etude.h"
#include "app/ligne/Fiche.h"
#include "app/ligne/RenduImage.h"
#include "app/ligne/Tableau.h"
#include "app/modele/Evaluation.h"
#include "app/modele/Modele.h"
#include "app/modele/Saisie.h"
#include "app/seance/FichierSeance.h"
#include "platform/Conversion.h"
#include "platform/EcritureFichier.h"
#include "platform/Utf8.h"
#include "systeme/Interruption.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr char Programme[] = "kormalix";
// The status of a formula that does not compile, and of one that is too long.
constexpr int CodeFormuleTropLongueLigne = 2;

// What --version prints after the name and number, in the GNU form.
constexpr char MentionsVersion[] =
    "Copyright \xC2\xA9 2026 les auteurs de Kormalix\n"
    "Licence GPLv3+\xE2\x80\xAF: GNU GPL version 3 ou ult\xC3\xA9rieure "
    "<https://gnu.org/licenses/gpl.html>\n"
    "Ce programme est un logiciel libre\xE2\x80\xAF: vous pouvez le modifier et le redistribuer.\n"
    "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";

// Declares the options once for the parser, the help text and the recognition of arguments.
// Whether an option has a value name decides if it takes a value, for Qt and for PrendUneValeur
// alike. DeLImage and Toutes return pointers to the members of this very object, so their lists
// must not outlive it. A new option must also be listed in Toutes, or the parser, the help and
// EstOptionConnue will not know it.
struct TOptions {
    QCommandLineOption Aide{{"h", "help"}, "Affiche cette aide et quitte."};
    QCommandLineOption Version{"version", "Affiche la version et quitte."};
    QCommandLineOption Image{
        "image",
        "Enregistre sans \xC3\xA9"
        "cran le rep\xC3\xA8re, tel que la fen\xC3\xAAtre le montre, dans "
        "FICHIER (PNG, JPEG, BMP, SVG ou PDF selon l'extension .png, .jpg, "
        ".jpeg, .bmp, .svg ou .pdf\xE2\x80\xAF; SVG et PDF en traits et textes "
        "vectoriels, aux dimensions du rep\xC3\xA8re \xC3\xA0 96 pixels "
        "par pouce\xE2\x80\xAF; PNG sans extension\xE2\x80\xAF; "
        "\xC2\xAB\xE2\x80\xAF-\xE2\x80\xAF\xC2\xBB pour la sortie "
        "standard, les libell\xC3\xA9s allant alors sur la sortie "
        "d'erreur), puis imprime f(xM), f'(xM) et, avec la tangente, "
        "son \xC3\xA9quation sur une ligne qui commence par T.",
        "FICHIER"};
    QCommandLineOption Fiche{
        "fiche",
        "Enregistre sans \xC3\xA9"
        "cran la fiche de la s\xC3\xA9"
        "ance dans FICHIER (.pdf)\xE2\x80\xAF: une page A4 avec la formule, le rep\xC3\xA8re "
        "\xC3\xA0 "
        "l'\xC3\xA9"
        "chelle (1 cm par unit\xC3\xA9 sans --echelle, r\xC3\xA9"
        "duite si la page est trop petite) et sa l\xC3\xA9gende, f'(x) et les tableaux de "
        "signes et de variations sur [A\xE2\x80\xAF; B] (--de, --a\xE2\x80\xAF; par d\xC3\xA9"
        "faut l'intervalle du panneau d'\xC3\xA9tude). Prend les options de --image\xE2\x80\xAF; "
        "style "
        "fiche par d\xC3\xA9"
        "faut.",
        "FICHIER"};
    QCommandLineOption Formule{"formule",
                               "Formule de f(x) pour --image (par d\xC3\xA9"
                               "faut \xC2\xAB\xE2\x80\xAF-0.2x\xC2\xB2+8\xE2\x80\xAF\xC2\xBB).",
                               "TEXTE"};
    QCommandLineOption Xm{"xm",
                          "Abscisse du point M pour --image (par d\xC3\xA9"
                          "faut -4).",
                          "VALEUR"};
    QCommandLineOption Tangente{"tangente",
                                "Avec --image\xE2\x80\xAF: calcule f'(xM) et trace la tangente."};
    QCommandLineOption Taille{
        "taille",
        "Taille du rep\xC3\xA8re en pixels pour --image (par "
        "d\xC3\xA9"
        "faut 450x360\xE2\x80\xAF; en SVG et PDF, des pixels \xC3\xA0 96 par pouce).",
        "LxH"};
    QCommandLineOption Xmin{
        "xmin",
        "Avec --image\xE2\x80\xAF: borne gauche de la fen\xC3\xAAtre. Toute borne "
        "donn\xC3\xA9"
        "e passe le rep\xC3\xA8re en fen\xC3\xAAtre quelconque, les autres "
        "gardant leur valeur de d\xC3\xA9part.",
        "A"};
    QCommandLineOption Xmax{"xmax", "Avec --image\xE2\x80\xAF: borne droite de la fen\xC3\xAAtre.",
                            "B"};
    QCommandLineOption Ymin{"ymin", "Avec --image\xE2\x80\xAF: borne basse de la fen\xC3\xAAtre.",
                            "C"};
    QCommandLineOption Ymax{"ymax", "Avec --image\xE2\x80\xAF: borne haute de la fen\xC3\xAAtre.",
                            "D"};
    QCommandLineOption PasGradu{
        "pas-gradu", "Avec --image\xE2\x80\xAF: pas des graduations (0\xE2\x80\xAF: automatique).",
        "S"};
    QCommandLineOption PasGraduY{"pas-gradu-y",
                                 "Avec --image\xE2\x80\xAF: pas des graduations de l'axe des y en "
                                 "fen\xC3\xAAtre quelconque (0\xE2\x80\xAF: automatique).",
                                 "S"};
    QCommandLineOption Classe{
        "classe", "Avec --image\xE2\x80\xAF: l'affichage du mode classe (fond blanc, traits "
                  "\xC3\xA9pais, grands chiffres)."};
    QCommandLineOption Style{"style",
                             "Avec --image\xE2\x80\xAF: le style de l'image, ecran (comme \xC3\xA0 "
                             "l'\xC3\xA9"
                             "cran), classe (le mode classe) ou fiche (fond blanc, axes noirs, "
                             "courbes de 0,5 mm dans leurs pointill\xC3\xA9s, pour une "
                             "impression en noir et blanc).",
                             "STYLE"};
    QCommandLineOption Echelle{
        "echelle",
        "Avec --image\xE2\x80\xAF: C centim\xC3\xA8tres par unit\xC3\xA9 sur les "
        "deux axes\xE2\x80\xAF; le rep\xC3\xA8re mesure alors (xmax - xmin)\xC2\xB7"
        "C \xC3\x97 (ymax - ymin)\xC2\xB7"
        "C cm (sans --taille).",
        "C"};
    QCommandLineOption EchelleX{
        "echelle-x",
        "Avec --image\xE2\x80\xAF: centim\xC3\xA8tres par unit\xC3\xA9 sur l'axe "
        "des x (1 par d\xC3\xA9"
        "faut avec --echelle-y).",
        "C"};
    QCommandLineOption EchelleY{
        "echelle-y",
        "Avec --image\xE2\x80\xAF: centim\xC3\xA8tres par unit\xC3\xA9 sur l'axe "
        "des y (1 par d\xC3\xA9"
        "faut avec --echelle-x).",
        "C"};
    QCommandLineOption Dpi{
        "dpi",
        "Avec --image\xE2\x80\xAF: points par pouce d'une image PNG (par d\xC3\xA9"
        "faut 96), \xC3\xA9"
        "crits dans le fichier\xE2\x80\xAF; convertit l'\xC3\xA9"
        "chelle en pixels.",
        "N"};
    QCommandLineOption Legende{"legende",
                               "Avec --image\xE2\x80\xAF: la l\xC3\xA9gende sous le rep\xC3\xA8re "
                               "(formules, xM, f(xM), f'(xM) et l'\xC3\xA9quation de la "
                               "tangente)."};
    QCommandLineOption Tableau{"tableau", "Imprime un tableau de valeurs de la formule TEXTE.",
                               "TEXTE"};
    // Three modes share --de and --a under different rules: --tableau requires both and refuses
    // infinities, while --etude and --fiche accept infinities and fill in a bound that is not
    // given.
    QCommandLineOption De{"de",
                          "Premi\xC3\xA8re abscisse du tableau, ou borne gauche de "
                          "l'\xC3\xA9tude\xE2\x80\xAF: un nombre, ou -inf (-\xE2\x88\x9E, par "
                          "d\xC3\xA9"
                          "faut).",
                          "A"};
    // The option's only name is a single letter. Because the parser is set to read one dash like
    // two, -a and --a are the same option.
    QCommandLineOption A{
        "a",
        "Derni\xC3\xA8re abscisse du tableau (incluse si elle est atteinte), ou borne droite "
        "de l'\xC3\xA9tude\xE2\x80\xAF: un nombre, ou +inf (+\xE2\x88\x9E, inf, par "
        "d\xC3\xA9"
        "faut).",
        "B"};
    QCommandLineOption Pas{"pas", "Pas du tableau, strictement positif.", "S"};
    QCommandLineOption Derivee{"derivee", "Ajoute au tableau la colonne f'(x)."};
    QCommandLineOption Etude{
        "etude",
        "Imprime l'\xC3\xA9tude de la formule TEXTE sur [A\xE2\x80\xAF; B] (par "
        "d\xC3\xA9"
        "faut sur \xE2\x84\x9D, c'est-\xC3\xA0-dire le domaine de f\xE2\x80\xAF; "
        "--de A seul\xE2\x80\xAF: [A\xE2\x80\xAF; +\xE2\x88\x9E[)\xE2\x80\xAF: z\xC3\xA9ros, "
        "extremums, "
        "tableau de signes, d\xC3\xA9riv\xC3\xA9"
        "e et tableau de variations, avec les limites aux bornes.",
        "TEXTE"};
    QCommandLineOption Latex{
        "latex", "Avec --etude\xE2\x80\xAF: imprime les deux tableaux en code LaTeX (tkz-tab)."};
    // LitFonctions turns each --g TEXTE into g=TEXTE, so the value passes the same checks as one
    // of --fonction.
    QCommandLineOption G{"g",
                         "Seconde fonction g(x) pour --image (trac\xC3\xA9"
                         "e avec f) et --etude (intersections et position de Cf et Cg).",
                         "TEXTE"};
    QCommandLineOption Fonction{
        "fonction",
        "Fonction suppl\xC3\xA9mentaire pour --image, trac\xC3\xA9"
        "e avec f dans sa couleur\xE2\x80\xAF: NOM est g, h, k, l, m, n ou p "
        "(r\xC3\xA9p\xC3\xA9table, chaque nom une fois\xE2\x80\xAF; --g TEXTE "
        "vaut --fonction g=TEXTE, seule fonction que prend --etude).",
        "NOM=TEXTE"};
    QCommandLineOption Param{
        "param",
        "Param\xC3\xA8tre des formules, par exemple a=2 (r\xC3\xA9p\xC3\xA9table), "
        "pour --image, --tableau et --etude.",
        "a=VALEUR"};
    QCommandLineOption Repere{
        "repere",
        "Avec --image\xE2\x80\xAF: le mode du rep\xC3\xA8re, quelconque, orthonorme "
        "(coin en bas \xC3\xA0 gauche --xmin, --ymin) ou centre.",
        "MODE"};
    QCommandLineOption Unite{"unite",
                             "Avec --image\xE2\x80\xAF: pixels par unit\xC3\xA9 du rep\xC3\xA8re "
                             "orthonorm\xC3\xA9 (par d\xC3\xA9"
                             "faut 20).",
                             "P"};
    QCommandLineOption Grille{"grille",
                              "Avec --image\xE2\x80\xAF: la grille, aucune, points ou trame.", "G"};
    QCommandLineOption Axes{
        "axes", "Avec --image\xE2\x80\xAF: les axes trac\xC3\xA9s, aucun, x, y ou xy.", "A"};
    QCommandLineOption MSur{"m-sur",
                            "Avec --image\xE2\x80\xAF: la fonction o\xC3\xB9 est M (f par d\xC3\xA9"
                            "faut).",
                            "NOM"};
    QCommandLineOption Ouvre{
        "ouvre",
        "Prend la s\xC3\xA9"
        "ance enregistr\xC3\xA9"
        "e dans FICHIER (.kormalix) pour --image, --tableau, --etude et --enregistre\xE2\x80\xAF; "
        "les "
        "options donn\xC3\xA9"
        "es \xC3\xA0 c\xC3\xB4t\xC3\xA9 remplacent ses valeurs. TEXTE de --etude, --tableau "
        "et --g peut alors nommer une fonction de la s\xC3\xA9"
        "ance\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF"
        "f(x)\xE2\x80\xAF\xC2\xBB, \xC2\xAB\xE2\x80\xAFg(x)\xE2\x80\xAF\xC2\xBB...",
        "FICHIER"};
    QCommandLineOption Enregistre{"enregistre",
                                  "\xC3\x89"
                                  "crit dans FICHIER (.kormalix), sans fen\xC3\xAAtre, la "
                                  "s\xC3\xA9"
                                  "ance que donnent les options de --image (formule, fonctions, "
                                  "param\xC3\xA8tres, rep\xC3\xA8re, xm, tangente, classe), "
                                  "seule ou avec --image.",
                                  "FICHIER"};

    // The options that only --image (and --enregistre) take.
    std::vector<const QCommandLineOption*> DeLImage() const {
        // --g, --fonction, --param and --ouvre are left out because other modes take some of them
        // too. ExecuteTableau and ExecuteEtude refuse every option listed here, so adding one to
        // the list closes it to both.
        return {&Formule,  &Xm,        &Tangente, &Taille,   &Xmin,  &Xmax,   &Ymin, &Ymax,
                &PasGradu, &PasGraduY, &Classe,   &Repere,   &Unite, &Grille, &Axes, &MSur,
                &Style,    &Echelle,   &EchelleX, &EchelleY, &Dpi,   &Legende};
    }

    std::vector<const QCommandLineOption*> Toutes() const {
        // The help prints the options in this order. The list also feeds the parser and the
        // searches for a name, where the order does not matter as long as no two options share a
        // name.
        return {&Aide,     &Version, &Image,  &Fiche,      &Formule, &Xm,       &Tangente,
                &Taille,   &Xmin,    &Xmax,   &Ymin,       &Ymax,    &PasGradu, &PasGraduY,
                &Repere,   &Unite,   &Grille, &Axes,       &MSur,    &Classe,   &Tableau,
                &De,       &A,       &Pas,    &Derivee,    &Etude,   &Latex,    &G,
                &Fonction, &Param,   &Ouvre,  &Enregistre, &Style,   &Echelle,  &EchelleX,
                &EchelleY, &Dpi,     &Legende};
    }
};

void Erreur(const std::string& Message) {
    // The standard error keeps messages apart from the results, which may be redirected to a file
    // or, with --image -, be the picture itself.
    std::cerr << Programme << "\xE2\x80\xAF: " << Message << '\n';
}

// The exit status once the standard output is written: a write error is not a success.
int VerifieSortie() {
    // The callers flush std::cout first. Without that, a full disk could go unnoticed, since the
    // data would still sit in the buffer and the stream would still be good.
    if (std::cout) {
        return 0;
    }
    Erreur("\xC3\xA9"
           "criture sur la sortie standard impossible.");
    return 1;
}

int ErreurUsage(const std::string& Message) {
    // Writing and returning the status together lets a caller leave in one statement. In the
    // functions that return std::optional<int>, the 1 makes the optional full, which their callers
    // read as a failure.
    Erreur(Message);
    std::cerr << "Essayez \xC2\xAB\xE2\x80\xAF" << Programme
              << " --help\xE2\x80\xAF\xC2\xBB pour plus d'informations.\n";
    return 1;
}

// "  -h, --help   description", the description wrapped at 79 columns under its first line.
// A one-letter name is written "-h" beside a long one, "--a" when it is the option's only name.
std::string LigneAide(const QCommandLineOption& Option) {
    // Lengths are counted in QString characters, not in UTF-8 bytes, so that an accented letter
    // takes one column. The conversion to UTF-8 therefore comes last.
    constexpr qsizetype Colonne = 26;
    constexpr qsizetype Largeur = 79;
    QString noms;
    for (const QString& nom : Option.names()) {
        const bool court = nom.size() == 1 && Option.names().size() > 1;
        noms += (noms.isEmpty() ? "" : ", ") + QString(court ? "-" : "--") + nom;
    }
    if (!Option.valueName().isEmpty()) {
        noms += ' ' + Option.valueName();
    }
    // An option with a single name is indented by six columns, the width of "  -h, ", so that the
    // long names line up.
    QString ligne = (Option.names().size() > 1 ? "  " : "      ") + noms;
    // The text is cut at ordinary spaces only. The narrow no-break spaces of the French texts stay
    // inside their word, so a colon or a closing guillemet is not parted from what it follows.
    for (const QString& mot : Option.description().split(' ')) {
        if (ligne.size() < Colonne - 1) {
            // Taken for the first word when the names are short: they are padded to 25 columns and
            // a space follows, so the word starts at column 26 counted from zero. Longer names
            // skip the padding: "--enregistre FICHIER" takes 26 columns with its indent, and its
            // description follows after a single space.
            ligne = ligne.leftJustified(Colonne - 1) + ' ' + mot;
        } else if (ligne.size() - ligne.lastIndexOf('\n') - 1 + 1 + mot.size() > Largeur) {
            // lastIndexOf gives -1 while the text has one line, which makes the current length the
            // whole size. With 72 columns used, a word of 6 letters still fits (72 + 1 + 6 = 79)
            // and one of 7 moves to the next line.
            ligne += '\n' + QString(Colonne, ' ') + mot;
        } else {
            ligne += ' ' + mot;
        }
    }
    return Utf8(ligne) + '\n';
}

std::string TexteAide(const TOptions& Options) {
    std::string aide =
        "Utilisation\xE2\x80\xAF: kormalix [FICHIER.kormalix]\n"
        "         ou\xE2\x80\xAF: kormalix --image FICHIER [--formule TEXTE] [--xm VALEUR]\n"
        "                           [--tangente] [--taille LxH] [--g TEXTE]\n"
        "                           [--xmin A] [--xmax B] [--ymin C] [--ymax D]\n"
        "                           [--pas-gradu S] [--pas-gradu-y S] [--classe]\n"
        "                           [--repere MODE] [--unite P] [--grille G]\n"
        "                           [--axes A] [--m-sur NOM]\n"
        "                           [--fonction NOM=TEXTE]...\n"
        "         ou\xE2\x80\xAF: kormalix --enregistre FICHIER.kormalix [options de --image]\n"
        "         ou\xE2\x80\xAF: kormalix --tableau TEXTE --de A --a B --pas S [--derivee]\n"
        "         ou\xE2\x80\xAF: kormalix --etude TEXTE [--de A] [--a B] [--latex] [--g TEXTE]\n"
        "         (--param a=VALEUR, r\xC3\xA9p\xC3\xA9table, et --ouvre "
        "S.kormalix avec chacune)\n"
        "Trace la courbe d'une fonction, le point M et la tangente en M.\n"
        "Sans option, ouvre la fen\xC3\xAAtre du programme (sur la s\xC3\xA9"
        "ance FICHIER.kormalix\nquand il est donn\xC3\xA9).\n\n"
        "Options\xE2\x80\xAF:\n";
    // These lines come from TOptions, but the usage lines above and the notes below are plain
    // text, to be kept in step with the options by hand.
    for (const QCommandLineOption* option : Options.Toutes()) {
        aide += LigneAide(*option);
    }
    aide +=
        "\nLes nombres s'\xC3\xA9"
        "crivent avec un point ou une virgule d\xC3\xA9"
        "cimale (-4.5 ou -4,5).\n"
        "Les valeurs imprim\xC3\xA9"
        "es utilisent le s\xC3\xA9parateur d\xC3\xA9"
        "cimal des r\xC3\xA9glages r\xC3\xA9gionaux.\n"
        "Le tableau compte les abscisses --de + k \xC3\x97 --pas, calcul\xC3\xA9"
        "es exactement en\n"
        "d\xC3\xA9"
        "cimal, jusqu'\xC3\xA0 --a incluse\xE2\x80\xAF; il n'a pas de limite de lignes et Ctrl+C\n"
        "l'arr\xC3\xAAte entre deux lignes.\n"
        "Une option inconnue est une erreur\xE2\x80\xAF; les options de Qt pour la fen\xC3\xAAtre\n"
        "(-platform, -style, -geometry\xE2\x80\xA6) restent accept\xC3\xA9"
        "es.\n\n"
        "Code de sortie\xE2\x80\xAF: 0 en cas de succ\xC3\xA8s, 1 pour des arguments incorrects ou "
        "une\n"
        "\xC3\xA9"
        "criture impossible, 2 pour une formule qui ne se compile pas, 130 pour un\n"
        "tableau interrompu (Ctrl+C).\n";
    return aide;
}

// Whether Argument names one of this file's options (the window takes Qt's own options).
bool EstOptionConnue(const TOptions& Options, const QString& Argument) {
    if (!Argument.startsWith('-')) {
        return false;
    }
    // One dash and two are treated alike, as the parser does, and a value attached by an equals
    // sign is cut off before the search: --xm=4 is looked up as xm.
    const bool deuxTirets = Argument.startsWith("--");
    const QString nom = Argument.mid(deuxTirets ? 2 : 1).section('=', 0, 0);
    // Qt's own -style names the widgets' style: the picture's style is written --style.
    if (nom == "style" && !deuxTirets) {
        return false;
    }
    for (const QCommandLineOption* option : Options.Toutes()) {
        if (option->names().contains(nom)) {
            return true;
        }
    }
    // A lone "-" or "--" also ends here: its name is empty and matches no option.
    return false;
}

// Qt's parser reports in English; the two errors it can give besides unknown options are
// a missing value and a value given to a flag, each naming the option between quotes.
std::string TraduitErreur(const QCommandLineParser& Parseur) {
    // Unknown names come first because Qt gives them in a list of their own, with no need to read
    // its English text.
    if (!Parseur.unknownOptionNames().isEmpty()) {
        return "option inconnue \xC2\xAB\xE2\x80\xAF" + Utf8(Parseur.unknownOptionNames().front()) +
               "\xE2\x80\xAF\xC2\xBB";
    }
    const QString texte = Parseur.errorText();
    // Split at the quotes, the message has the option as its field 1, the text between the first
    // two of them.
    const QString option = texte.section('\'', 1, 1);
    // The two tests depend on the English beginnings of Qt's messages. A text that begins
    // otherwise goes out as Qt wrote it.
    if (texte.startsWith("Missing value")) {
        return "valeur manquante apr\xC3\xA8s \xC2\xAB\xE2\x80\xAF" + Utf8(option) +
               "\xE2\x80\xAF\xC2\xBB";
    }
    if (texte.startsWith("Unexpected value")) {
        return "l'option \xC2\xAB\xE2\x80\xAF" + Utf8(option) +
               "\xE2\x80\xAF\xC2\xBB ne prend pas de valeur";
    }
    return Utf8(texte);
}

// The option's number as text, a comma between two digits read as the decimal point; nothing
// (and Message) when it is not a number.
std::optional<std::string> LitNombre(const QCommandLineParser& Parseur,
                                     const QCommandLineOption& Option, std::string& Message) {
    const QString texte = Parseur.value(Option);
    std::string nombre = VirguleEnPoint(Utf8(texte));
    // A Position of zero means that the whole text was read as a number. The message quotes the
    // text as typed, not the one whose comma has been replaced.
    if (ConvertitReel(nombre).Position != 0) {
        Message = "nombre incorrect pour --" + Utf8(Option.names().front()) +
                  "\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" + Utf8(texte) + "\xE2\x80\xAF\xC2\xBB";
        return std::nullopt;
    }
    // The text is handed back, not the double: --tableau and --xm pass it on as it stands, and the
    // callers that need a double convert it again and check its range themselves.
    return nombre;
}

// The further functions of --fonction NOM=TEXTE and --g TEXTE (as --fonction g=TEXTE) into
// Fonctions, in their order; the French reason of the first wrong one in Message.
bool LitFonctions(const QCommandLineParser& Parseur, const TOptions& Options,
                  std::vector<std::pair<char, QString>>& Fonctions, std::string& Message) {
    QStringList textes;
    // The values of --g go in before those of --fonction, whatever their order on the command
    // line: "--fonction h=x --g 2x" gives g, then h.
    for (const QString& formule : Parseur.values(Options.G)) {
        textes << "g=" + formule;
    }
    textes << Parseur.values(Options.Fonction);
    const std::string_view noms(NomsFonctions);
    for (const QString& texte : textes) {
        const qsizetype egal = texte.indexOf('=');
        // With no equals sign egal is -1 and left() returns the whole text; the test just below
        // rejects that case before nom is used.
        const QString nom = texte.left(egal);
        if (egal < 0) {
            Message = "--fonction attend NOM=TEXTE\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" +
                      Utf8(texte) + "\xE2\x80\xAF\xC2\xBB";
            return false;
        }
        // f is refused before the list of names is searched, so that it gets a message of its own,
        // as a small letter or a capital.
        if (nom == "f" || nom == "F") {
            Message = "--fonction\xE2\x80\xAF: f est la fonction de --formule, pas une fonction "
                      "suppl\xC3\xA9mentaire";
            return false;
        }
        // An empty name, one of several letters, or a letter outside Latin-1 becomes '\0', which
        // the next test refuses without searching the list.
        const char lettre = nom.size() == 1 ? nom[0].toLatin1() : '\0';
        if (lettre == '\0' || noms.find(lettre) == std::string_view::npos) {
            Message = "--fonction\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" + Utf8(nom) +
                      "\xE2\x80\xAF\xC2\xBB n'est pas un nom de fonction (g, h, k, l, m, n ou p)";
            return false;
        }
        for (const auto& [deja, formule] : Fonctions) {
            // This also catches --g beside --fonction g=..., since both arrive here under the
            // letter g.
            if (deja == lettre) {
                Message = std::string("--fonction\xE2\x80\xAF: ") + lettre +
                          " est donn\xC3\xA9"
                          "e deux fois";
                return false;
            }
        }
        // Only the first equals sign separates the name: whatever follows it, even another one,
        // belongs to the formula.
        Fonctions.emplace_back(lettre, texte.mid(egal + 1));
    }
    return true;
}

// The --param options into Liste; the French reason of the first wrong one in Message. A letter
// that names a function (f, or one of Fonctions) is refused.
bool LitParametres(const QCommandLineParser& Parseur, const TOptions& Options,
                   TListeParametres& Liste, std::string& Message,
                   const std::vector<std::pair<char, QString>>& Fonctions = {}) {
    // Fonctions must already hold the letters that are taken, so the callers read the session, and
    // the further functions where their mode accepts them, before calling this.
    for (const QString& texte : Parseur.values(Options.Param)) {
        const TOptionParametre lu = LitOptionParametre(Utf8(texte));
        if (!lu.Erreur.empty()) {
            Message = lu.Erreur;
            return false;
        }
        // Nom is a capital here while functions are named by small letters; the shift makes them
        // comparable, so that 'G' becomes 'g' and collides with a function g.
        const char petite = static_cast<char>(lu.Nom - 'A' + 'a');
        const bool fonction =
            petite == 'f' || std::any_of(Fonctions.begin(), Fonctions.end(),
                                         [petite](const auto& f) { return f.first == petite; });
        if (fonction) {
            Message = "--param " + Utf8(texte) + "\xE2\x80\xAF: " + MessageNomDeFonction(petite);
            return false;
        }
        // The list applies rules of its own. A refusal stops at the first wrong option; the
        // parameters already added stay in Liste, which the callers abandon along with the
        // request.
        const TRefusParametre refus = Liste.Ajoute(lu.Nom, lu.Valeur);
        if (refus != TRefusParametre::Aucun) {
            Message = "--param " + Utf8(texte) + "\xE2\x80\xAF: " + MessageRefus(refus);
            return false;
        }
    }
    return true;
}

// --- Sessions of --ouvre

// The session of --ouvre into Seance, when given; the exit status of a failure, its message
// written.
std::optional<int> LitOuvre(const QCommandLineParser& Parseur, const TOptions& Options, int argc,
                            char** argv, std::optional<TSeance>& Seance);

// "g(x)" names the function g of the session: its text; any other text is a formula as typed.
// The session's function that Texte names with its parentheses ("g(x)"), if any.
const TSeanceFonction* FonctionNommee(const QString& Texte, const std::optional<TSeance>& Seance) {
    // The whole text must be one small letter with x in parentheses, spaces allowed: "g ( X )"
    // matches, while "g(x)+1", "g(2)" and "sin(x)" do not and stay formulas. Being static, the
    // pattern is built once.
    static const QRegularExpression forme(R"(^\s*([a-z])\s*\(\s*[xX]\s*\)\s*$)");
    const QRegularExpressionMatch nom = forme.match(Texte);
    if (!Seance || !nom.hasMatch()) {
        return nullptr;
    }
    const char lettre = nom.captured(1).at(0).toLatin1();
    for (const TSeanceFonction& fonction : Seance->Fonctions) {
        if (fonction.Nom == lettre) {
            // The pointer leads into Seance, so it can be used only while that session is neither
            // destroyed nor replaced.
            return &fonction;
        }
    }
    // A letter that the session does not define gives null too, and FormuleNommee then leaves the
    // text as an ordinary formula.
    return nullptr;
}

QString FormuleNommee(const QString& Texte, const std::optional<TSeance>& Seance) {
    const TSeanceFonction* fonction = FonctionNommee(Texte, Seance);
    // What comes back is the text stored in the session, to be compiled like a formula typed on
    // the command line.
    return fonction ? QString::fromStdString(fonction->Saisie) : Texte;
}

// The names of the session's functions, which no --param may take.
std::vector<std::pair<char, QString>> FonctionsDe(const std::optional<TSeance>& Seance) {
    // The pairs have the form that LitFonctions gives, so the two lists can be joined.
    // LitParametres looks only at the letters; the formulas are just carried along. Without a
    // session the list is empty.
    std::vector<std::pair<char, QString>> fonctions;
    if (Seance) {
        for (const TSeanceFonction& fonction : Seance->Fonctions) {
            fonctions.emplace_back(fonction.Nom, QString::fromStdString(fonction.Saisie));
        }
    }
    return fonctions;
}

// The session's parameters, the values of --param over them.
TListeParametres ParametresAvecSeance(const TListeParametres& Options,
                                      const std::optional<TSeance>& Seance) {
    if (!Seance) {
        return Options;
    }
    // The merge works on a copy, so the session keeps its parameters as they were read.
    std::vector<TParametre> parametres = Seance->Parametres;
    for (const TParametre& parametre : Options.Parametres()) {
        DonneParametre(parametres, parametre);
    }
    TListeParametres liste;
    for (const TParametre& p : parametres) {
        // The value is written again after the bounds and the step, so that it has the last word
        // whatever those calls did to it.
        liste.Ajoute(p.Nom, p.Valeur);
        liste.SetBornes(p.Nom, p.Minimum, p.Maximum);
        liste.SetPas(p.Nom, p.Pas);
        liste.SetValeur(p.Nom, p.Valeur);
    }
    return liste;
}

int ExecuteTableau(const QCommandLineParser& Parseur, const TOptions& Options, int argc,
                   char** argv) {
    // The table has no default for its bounds or its step, so a missing one is a usage error. The
    // first one missing in this order is named.
    for (const QCommandLineOption* option : {&Options.De, &Options.A, &Options.Pas}) {
        if (!Parseur.isSet(*option)) {
            return ErreurUsage("--tableau demande --" + Utf8(option->names().front()));
        }
    }
    // An option that has no effect on a table is reported as an error instead of being silently
    // ignored.
    for (const QCommandLineOption* option : Options.DeLImage()) {
        if (Parseur.isSet(*option)) {
            return ErreurUsage("--" + Utf8(option->names().front()) +
                               " ne s'emploie qu'avec --image");
        }
    }
    // These two are tested apart from the list above because --etude accepts them as well, which
    // the message has to say.
    for (const QCommandLineOption* option : {&Options.G, &Options.Fonction}) {
        if (Parseur.isSet(*option)) {
            return ErreurUsage("--" + Utf8(option->names().front()) +
                               " ne s'emploie qu'avec --image ou --etude");
        }
    }
    std::optional<TSeance> seance;
    // A full optional is the status of a failure whose message is already written. An empty one
    // covers both the absence of --ouvre and a session that was read.
    if (const std::optional<int> code = LitOuvre(Parseur, Options, argc, argv, seance)) {
        return *code;
    }
    std::string message;
    TDemandeTableau demande;
    if (!LitParametres(Parseur, Options, demande.Parametres, message, FonctionsDe(seance))) {
        return ErreurUsage(message);
    }
    // Replaces the list read from the options by the merged one. With a session where a is 1 and b
    // is 3, --param a=2 gives a = 2 and b = 3.
    demande.Parametres = ParametresAvecSeance(demande.Parametres, seance);
    demande.Formule = FormuleNommee(Parseur.value(Options.Tableau), seance);
    // Only a text such as "g(x)" that names a function of the session sets the name; for another
    // formula Nom keeps its default.
    if (const TSeanceFonction* nommee = FonctionNommee(Parseur.value(Options.Tableau), seance)) {
        demande.Nom = nommee->Nom;
    }
    demande.Derivee = Parseur.isSet(Options.Derivee);
    // Infinities are caught before LitNombre sees the texts, so that they get a message about
    // finite bounds.
    for (const QCommandLineOption* option : {&Options.De, &Options.A}) {
        if (EstInfiniSaisi(Utf8(Parseur.value(*option)))) {
            return ErreurUsage("--tableau demande des bornes finies\xE2\x80\xAF: --" +
                               Utf8(option->names().front()) + " \xC2\xAB\xE2\x80\xAF" +
                               Utf8(Parseur.value(*option)) + "\xE2\x80\xAF\xC2\xBB");
        }
    }
    // Each reading depends on the one before. If --a is wrong, --pas is not read and message still
    // speaks of --a, so the single test of pas covers all three.
    const auto de = LitNombre(Parseur, Options.De, message);
    const auto a = de ? LitNombre(Parseur, Options.A, message) : std::nullopt;
    const auto pas = a ? LitNombre(Parseur, Options.Pas, message) : std::nullopt;
    if (!pas) {
        return ErreurUsage(message);
    }
    demande.De = *de;
    demande.A = *a;
    demande.Pas = *pas;
    // Ctrl+C stops the table between two whole rows.
    const TInterruptionSignalee interruption;
    // interruption is a named local so that it lives as long as the printing, which is given its
    // flag. A temporary made for an earlier statement would already be gone.
    return ImprimeTableau(demande, std::cout, std::cerr, interruption.Drapeau());
}

int ExecuteEtude(const QCommandLineParser& Parseur, const TOptions& Options, int argc,
                 char** argv) {
    // The shared list is copied and two options of the table are added. --de and --a are not among
    // them, since they bound the study.
    std::vector<const QCommandLineOption*> interdites = Options.DeLImage();
    interdites.push_back(&Options.Pas);
    interdites.push_back(&Options.Derivee);
    for (const QCommandLineOption* option : interdites) {
        if (Parseur.isSet(*option)) {
            return ErreurUsage("--" + Utf8(option->names().front()) +
                               " ne s'emploie pas avec --etude");
        }
    }
    // With --latex ImprimeEtude writes f alone, so a second function would be dropped without a
    // word.
    for (const QCommandLineOption* option : {&Options.G, &Options.Fonction}) {
        if (Parseur.isSet(*option) && Parseur.isSet(Options.Latex)) {
            return ErreurUsage("--" + Utf8(option->names().front()) +
                               " ne s'emploie pas avec --latex");
        }
    }
    std::optional<TSeance> seance;
    if (const std::optional<int> code = LitOuvre(Parseur, Options, argc, argv, seance)) {
        return *code;
    }
    TDemandeEtude demande;
    demande.Formule = FormuleNommee(Parseur.value(Options.Etude), seance);
    demande.Latex = Parseur.isSet(Options.Latex);
    std::string message;
    std::vector<std::pair<char, QString>> fonctions;
    if (!LitFonctions(Parseur, Options, fonctions, message)) {
        return ErreurUsage(message);
    }
    // LitFonctions refuses duplicates, so at most one g is left to store. Its text may itself name
    // a function of the session, as in --g "h(x)".
    for (const auto& [nom, formule] : fonctions) {
        if (nom != 'g') {
            return ErreurUsage(
                std::string("--etude \xC3\xA9tudie f avec la seule fonction g\xE2\x80\xAF: ") +
                "--fonction " + nom + "=\xE2\x80\xA6 ne s'emploie qu'avec --image");
        }
        demande.FormuleG = FormuleNommee(formule, seance);
    }
    // Both sources of letters are closed to parameters. A g that belongs to the session is only a
    // reserved letter here: it is studied beside f when --g "g(x)" asks for it.
    std::vector<std::pair<char, QString>> nommees = FonctionsDe(seance);
    nommees.insert(nommees.end(), fonctions.begin(), fonctions.end());
    if (!LitParametres(Parseur, Options, demande.Parametres, message, nommees)) {
        return ErreurUsage(message);
    }
    demande.Parametres = ParametresAvecSeance(demande.Parametres, seance);
    // Without a session the bounds keep the request's infinite defaults. With one, its interval is
    // set first and the options below replace it bound by bound: for a panel interval [0 ; 5], --a
    // 8 gives [0 ; 8].
    if (seance) {
        // The interval of the panel: ℝ, a half-line or the one typed, else the frame's.
        demande.De =
            seance->Panneau.Intervalle ? seance->Panneau.Intervalle->De : seance->Repere.Xmin;
        demande.A =
            seance->Panneau.Intervalle ? seance->Panneau.Intervalle->A : seance->Repere.Xmax;
    }
    // Either bound may be an infinity; one not given is one (ℝ, [A ; +∞[, ]-∞ ; B]).
    for (auto [option, borne] : {std::pair{&Options.De, &demande.De}, {&Options.A, &demande.A}}) {
        // LitBorneSaisie takes numbers and infinities alike, so no separate test for infinity is
        // needed as in ExecuteTableau. An option that is absent leaves its bound as set above.
        if (Parseur.isSet(*option)) {
            const std::optional<double> lu = LitBorneSaisie(Utf8(Parseur.value(*option)));
            if (!lu) {
                return ErreurUsage("nombre incorrect pour --" + Utf8(option->names().front()) +
                                   "\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" +
                                   Utf8(Parseur.value(*option)) + "\xE2\x80\xAF\xC2\xBB");
            }
            *borne = *lu;
        }
    }
    // The order of the bounds is left to ImprimeEtude, because only here are both of them final.
    return ImprimeEtude(demande, std::cout, std::cerr);
}

void FiltreMessagesQt(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    // Debug, information and warning messages are dropped. Critical and fatal ones go to the
    // standard error, so they cannot mix with results on the standard output.
    if (Type == QtCriticalMsg || Type == QtFatalMsg) {
        std::cerr << Utf8(Message) << '\n';
    }
}

// "LxH" in pixels, each side from 1 to TailleImageMax.
std::optional<QSize> LitTaille(const QString& Texte) {
    // At most five digits keep both numbers far from overflowing toInt; the range is tested
    // afterwards. "450x360" gives 450 and 360, while "0x360" fits the pattern and is refused by
    // the range.
    static const QRegularExpression forme("^([0-9]{1,5})[xX]([0-9]{1,5})$");
    const QRegularExpressionMatch lu = forme.match(Texte);
    if (!lu.hasMatch()) {
        return std::nullopt;
    }
    const QSize taille(lu.captured(1).toInt(), lu.captured(2).toInt());
    if (taille.width() < 1 || taille.height() < 1 || taille.width() > TailleImageMax ||
        taille.height() > TailleImageMax) {
        return std::nullopt;
    }
    return taille;
}

// Whether Nom (without its dashes) takes a value, for this file's options.
bool PrendUneValeur(const TOptions& Options, const QString& Nom) {
    // An option takes a value exactly when it was declared with a value name. A name found nowhere
    // answers false.
    for (const QCommandLineOption* option : Options.Toutes()) {
        if (option->names().contains(Nom)) {
            return !option->valueName().isEmpty();
        }
    }
    return false;
}

// The option's name in an argument: "--xm=4" and "-xm" give "xm"; empty for a non-option.
QString NomOption(const QString& Argument) {
    // "-" is a file name and "--" ends the options, so neither yields an option name.
    if (!Argument.startsWith('-') || Argument == "-" || Argument == "--") {
        return {};
    }
    return Argument.mid(Argument.startsWith("--") ? 2 : 1).section('=', 0, 0);
}

// The last value of Option as the bytes of argv, as the parser reads the arguments.
std::string OctetsValeur(const TOptions& Options, int argc, char** argv,
                         const QCommandLineOption& Option) {
    std::string valeur;
    // The walk must step over options and values exactly as the parser does, or the bytes returned
    // would belong to another argument than the text of Parseur.value. Argument 0 is the program
    // and is left out.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            break;
        }
        const QString nom = NomOption(QString::fromLocal8Bit(argv[i]));
        // Flags, plain arguments and options that TOptions does not declare are passed over
        // without consuming the argument that follows them.
        if (nom.isEmpty() || !PrendUneValeur(Options, nom)) {
            continue;
        }
        // The equals sign is ASCII, so it can be sought in the bytes even when the rest of the
        // argument is not valid UTF-8.
        const std::size_t egal = argument.find('=');
        std::string lue;
        if (egal != std::string::npos) {
            lue = argument.substr(egal + 1);
        } else if (i + 1 < argc) {
            // The next argument is consumed whatever it looks like, and for each option with a
            // value, not just the one wanted. In "--xm -4 --image a.png", -4 is taken as the value
            // of --xm and is not examined as an option.
            lue = argv[++i];
        }
        // The loop goes on after a match, so that the last value of a repeated option wins, as
        // with QCommandLineParser::value.
        if (Option.names().contains(nom)) {
            valeur = lue;
        }
    }
    return valeur;
}

// The value of Option among Noms, as its index; nothing (and Message) for another.
std::optional<int> LitParmi(const QCommandLineParser& Parseur, const QCommandLineOption& Option,
                            const std::vector<QString>& Noms, std::string& Message) {
    const QString texte = Parseur.value(Option);
    // The match is exact, capitals included. The callers cast the index to an enumeration, so Noms
    // must follow the order of the enumeration's values.
    for (std::size_t i = 0; i < Noms.size(); ++i) {
        if (texte == Noms[i]) {
            return static_cast<int>(i);
        }
    }
    std::string liste;
    for (std::size_t i = 0; i < Noms.size(); ++i) {
        // Commas separate the names, except for "ou" before the last: "aucun, x, y ou xy".
        liste += (i == 0 ? "" : i + 1 == Noms.size() ? " ou " : ", ") + Utf8(Noms[i]);
    }
    Message = "--" + Utf8(Option.names().front()) + " attend " + liste +
              "\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" + Utf8(texte) + "\xE2\x80\xAF\xC2\xBB";
    return std::nullopt;
}

std::optional<int> LitOuvre(const QCommandLineParser& Parseur, const TOptions& Options, int argc,
                            char** argv, std::optional<TSeance>& Seance) {
    if (!Parseur.isSet(Options.Ouvre)) {
        return std::nullopt;
    }
    // Both forms of the name are given: the bytes found in argv and the text the parser decoded.
    // The bytes matter for a name that is not valid UTF-8, which decoding would alter.
    const TLectureSeance lecture = LitFichierSeance(
        OctetsValeur(Options, argc, argv, Options.Ouvre), Parseur.value(Options.Ouvre));
    if (!lecture.Seance) {
        Erreur(Utf8(lecture.Erreur));
        return 1;
    }
    Seance = lecture.Seance;
    return std::nullopt;
}

// The picture's options: --style (--classe is --style classe), the scale, the resolution and
// the caption; the exit status of a wrong one.
std::optional<int> LitOptionsImage(const QCommandLineParser& Parseur, const TOptions& Options,
                                   TDemandeImage& Demande) {
    TOptionsImage& options = Demande.Options;
    // With neither --style nor --classe the style is left alone, which lets ExecuteFiche set its
    // own before the call. Demande.Classe must already have been read at this point.
    if (Parseur.isSet(Options.Style)) {
        const std::string nom = Utf8(Parseur.value(Options.Style));
        const std::optional<TStyleImage> style = StyleNomme(nom);
        if (!style) {
            return ErreurUsage("--style\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" + nom +
                               "\xE2\x80\xAF\xC2\xBB n'est pas un style (ecran, classe ou fiche)");
        }
        // "--classe --style classe" says the same thing twice and passes; another style beside
        // --classe is a contradiction.
        if (Demande.Classe && *style != TStyleImage::Classe) {
            return ErreurUsage("--classe et --style " + nom +
                               " se contredisent\xE2\x80\xAF: --classe vaut --style classe");
        }
        options.Style = *style;
    } else if (Demande.Classe) {
        options.Style = TStyleImage::Classe;
    }
    std::string message;
    // This table stores --echelle in EchelleX, and a line further down copies it to EchelleY.
    // --dpi has a null pointer that just completes its pair: it is stored by a branch of its own,
    // and the pointer must not be followed for it.
    for (auto [option, valeur] : {std::pair{&Options.Echelle, &options.EchelleX},
                                  {&Options.EchelleX, &options.EchelleX},
                                  {&Options.EchelleY, &options.EchelleY},
                                  {&Options.Dpi, static_cast<std::optional<double>*>(nullptr)}}) {
        if (!Parseur.isSet(*option)) {
            continue;
        }
        const std::optional<std::string> lu = LitNombre(Parseur, *option, message);
        // A text that is not a number gives v = 0. The test of lu refuses that case first, and the
        // message is then the one LitNombre wrote.
        const double v = lu ? ConvertitReel(*lu).Valeur : 0.0;
        // The limits 10 and 2400 in the message are plain text, to be changed together with DpiMin
        // and DpiMax.
        const bool dpi = option == &Options.Dpi;
        if (!lu || !std::isfinite(v) || !(v > 0) || (dpi && (v < DpiMin || v > DpiMax))) {
            return ErreurUsage(
                lu ? "nombre incorrect pour --" + Utf8(option->names().front()) +
                         "\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" + Utf8(Parseur.value(*option)) +
                         (dpi ? "\xE2\x80\xAF\xC2\xBB (de 10 \xC3\xA0 2400 points par pouce)"
                              : "\xE2\x80\xAF\xC2\xBB (des centim\xC3\xA8tres par unit\xC3\xA9, "
                                "strictement positifs)")
                   : message);
        }
        if (dpi) {
            options.Dpi = v;
        } else {
            *valeur = v;
        }
        if (option == &Options.Echelle) {
            options.EchelleY = v;
        }
    }
    // Tested after the loop, so a wrong number is reported before a contradiction. --echelle and
    // --echelle-x write the same field, and without this refusal one of them would silently
    // overwrite the other.
    if (Parseur.isSet(Options.Echelle) &&
        (Parseur.isSet(Options.EchelleX) || Parseur.isSet(Options.EchelleY))) {
        return ErreurUsage(
            "--echelle donne les deux axes\xE2\x80\xAF: ni --echelle-x ni --echelle-y avec "
            "elle");
    }
    // With a scale the size follows from the frame: 20 units across at 1 cm per unit make 20 cm,
    // which leaves nothing for --taille to decide.
    if (options.AEchelle() && Parseur.isSet(Options.Taille)) {
        return ErreurUsage("--taille ne s'emploie pas avec une \xC3\xA9"
                           "chelle\xE2\x80\xAF: l'\xC3\xA9"
                           "chelle donne la taille");
    }
    options.Legende = Parseur.isSet(Options.Legende);
    return std::nullopt;
}

// The request of --image's options (and of --enregistre's); the exit status of a wrong one, its
// message written.
std::optional<int> LitDemandeImage(const QCommandLineParser& Parseur, const TOptions& Options,
                                   int argc, char** argv, TDemandeImage& demande,
                                   bool AvecIntervalle = false) {
    for (const QCommandLineOption* option :
         {&Options.De, &Options.A, &Options.Pas, &Options.Derivee}) {
        // ExecuteFiche is the caller that passes AvecIntervalle as true, and it reads the two
        // bounds itself afterwards. --pas and --derivee stay refused even then.
        const bool intervalle = option == &Options.De || option == &Options.A;
        if (Parseur.isSet(*option) && !(AvecIntervalle && intervalle)) {
            return ErreurUsage("--" + Utf8(option->names().front()) +
                               " ne s'emploie qu'avec --tableau");
        }
    }
    // The session is read before the functions and parameters, whose checks need its letters.
    if (const std::optional<int> code = LitOuvre(Parseur, Options, argc, argv, demande.Seance)) {
        return code;
    }
    // The field is touched only when the option is given; otherwise the request's initial value
    // stands.
    if (Parseur.isSet(Options.Formule)) {
        demande.Formule = Parseur.value(Options.Formule);
    }
    {
        std::string message;
        // demande.Seance has to be filled by now. On an empty session this list would be empty
        // too, and --param could take the letter of one of the session's functions.
        std::vector<std::pair<char, QString>> nommees = FonctionsDe(demande.Seance);
        if (!LitFonctions(Parseur, Options, demande.Fonctions, message)) {
            return ErreurUsage(message);
        }
        nommees.insert(nommees.end(), demande.Fonctions.begin(), demande.Fonctions.end());
        if (!LitParametres(Parseur, Options, demande.Parametres, message, nommees)) {
            return ErreurUsage(message);
        }
    }
    if (Parseur.isSet(Options.Xm)) {
        std::string message;
        // editXm holds at most 255 characters.
        if (static_cast<std::size_t>(Parseur.value(Options.Xm).size()) > LongueurMaxTexte) {
            return ErreurUsage(
                "nombre incorrect pour --xm\xE2\x80\xAF: plus de 255 caract\xC3\xA8res");
        }
        const std::optional<std::string> xm = LitNombre(Parseur, Options.Xm, message);
        if (!xm) {
            return ErreurUsage(message);
        }
        // TexteXm holds text, so the number goes in without passing through a double; its decimal
        // comma, if it had one, has become a point.
        demande.TexteXm = QString::fromStdString(*xm);
    }
    demande.Tangente = Parseur.isSet(Options.Tangente);
    if (Parseur.isSet(Options.Taille)) {
        const std::optional<QSize> taille = LitTaille(Parseur.value(Options.Taille));
        if (!taille) {
            return ErreurUsage(
                "taille incorrecte \xC2\xAB\xE2\x80\xAF" + Utf8(Parseur.value(Options.Taille)) +
                "\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF: attendu LxH en pixels, de 1 \xC3\xA0 " +
                std::to_string(TailleImageMax) + " chacun (par exemple 450x360)");
        }
        demande.Taille = *taille;
    }
    // The frame; the saved settings of the window are never read here.
    std::string message;
    if (Parseur.isSet(Options.Repere)) {
        const std::optional<int> mode =
            LitParmi(Parseur, Options.Repere, {"quelconque", "orthonorme", "centre"}, message);
        if (!mode) {
            return ErreurUsage(message);
        }
        demande.Mode = static_cast<TModeRepere>(*mode);
        // Only the free values of the mode can be given.
        const std::vector<const QCommandLineOption*> liees =
            demande.Mode == TModeRepere::OrthoCentre
                ? std::vector{&Options.Xmin, &Options.Xmax, &Options.Ymin, &Options.Ymax}
            : demande.Mode == TModeRepere::Ortho ? std::vector{&Options.Xmax, &Options.Ymax}
                                                 : std::vector{&Options.Unite};
        // Each mode leaves some values free. In the orthonormal one the corner, the unit and the
        // size fix the rest: 450 pixels at 20 per unit already span about 22.5 units, so --xmax
        // could contradict them. The centred mode settles the corner too, and the arbitrary one
        // takes bounds instead of a unit.
        for (const QCommandLineOption* option : liees) {
            if (Parseur.isSet(*option)) {
                return ErreurUsage("--" + Utf8(option->names().front()) +
                                   " ne s'emploie pas avec --repere " +
                                   Utf8(Parseur.value(Options.Repere)));
            }
        }
    }
    // Each value goes to the field whose address stands beside its option. The loop checks one
    // number at a time and does not compare the bounds with each other.
    for (auto [option, valeur] : {std::pair{&Options.Xmin, &demande.Xmin},
                                  {&Options.Xmax, &demande.Xmax},
                                  {&Options.Ymin, &demande.Ymin},
                                  {&Options.Ymax, &demande.Ymax},
                                  {&Options.Unite, &demande.Unite},
                                  {&Options.PasGradu, &demande.PasGradu},
                                  {&Options.PasGraduY, &demande.PasGraduY}}) {
        if (!Parseur.isSet(*option)) {
            continue;
        }
        const std::optional<std::string> lu = LitNombre(Parseur, *option, message);
        if (!lu) {
            return ErreurUsage(message);
        }
        const double v = ConvertitReel(*lu).Valeur;
        // The ranges differ: a step may be 0, which means automatic, but not negative; a unit must
        // be above 0; a bound may be any finite number.
        const bool pas = option == &Options.PasGradu || option == &Options.PasGraduY;
        const bool unite = option == &Options.Unite;
        if (!std::isfinite(v) || (pas && v < 0) || (unite && !(v > 0))) {
            return ErreurUsage("nombre incorrect pour --" + Utf8(option->names().front()) +
                               "\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" + Utf8(Parseur.value(*option)) +
                               "\xE2\x80\xAF\xC2\xBB");
        }
        *valeur = v;
    }
    if (Parseur.isSet(Options.Grille)) {
        const std::optional<int> grille =
            LitParmi(Parseur, Options.Grille, {"aucune", "points", "trame"}, message);
        if (!grille) {
            return ErreurUsage(message);
        }
        demande.Grille = static_cast<TGrilleRepere>(*grille);
    }
    if (Parseur.isSet(Options.Axes)) {
        // As with the mode and the grid, the position in the list becomes the enumeration's value:
        // "x" gives 1 and "xy" gives 3.
        const std::optional<int> axes =
            LitParmi(Parseur, Options.Axes, {"aucun", "x", "y", "xy"}, message);
        if (!axes) {
            return ErreurUsage(message);
        }
        demande.Axes = static_cast<TAxesRepere>(*axes);
    }
    if (Parseur.isSet(Options.MSur)) {
        const QString nom = Parseur.value(Options.MSur);
        // Only the letter is checked here, not whether the session or the options define that
        // function. Unlike in --fonction, f is a valid answer.
        const char lettre = nom.size() == 1 ? nom[0].toLatin1() : '\0';
        if (lettre == '\0' ||
            std::string_view(NomsFonctions).find(lettre) == std::string_view::npos) {
            return ErreurUsage(
                "--m-sur\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" + Utf8(nom) +
                "\xE2\x80\xAF\xC2\xBB n'est pas un nom de fonction (f, g, h, k, l, m, n ou p)");
        }
        demande.SurM = lettre;
    }
    // Has to come before LitOptionsImage, which compares --style with this field.
    demande.Classe = Parseur.isSet(Options.Classe);
    if (const std::optional<int> code = LitOptionsImage(Parseur, Options, demande)) {
        return code;
    }
    return std::nullopt;
}

// The application object of the headless modes: no display is needed, nor looked for; Qt's own
// notices about the missing desktop session would only clutter the output of a script.
std::unique_ptr<QApplication> ApplicationSansEcran(int& argc, char** argv) {
    // Both settings must precede the QApplication below: its constructor chooses the platform, and
    // notices may already be written while it runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(FiltreMessagesQt);
    // QApplication keeps a reference to argc and may remove from argv the arguments it recognises.
    // The callers therefore pass an argc that outlives the object, and a later call to
    // OctetsValeur sees the count and the array in step.
    return std::make_unique<QApplication>(argc, argv);
}

int ExecuteImage(const QCommandLineParser& Parseur, const TOptions& Options, int argc,
                 char** argv) {
    TDemandeImage demande;
    demande.Fichier = Parseur.value(Options.Image);
    if (demande.Fichier.isEmpty()) {
        return ErreurUsage("--image demande un nom de fichier");
    }
    // The file is opened under the bytes of the command line, which need not be UTF-8.
    demande.CheminOctets = OctetsValeur(Options, argc, argv, Options.Image);
    // The format is judged on the same bytes that will name the file, before anything is drawn.
    if (!FormatImageDuChemin(demande.CheminOctets)) {
        return ErreurUsage(MessageFormatInconnu);
    }
    if (const std::optional<int> code = LitDemandeImage(Parseur, Options, argc, argv, demande)) {
        return *code;
    }
    // Built once the arguments are accepted, so a usage error does not have to start Qt, and
    // before the drawing, which needs it.
    const auto application = ApplicationSansEcran(argc, argv);
    const int code = ExporteImage(demande, std::cout, std::cerr);
    // A picture that fails ends the command here with its own status, and the session file is not
    // written.
    if (code != 0 || !Parseur.isSet(Options.Enregistre)) {
        return code;
    }
    // The session comes from the same request as the picture, so the two files describe the same
    // state.
    const TRenduRepere rendu = SeanceDemandee(demande);
    const std::optional<std::string> raison = EcritFichier(
        OctetsValeur(Options, argc, argv, Options.Enregistre), TexteSeance(rendu.Seance));
    if (raison) {
        Erreur("impossible d'\xC3\xA9"
               "crire \xC2\xAB\xE2\x80\xAF" +
               Utf8(Parseur.value(Options.Enregistre)) +
               "\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF: " + *raison);
        return 1;
    }
    return 0;
}

// --fiche: the worksheet of --image's options, the tables on --de, --a.
int ExecuteFiche(const QCommandLineParser& Parseur, const TOptions& Options, int argc, char** argv,
                 const TCalculTableauxFiche& Tableaux) {
    TDemandeFicheLigne demande;
    demande.Image.Fichier = Parseur.value(Options.Fiche);
    if (demande.Image.Fichier.isEmpty()) {
        return ErreurUsage("--fiche demande un nom de fichier");
    }
    demande.Image.CheminOctets = OctetsValeur(Options, argc, argv, Options.Fiche);
    // "-" is let through without the extension, here as in ExporteFiche.
    if (demande.Image.Fichier != "-" &&
        !demande.Image.Fichier.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        return ErreurUsage("la fiche est un fichier PDF\xE2\x80\xAF: son nom doit finir par .pdf");
    }
    // LitDemandeImage would accept these two options, so they have to be refused before it is
    // called.
    for (const QCommandLineOption* option : {&Options.Taille, &Options.Dpi}) {
        if (Parseur.isSet(*option)) {
            return ErreurUsage("--" + Utf8(option->names().front()) +
                               " ne s'emploie pas avec --fiche\xE2\x80\xAF: la page est en A4, le "
                               "rep\xC3\xA8re \xC3\xA0 l'\xC3\xA9"
                               "chelle");
        }
    }
    // The worksheet's own look unless another is asked for.
    demande.Image.Options.Style = TStyleImage::Fiche;
    // Called after the default style is set, so that --style or --classe can replace it. The final
    // true lets --de and --a pass; they are read just below.
    if (const std::optional<int> code =
            LitDemandeImage(Parseur, Options, argc, argv, demande.Image, true)) {
        return *code;
    }
    // Either bound may be an infinity, as in the panel and --etude.
    for (auto [option, borne] : {std::pair{&Options.De, &demande.De}, {&Options.A, &demande.A}}) {
        // A bound that is not given stays empty, and ExporteFiche then takes it from the panel's
        // interval or from the frame. The order of the two is checked there as well.
        if (Parseur.isSet(*option)) {
            const std::optional<double> lu = LitBorneSaisie(Utf8(Parseur.value(*option)));
            if (!lu) {
                return ErreurUsage("nombre incorrect pour --" + Utf8(option->names().front()) +
                                   "\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF" +
                                   Utf8(Parseur.value(*option)) + "\xE2\x80\xAF\xC2\xBB");
            }
            *borne = *lu;
        }
    }
    // The function that computes the tables is supplied by the caller and may be empty. It is
    // tested before Qt is started and before the page is begun.
    if (!Tableaux) {
        Erreur("les tableaux de la fiche ne sont pas disponibles ici");
        return 1;
    }
    const auto application = ApplicationSansEcran(argc, argv);
    return ExporteFiche(demande, Tableaux, std::cerr);
}

// --enregistre alone: the session of the options, written without a window.
int ExecuteEnregistre(const QCommandLineParser& Parseur, const TOptions& Options, int argc,
                      char** argv) {
    TDemandeImage demande;
    // The options are those of --image, but there is no picture and so no format to check. --de
    // and --a are refused, since AvecIntervalle keeps its default.
    if (const std::optional<int> code = LitDemandeImage(Parseur, Options, argc, argv, demande)) {
        return *code;
    }
    const auto application = ApplicationSansEcran(argc, argv);
    const TRenduRepere rendu = SeanceDemandee(demande);
    // The order of the tests sets the status: trouble with the session or the frame gives 1 and
    // comes before a formula that does not compile, which gives 2. In either case nothing is
    // written.
    for (const QString* message : {&rendu.MessageSeance, &rendu.MessageRepere}) {
        if (!message->isEmpty()) {
            Erreur(Utf8(*message));
            return 1;
        }
    }
    if (!rendu.MessageFormule.isEmpty()) {
        Erreur(Utf8(rendu.MessageFormule));
        return 2;
    }
    const QString nom = Parseur.value(Options.Enregistre);
    // The bytes of argv name the file; the decoded text in nom serves the message alone.
    const std::optional<std::string> raison = EcritFichier(
        OctetsValeur(Options, argc, argv, Options.Enregistre), TexteSeance(rendu.Seance));
    if (raison) {
        Erreur("impossible d'\xC3\xA9"
               "crire \xC2\xAB\xE2\x80\xAF" +
               Utf8(nom) + "\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF: " + *raison);
        return 1;
    }
    return 0;
}

// The options that Qt's application objects read for the window (QGuiApplication and
// QApplication, with the X11 ones), with a value or without.
const QStringList OptionsQtAvecValeur{
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "qmljsdebugger"};
// These stand alone: the argument after one of them is examined in its turn, whereas an option of
// the list above takes it as its value.
const QStringList OptionsQtSansValeur{"reverse", "widgetcount", "nograb",
                                      "dograb",  "sync",        "qwindowalwaysontop"};

// The first option among the window's arguments that neither Qt nor the window knows; the other
// arguments (files) into Fichiers.
std::optional<QString> OptionInconnueDeLaFenetre(const QStringList& Arguments,
                                                 QStringList* Fichiers = nullptr) {
    for (qsizetype i = 1; i < Arguments.size(); ++i) {
        // After "--" the remaining arguments count as files, even with a leading dash, and the
        // search for options ends.
        if (Arguments[i] == "--") {
            if (Fichiers != nullptr) {
                *Fichiers << Arguments.mid(i + 1);
            }
            break;
        }
        const QString nom = NomOption(Arguments[i]);
        // A plain argument has no option name and is a file; so is a lone "-".
        if (nom.isEmpty()) {
            if (Fichiers != nullptr) {
                *Fichiers << Arguments[i];
            }
            continue;
        }
        if (OptionsQtSansValeur.contains(nom)) {
            continue;
        }
        // The walk stops at the first unknown option, so Fichiers then holds just the files met
        // before it.
        if (!OptionsQtAvecValeur.contains(nom)) {
            return nom;
        }
        // With "-style fusion a.kormalix", fusion is skipped as the value and a.kormalix is the
        // file. With "-style=fusion" the value is already inside the argument and nothing is
        // skipped.
        if (!Arguments[i].contains('=')) {
            ++i; // its value
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> FichierDeLaFenetre(const QStringList& Arguments) {
    QStringList fichiers;
    // Only the files matter here, so the answer about an unknown option is dropped.
    // ExecuteLigneDeCommande is where an unknown option, or a second file, becomes an error.
    OptionInconnueDeLaFenetre(Arguments, &fichiers);
    return fichiers.isEmpty() ? std::nullopt : std::optional<QString>(fichiers.front());
}

std::optional<int> ExecuteLigneDeCommande(int argc, char** argv,
                                          const TCalculTableauxFiche& Tableaux) {
    // A static property of Qt that can be set before an application object exists, so it is in
    // place for the window and for the modes without one.
    QGuiApplication::setDesktopFileName(IdentifiantBureau);
    const TOptions options;
    QStringList arguments;
    bool optionDuProgramme = false;
    for (int i = 0; i < argc; ++i) {
        // Qt 6 reads the command line as UTF-8 on every Unix.
        arguments << QString::fromLocal8Bit(argv[i]);
        // A single argument that names an option of the program, wherever it stands, is enough to
        // leave the window's path. Argument 0 is the program itself and is not examined.
        optionDuProgramme =
            optionDuProgramme || (i > 0 && EstOptionConnue(options, arguments.back()));
    }
    if (!optionDuProgramme) {
        // The window, which takes Qt's own options and one session file; anything else is a
        // mistyped option.
        QStringList fichiers;
        const std::optional<QString> inconnue = OptionInconnueDeLaFenetre(arguments, &fichiers);
        if (inconnue) {
            return ErreurUsage("option inconnue \xC2\xAB\xE2\x80\xAF" + Utf8(*inconnue) +
                               "\xE2\x80\xAF\xC2\xBB");
        }
        if (fichiers.size() > 1) {
            return ErreurUsage("la fen\xC3\xAAtre ouvre un seul fichier de s\xC3\xA9"
                               "ance \xC3\xA0 la fois");
        }
        // The empty result is the answer for the window; each other way out of this function
        // returns an exit status.
        return std::nullopt;
    }

    QCommandLineParser parseur;
    // With this setting -xm means --xm, where Qt's default would read the separate letters x and
    // m. EstOptionConnue and NomOption count on the same reading.
    parseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption* option : options.Toutes()) {
        parseur.addOption(*option);
    }
    // parse() reports the error to the caller, whereas process() would print Qt's own message and
    // exit.
    if (!parseur.parse(arguments)) {
        return ErreurUsage(TraduitErreur(parseur));
    }
    // A bare file name is meant for the window. Beside an option of the program it is an error,
    // and --ouvre is the way to give a session.
    if (!parseur.positionalArguments().isEmpty()) {
        return ErreurUsage("argument inattendu \xC2\xAB\xE2\x80\xAF" +
                           Utf8(parseur.positionalArguments().front()) + "\xE2\x80\xAF\xC2\xBB");
    }
    // Help and version answer before the modes are checked, so "--image a.png --help" prints the
    // help. A parsing error or a stray argument still comes first.
    if (parseur.isSet(options.Aide)) {
        std::cout << TexteAide(options) << std::flush;
        return VerifieSortie();
    }
    if (parseur.isSet(options.Version)) {
        std::cout << Programme << ' ' << KORMALIX_VERSION << '\n' << MentionsVersion << std::flush;
        return VerifieSortie();
    }
    // A formula is never cut to the 255 characters the engine reads: another function would be
    // drawn, tabulated or studied.
    for (const QCommandLineOption* option :
         {&options.Formule, &options.Tableau, &options.Etude, &options.G}) {
        // toUcs4 counts characters and not UTF-16 units, so one outside the basic plane counts
        // once instead of twice.
        if (parseur.isSet(*option) &&
            static_cast<std::size_t>(parseur.value(*option).toUcs4().size()) > LongueurMaxTexte) {
            // Erreur is used and not ErreurUsage: the status is the formulas' 2, and no line about
            // --help follows.
            Erreur("Formule trop longue\xE2\x80\xAF: elle d\xC3\xA9passe 255 caract\xC3\xA8res.");
            return CodeFormuleTropLongueLigne;
        }
    }
    const bool image = parseur.isSet(options.Image);
    const bool tableau = parseur.isSet(options.Tableau);
    const bool etude = parseur.isSet(options.Etude);
    const bool enregistre = parseur.isSet(options.Enregistre);
    const bool fiche = parseur.isSet(options.Fiche);
    // The booleans add up as 0 or 1, so a sum of 2 or more means that several modes were asked
    // for.
    if (image + tableau + etude + fiche > 1) {
        return ErreurUsage("--image, --fiche, --tableau et --etude ne se combinent pas");
    }
    if (enregistre && (tableau || etude || fiche)) {
        return ErreurUsage("--enregistre ne se combine qu'avec --image");
    }
    // Tested here for both ways of using the option, alone or with --image, since neither function
    // checks the name again.
    if (enregistre && parseur.value(options.Enregistre).isEmpty()) {
        return ErreurUsage("--enregistre demande un nom de fichier");
    }
    if (parseur.isSet(options.Latex) && !etude) {
        return ErreurUsage("--latex ne s'emploie qu'avec --etude");
    }
    if (etude) {
        return ExecuteEtude(parseur, options, argc, argv);
    }
    if (tableau) {
        return ExecuteTableau(parseur, options, argc, argv);
    }
    if (image) {
        return ExecuteImage(parseur, options, argc, argv);
    }
    if (fiche) {
        return ExecuteFiche(parseur, options, argc, argv, Tableaux);
    }
    // Reached only without --image: when both are given, ExecuteImage has already written the
    // picture and the session.
    if (enregistre) {
        return ExecuteEnregistre(parseur, options, argc, argv);
    }
    if (parseur.isSet(options.Ouvre)) {
        return ErreurUsage("--ouvre s'emploie avec --image, --fiche, --tableau, --etude ou "
                           "--enregistre\xE2\x80\xAF; "
                           "pour ouvrir la fen\xC3\xAAtre sur une s\xC3\xA9"
                           "ance\xE2\x80\xAF: kormalix FICHIER.kormalix");
    }
    // What remains are options that qualify a mode without choosing one, such as --xm 4 alone.
    return ErreurUsage("les options donn\xC3\xA9"
                       "es demandent --image, --fiche, --tableau, --etude ou --enregistre");
}
