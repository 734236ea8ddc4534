#!/bin/sh
# Without any display the program prints a French message and exits 1, also when DISPLAY names a
# server that does not answer (Qt would abort); a platform that needs no display server, named
# by -platform or QT_QPA_PLATFORM, opens the window all the same.
programme="$1"
configuration=$(mktemp -d)
trap 'rm -rf "$configuration"' EXIT
echec() {
    echo "$*"
    exit 1
}
sans_affichage() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
        XDG_CONFIG_HOME="$configuration" XDG_RUNTIME_DIR="$configuration" "$@"
}

sortie=$(sans_affichage "$programme" 2>&1)
code=$?
echo "$sortie"
[ "$code" -eq 1 ] || echec "code de sortie $code au lieu de 1"
echo "$sortie" | grep -q "aucun affichage graphique n'est disponible (ni DISPLAY ni WAYLAND_DISPLAY" ||
    echec "message absent"

# A display number no server of this machine uses.
numero=$((5000 + $$ % 4000))
sortie=$(sans_affichage env DISPLAY=":$numero" "$programme" 2>&1)
code=$?
echo "$sortie"
[ "$code" -eq 1 ] || echec "DISPLAY=:$numero : code de sortie $code au lieu de 1"
echo "$sortie" | grep -q "l'affichage X11 « :$numero » ne répond pas" ||
    echec "DISPLAY=:$numero : message absent"

# Still running after two seconds: the window is open (timeout ends it with 124).
for demande in "-platform offscreen" "--platform minimal" "QT_QPA_PLATFORM=offscreen"; do
    case "$demande" in
    QT_QPA_PLATFORM=*) sortie=$(sans_affichage env "$demande" timeout 2 "$programme" 2>&1) ;;
    *) sortie=$(sans_affichage timeout 2 "$programme" $demande 2>&1) ;;
    esac
    code=$?
    [ "$code" -eq 124 ] || echec "$demande : code de sortie $code, la fenêtre ne s'est pas ouverte : $sortie"
    if echo "$sortie" | grep -q "aucun affichage"; then
        echec "$demande : message d'absence d'affichage"
    fi
done
echo "-platform offscreen, --platform minimal et QT_QPA_PLATFORM=offscreen ouvrent la fenêtre"
