#!/bin/sh
# In a real X display: start the program, wait for its window "Kormalix", take a screenshot and
# find the red curve and the blue cross in it, close the window with Alt+X, expect exit code 0.
programme="$1"
capture="$2"
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
# A first run: the user's settings are neither read nor written.
export XDG_CONFIG_HOME="$dossier/configuration"
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    programme="$1"; capture="$2"; dossier="$3"
    "$programme" >"$dossier/sortie" 2>&1 &
    pid=$!
    fenetre=$(timeout 20 xdotool search --sync --name "^Kormalix\$" | head -n 1)
    [ -n "$fenetre" ] || { echo "fenêtre Kormalix introuvable"; kill $pid; exit 1; }
    sleep 1
    "$capture" "$dossier/ecran.png" || { echo "courbe ou croix absente de la capture"; kill $pid; exit 1; }
    xdotool windowactivate --sync "$fenetre" 2>/dev/null || xdotool windowfocus --sync "$fenetre"
    xdotool key --window "$fenetre" --clearmodifiers alt+x
    i=0
    while kill -0 $pid 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    if kill -0 $pid 2>/dev/null; then echo "la fenêtre ne se ferme pas"; kill $pid; exit 1; fi
    wait $pid
    code=$?
    cat "$dossier/sortie"
    [ $code -eq 0 ] || { echo "code de sortie $code"; exit 1; }
' sh "$programme" "$capture" "$dossier"
