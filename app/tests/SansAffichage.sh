#!/bin/sh
# Started without any display, the program prints a French message and exits non-zero.
programme="$1"
configuration=$(mktemp -d)
trap 'rm -rf "$configuration"' EXIT
sortie=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$configuration" "$programme" 2>&1)
code=$?
echo "$sortie"
[ "$code" -ne 0 ] || { echo "code de sortie 0 au lieu d'une erreur"; exit 1; }
echo "$sortie" | grep -q "aucun affichage graphique" || { echo "message absent"; exit 1; }
