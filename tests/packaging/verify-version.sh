#!/bin/sh
# Checks that every version a person or a package manager sees is the project's one version:
# `vantrel --version`, `vantrel-cli --version`, the Debian package, the software-centre
# description's newest release and the manual pages.
# Usage: verify-version.sh VERSION VANTREL VANTREL-CLI CPACK-CONFIG METAINFO MANUAL-PAGE...
set -eu
version="$1" program="$2" cli="$3" cpack="$4" metainfo="$5"
shift 5
faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}
said="$("$program" --version)"
[ "$said" = "Vantrel $version" ] || fault "vantrel --version says \"$said\", not \"Vantrel $version\""
said="$("$cli" --version)"
[ "$said" = "vantrel-cli $version" ] \
  || fault "vantrel-cli --version says \"$said\", not \"vantrel-cli $version\""
grep -qxF "set(CPACK_PACKAGE_VERSION \"$version\")" "$cpack" \
  || fault "the Debian package is not of version $version: $(grep 'CPACK_PACKAGE_VERSION ' "$cpack")"
! grep -q 'CPACK_DEBIAN_PACKAGE_VERSION' "$cpack" \
  || fault "the Debian package sets a version of its own: $(grep CPACK_DEBIAN_PACKAGE_VERSION "$cpack")"
newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)"
[ "$newest" = "<release version=\"$version\"" ] \
  || fault "the newest release of $(basename "$metainfo") is $newest, not $version"
for page in "$@"; do
  head -n 1 "$page" | grep -qF "\"Vantrel $version\"" \
    || fault "$(basename "$page") is not of version $version: $(head -n 1 "$page")"
done
[ "$faults" -eq 0 ] || exit 1
echo "vantrel, vantrel-cli, the package, the metainfo and the manual pages all say $version"
