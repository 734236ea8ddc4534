#!/usr/bin/env bash
# Installs the Debian packages the project needs, quiet and quick when they are already there.
#   scripts/install-deps.sh          what building and running the program takes (./run)
#   scripts/install-deps.sh --tests  that and what only the tests, the benchmarks, the Debian
#                                    package and the Windows build of the core take (./test)
set -euo pipefail

# Building and running the program: compiler, CMake and Ninja, Qt 6 (Widgets, SVG), the Boost
# headers (Boost.Math, Boost.Multiprecision), the font of the tables, Qt's French translations.
programme=(
  g++ cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
  libboost-dev fonts-liberation2
)

# Only the tests need these.
tests=(
  libgtest-dev libgmock-dev googletest  # GoogleTest, and its sources for the Windows build
  libbenchmark-dev libmuparser-dev pkg-config  # the benchmarks and their peer
  mawk                                  # the peer of the table of values' benchmark
  xvfb xauth xdotool                    # the window in a real X display
  at-spi2-core python3-pyatspi dbus-daemon  # its accessibility tree read as a screen reader does
  clang libclang-rt-14-dev clang-format # the sanitizer build, the fuzzer, the format check
  desktop-file-utils appstream          # the launcher's and the catalogue entry's checks
  shared-mime-info libxml2-utils libglib2.0-bin  # the session files' type: update-mime-database, xmllint, gio
  librsvg2-bin                          # the tables' and the plane's SVG drawn back
  texlive-luatex texlive-pictures poppler-utils  # the study's LaTeX and the plane's PDF read back
  python3-sympy                         # the computer-algebra oracle of the study's scripts
  help2man locales                      # the manual page (help2man, with French headings)
  dpkg-dev lintian                      # the Debian package: dpkg-shlibdeps, lintian
  g++-mingw-w64-x86-64-posix wine64     # the core built for Windows, its tests under wine
)

paquets=("${programme[@]}")
if [ "${1:-}" = "--tests" ]; then
  paquets+=("${tests[@]}")
fi

missing=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
