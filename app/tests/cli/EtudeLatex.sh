#!/bin/sh
# The tkz-tab code of --etude --latex, wrapped in a minimal document, compiles with lualatex
# without an overfull box, no two of its labels overlap (pdftotext -bbox read by
# Chevauchements.py), and pdftotext reads its values row by row in the order of the grid.
# Usage: EtudeLatex.sh PROGRAMME
set -eu
programme=$1
ici=$(dirname "$0")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# Compiles the study of $1 on [$2 ; $3] (each bound may be -inf or +inf) and leaves its text, one
# row per line with the minus sign as '-' and single spaces, in $dossier/texte.
compile() {
    {
        printf '\\documentclass{article}\n\\usepackage{tkz-tab}\n\\begin{document}\n'
        "$programme" --etude "$1" --de "$2" --a "$3" --latex
        printf '\\end{document}\n'
    } >"$dossier/etude.tex"
    if ! (cd "$dossier" && lualatex -interaction=nonstopmode -halt-on-error etude.tex >journal 2>&1); then
        echo "lualatex refuse l'etude de $1 :" >&2
        tail -20 "$dossier/journal" >&2
        exit 1
    fi
    if grep -q "Overfull" "$dossier/etude.log"; then
        echo "etude de $1 sur [$2 ; $3] : le tableau deborde :" >&2
        grep -A2 "Overfull" "$dossier/etude.log" >&2
        exit 1
    fi
    if ! pdftotext -bbox "$dossier/etude.pdf" - | python3 "$ici/Chevauchements.py" >"$dossier/chevauchements"; then
        echo "etude de $1 sur [$2 ; $3] : des etiquettes se chevauchent :" >&2
        head -5 "$dossier/chevauchements" >&2
        exit 1
    fi
    pdftotext -layout "$dossier/etude.pdf" - | sed 's/\xe2\x88\x92/-/g; s/  */ /g; s/^ //; s/ $//' \
        >"$dossier/texte"
}

# Whether the text holds the line $2 (the study of $1).
ligne() {
    if ! grep -qxF -- "$2" "$dossier/texte"; then
        echo "etude de $1 : ligne attendue << $2 >> absente de :" >&2
        cat "$dossier/texte" >&2
        exit 1
    fi
}

compile "x^3-3x" -3 3
# The square roots' signs sit on the line above their radicands.
ligne "x^3-3x" "x -3 - 3 0 3 3"
ligne "x^3-3x" "f (x) - 0 + 0 - 0 +"
ligne "x^3-3x" "x -3 -1 1 3"
ligne "x^3-3x" "f 0 (x) + 0 - 0 +"
ligne "x^3-3x" "2 18"
ligne "x^3-3x" "-18 -2"

compile "1/x" -2 2
ligne "1/x" "x -2 0 2"
ligne "1/x" "f (x) - +"
ligne "1/x" "f 0 (x) - -"
ligne "1/x" "-0.5 +∞"
ligne "1/x" "-∞ 0.5"

compile "ent(x)" 0 3
# The signs have no column at 2 (f keeps its sign across the jump); at 3 the limit, then f(3).
ligne "ent(x)" "x 0 1 3"
ligne "ent(x)" "f (x) 0 0 +"
ligne "ent(x)" "x 0 1 2 3"
ligne "ent(x)" "0 0 1 (1) 1 2 (2) 2 (3)"

compile "ln(x)" -1 5
ligne "ln(x)" "x 0 1 5"
ligne "ln(x)" "f (x) - 0 +"
ligne "ln(x)" "ln 5"
ligne "ln(x)" "-∞"
# A value on its arrow between two arrows of the same direction, a corner, a hatched part.
compile "x^3" -3 3
ligne "x^3" "f 0 (x) + 0 +"
compile "abs(x-1)" -3 3
ligne "abs(x-1)" "x -3 1 3"
compile "rac(x^2-1)" -3 3
ligne "rac(x^2-1)" "x -3 -1 1 3"

# On ℝ: -∞ and +∞ in the x row, the limits there; a row per factor, named in LaTeX.
compile "x^3-3x" -inf +inf
ligne "x^3-3x" "x -∞ -1 1 +∞"
compile "(x+1)(x-2)/(x-3)" -inf +inf
ligne "(x+1)(x-2)/(x-3)" "x+1 - 0 + + +"
ligne "(x+1)(x-2)/(x-3)" "x-3 - - - 0 +"
compile "x exp(-x)" -inf +inf
ligne "x exp(-x)" "exp(-x) + +"

# Tables that would be wider than the line, labels that would meet: each compiles within the
# page, no two labels over one another.
for cas in "tan(x) -10 10" "sin(x)/x -10 10" "ent(x) -10 10" "1/(x^2-4) -inf +inf" \
           "x exp(-x) -inf +inf" "ent(x) -2 2" "x-ent(x) -2 2" "frac(x) -3 3" \
           "(x^2-1)/(x-1) -3 3" "1/sin(x) -7 7" "ln(ln(ln(x))) 0 20" "x^x -2 2" \
           "(2x-1)^2*exp(x) -inf +inf" "x ln(x) -inf +inf" "rac(x^2-1)(x+2) -inf +inf" \
           "ln(x) -inf +inf" "(2x+1)/(x-1) -inf +inf" "exp(x)/x -inf +inf" \
           "sin(ln(x)) 1 +inf" "x^2-1E8 -inf +inf" "x^2-1 -1000000 1000000" \
           "x^5-5x^3+4x -3 3" "abs(sin(x)) -7 7" "argth(x) -1 1"; do
    # The formula is all but the last two words.
    bornes=${cas##* }
    reste=${cas% *}
    de=${reste##* }
    formule=${reste% *}
    compile "$formule" "$de" "$bornes"
done
echo "ok"
