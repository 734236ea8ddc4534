#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  fonts-liberation2 xvfb xauth xdotool
  clang libclang-rt-14-dev clang-format
  desktop-file-utils appstream librsvg2-bin
  libboost-dev texlive-luatex texlive-pictures poppler-utils python3-sympy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
