#!/bin/sh
# The accessibility tree through AT-SPI, as a screen reader reads it: in its own D-Bus session
# (dbus-run-session) and X display (Xvfb), with the accessibility bus started
# (at-spi-bus-launcher) and the program made accessible (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1),
# the study panel open with g and a parameter; ArbreAccessible.py reads the tree with Debian's
# python3-pyatspi. Skipped (77) when one of them is missing.
programme="$1"
script="$(dirname "$0")/ArbreAccessible.py"
lanceur=/usr/libexec/at-spi-bus-launcher
manque=""
for outil in Xvfb xdotool dbus-run-session; do
    command -v "$outil" >/dev/null 2>&1 || manque="$manque $outil"
done
[ -x "$lanceur" ] || manque="$manque at-spi-bus-launcher (at-spi2-core)"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || manque="$manque pyatspi (python3-pyatspi)"
if [ -n "$manque" ]; then
    echo "test sauté, il manque :$manque (scripts/install-deps.sh --tests)"
    exit 77
fi
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
mkdir -p "$dossier/configuration/Kormalix"
cat >"$dossier/configuration/Kormalix/kormalix.ini" <<'FIN'
[fenetre]
formule=ax^2-1

[etude]
ouvert=true

[fonctions]
size=1
1\nom=g
1\formule=x+1
1\visible=true

[parametres]
size=1
1\nom=a
1\valeur=1
1\min=-5
1\max=5
1\pas=0.1
FIN
export XDG_CONFIG_HOME="$dossier/configuration"
export XDG_RUNTIME_DIR="$dossier/execution"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
    programme="$1"; script="$2"; lanceur="$3"; dossier="$4"
    ecran=""
    for n in $(seq 120 180); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { ecran=":$n"; break; }
    done
    Xvfb "$ecran" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY="$ecran"
    "$lanceur" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$programme" >"$dossier/sortie" 2>&1 &
    pid=$!
    fenetre=$(timeout 20 xdotool search --sync --onlyvisible --name "^Kormalix\$" | head -n 1)
    if [ -z "$fenetre" ]; then
        echo "fenêtre Kormalix introuvable"; cat "$dossier/sortie"; code=1
    else
        xdotool windowfocus --sync "$fenetre" 2>/dev/null
        sleep 1
        /usr/bin/python3 "$script"
        code=$?
    fi
    kill $pid $bus $xvfb 2>/dev/null
    wait $pid 2>/dev/null
    exit $code
' sh "$programme" "$script" "$lanceur" "$dossier"
