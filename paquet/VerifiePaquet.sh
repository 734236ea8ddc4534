#!/bin/sh
# Builds the Debian package from a build with cpack and checks it: the files where Debian looks
# for them, the dependencies (dpkg-shlibdeps' and Qt's French translations), the version, the
# changelog read back by dpkg-parsechangelog, then lintian with no error and no warning beyond
# paquet/lintian-autorises. Exits 77 (skipped) after the other checks when lintian is missing.
# Usage: VerifiePaquet.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
construction=$1
sources=$2
version=$3
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echec() {
    echo "paquet : $*"
    exit 1
}

cpack --config "$construction/CPackConfig.cmake" -G DEB -B "$dossier" >"$dossier/cpack.txt" 2>&1 ||
    { cat "$dossier/cpack.txt"; echec "cpack a échoué"; }
paquet=$dossier/kormalix_${version}_$(dpkg --print-architecture).deb
[ -f "$paquet" ] || { cat "$dossier/cpack.txt"; echec "pas de $paquet"; }

dpkg-deb -c "$paquet" | awk '{print $6}' >"$dossier/contenu.txt"
for fichier in ./usr/bin/kormalix \
    ./usr/share/applications/org.kormalix.kormalix.desktop \
    ./usr/share/metainfo/org.kormalix.kormalix.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.kormalix.kormalix.svg \
    ./usr/share/icons/hicolor/32x32/apps/org.kormalix.kormalix.png \
    ./usr/share/mime/packages/org.kormalix.kormalix.xml \
    ./usr/share/icons/hicolor/scalable/mimetypes/application-x-kormalix.svg \
    ./usr/share/man/man1/kormalix.1.gz \
    ./usr/share/doc/kormalix/copyright \
    ./usr/share/doc/kormalix/changelog.gz; do
    grep -qx "$fichier" "$dossier/contenu.txt" || echec "$fichier absent du paquet"
done

[ "$(dpkg-deb -f "$paquet" Version)" = "$version" ] || echec "version $(dpkg-deb -f "$paquet" Version)"
dependances=$(dpkg-deb -f "$paquet" Depends)
for paquet_requis in qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    echo "$dependances" | grep -Eq "(^|, )$paquet_requis( |,|$)" ||
        echec "$paquet_requis absent des dépendances : $dependances"
done

mkdir "$dossier/racine"
dpkg-deb -x "$paquet" "$dossier/racine"
gzip -dc "$dossier/racine/usr/share/doc/kormalix/changelog.gz" >"$dossier/changelog"
[ "$(dpkg-parsechangelog -l "$dossier/changelog" -S Version)" = "$version" ] ||
    echec "le journal ne s'ouvre pas sur la version $version"
head -1 "$dossier/racine/usr/share/doc/kormalix/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    echec "copyright n'est pas au format lisible par une machine"
cmp -s "$dossier/racine/usr/share/doc/kormalix/copyright" "$sources/paquet/copyright" ||
    echec "copyright installé différent de paquet/copyright"

if ! command -v lintian >/dev/null 2>&1; then
    echo "lintian absent : le paquet n'est pas passé à lintian"
    exit 77
fi
autorises=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$sources/paquet/lintian-autorises" | grep -v '^$' | paste -sd, -)
lintian --fail-on error,warning --suppress-tags "$autorises" "$paquet" 2>&1 |
    grep -v "^running with root privileges" | tee "$dossier/lintian.txt"
# lintian's own status is lost in the pipe: its E: and W: lines decide.
if grep -q '^[EW]: ' "$dossier/lintian.txt"; then
    echec "lintian signale des erreurs ou des avertissements"
fi
echo "lintian : ni erreur ni avertissement (autorisés : $autorises)"
