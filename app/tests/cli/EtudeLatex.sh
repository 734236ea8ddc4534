#!/bin/sh
# The tkz-tab code of --etude --latex, wrapped in a minimal document, compiles with lualatex, and
# pdftotext reads its values row by row in the order of the grid.
# Usage: EtudeLatex.sh PROGRAMME
set -eu
programme=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# Compiles the study of $1 on [$2 ; $3] and leaves its text, one row per line with the minus
# sign as '-' and single spaces, in $dossier/texte.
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
echo "ok"
