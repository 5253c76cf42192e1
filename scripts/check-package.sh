#!/usr/bin/env bash
# Builds the Debian package in build/package and checks it: its control data and file list, the
# menu entry (desktop-file-validate), the software-centre description (appstreamcli), the manual
# pages (groff), the systemd user units (systemd-analyze), and the launcher and program unpacked
# into a scratch folder. With --install (as root) it also installs the package with apt-get,
# checks that the program's libraries resolve and that the launcher starts it in ~/Vantrel of a
# scratch home, then removes the package again. vantrel-cli's modules (the drawing of charts, the
# desktop notification) are found beside it both unpacked and installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package
install_for_real=no
[ "${1:-}" = "--install" ] && install_for_real=yes

fail() { echo "check-package: $*" >&2; exit 1; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF \
  -DVANTREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/vantrel_*.deb
(cd "$build" && cpack >/dev/null)
debs=("$build"/vantrel_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no package"
deb="$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")"
echo "Package: $deb"

dpkg-deb --info "$deb"
for field in Package Version Architecture Maintainer Section Depends Description; do
  dpkg-deb --field "$deb" "$field" | grep -q . || fail "control field $field is empty"
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6charts6' || fail "Depends lacks Qt Charts"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6svg6' || fail "Depends lacks Qt SVG"
for font in fonts-liberation2 fonts-urw-base35; do
  dpkg-deb --field "$deb" Depends | grep -q "$font" || fail "Depends lacks $font"
done

app=org.vantrel.Vantrel
expected=(
  ./usr/bin/vantrel
  ./usr/bin/vantrel-cli
  ./usr/lib/vantrel/chart-drawing.so
  ./usr/lib/vantrel/due-notification.so
  ./usr/libexec/vantrel/vantrel
  ./usr/share/man/man1/vantrel-cli.1.gz
  "./usr/share/applications/$app.desktop"
  "./usr/share/metainfo/$app.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/$app.svg"
  ./usr/share/doc/vantrel/copyright
  ./usr/share/doc/vantrel/file-format.md
  ./usr/share/man/man1/vantrel.1.gz
  ./usr/lib/systemd/user/vantrel-due.service
  ./usr/lib/systemd/user/vantrel-due.timer
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
contents="$(dpkg-deb --contents "$deb")"
echo "$contents"
files="$(awk '{print $NF}' <<<"$contents")"
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$files" || fail "missing from the package: $path"
done
if grep -E '\.a$|\.h$|/include/|test_|_bench|screenshots' <<<"$files"; then
  fail "the package holds files that belong to the build, not to the program"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/$app.desktop"
echo "desktop-file-validate: no complaints"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$app.metainfo.xml"
for page in vantrel vantrel-cli; do
  warnings="$(zcat "$scratch/root/usr/share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1)"
  [ -z "$warnings" ] || { echo "$warnings"; fail "groff finds fault with the manual page $page(1)"; }
  echo "$page(1): groff finds no fault"
done
sh -n "$scratch/root/usr/bin/vantrel" || fail "the launcher is not a valid shell script"
[ -x "$scratch/root/usr/bin/vantrel" ] && [ -x "$scratch/root/usr/libexec/vantrel/vantrel" ] \
  || fail "the launcher or the program is not executable"

# The launcher starts the program in ~/Vantrel. Started offscreen with no records, the program
# waits on its first question, so it is still running when the timeout ends it.
smoke_test() {
  local launcher="$1" home="$scratch/home-$2" status=0
  mkdir -p "$home"
  HOME="$home" QT_QPA_PLATFORM=offscreen timeout 5 "$launcher" >"$scratch/out" 2>&1 || status=$?
  [ "$status" -eq 124 ] || { cat "$scratch/out"; fail "$launcher ended with status $status"; }
  [ -d "$home/Vantrel" ] || fail "$launcher did not make ~/Vantrel"
  echo "$launcher: started the program in ~/Vantrel"
}
smoke_test "$scratch/root/usr/bin/vantrel" unpacked

# --help and --version print and end with status 0, with no display, making nothing.
options_test() {
  local launcher="$1" home="$scratch/home-options" option
  for option in --help --version; do
    rm -rf "$home" && mkdir -p "$home"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" "$launcher" "$option" \
      >"$scratch/out" 2>&1 || { cat "$scratch/out"; fail "$launcher $option did not end with 0"; }
    [ -z "$(ls -A "$home")" ] || fail "$launcher $option made files in the home folder"
  done
  "$launcher" --help | grep -q '^Usage: vantrel \[FOLDER\]' || fail "$launcher --help shows no usage"
  "$launcher" --version | grep -qx "Vantrel $(dpkg-deb --field "$deb" Version | cut -d- -f1)" \
    || fail "$launcher --version does not show the package's version"
  echo "$launcher: --help and --version print and make nothing"
}
options_test "$scratch/root/usr/bin/vantrel"
# vantrel-cli needs no display: it reads a records folder, draws a chart and says why it cannot.
cli_test() {
  local cli="$1" records="$scratch/records" status=0
  mkdir -p "$records"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --version | grep -q '^vantrel-cli ' \
    || fail "$cli --version"
  env -u DISPLAY -u WAYLAND_DISPLAY "$cli" check --folder "$records" >/dev/null \
    || fail "$cli check on an empty folder"
  : >"$records/CAR"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" chart CAR --economy \
    -o "$scratch/chart.pdf" --folder "$records" || fail "$cli chart without a display"
  head -c 5 "$scratch/chart.pdf" | grep -q '^%PDF-' || fail "$cli chart drew no PDF"
  rm "$records/CAR" "$scratch/chart.pdf"
  "$cli" list --folder "$scratch/nowhere" 2>/dev/null || status=$?
  [ "$status" -eq 2 ] || fail "$cli list on a missing folder ended with status $status"
  echo "$cli: runs without a display"
}
cli_test "$scratch/root/usr/bin/vantrel-cli"
# The systemd user timer of `vantrel-cli due --notify` as systemd reads it, running the packaged
# program.
if command -v systemd-analyze >/dev/null; then
  sh tests/packaging/verify-units.sh "$(command -v systemd-analyze)" \
    "$scratch/root/usr/lib/systemd/user" "$scratch/root/usr/bin/vantrel-cli" \
    || fail "systemd-analyze finds fault with the user units"
fi

if [ "$install_for_real" = yes ]; then
  [ "$(id -u)" -eq 0 ] || fail "--install needs root"
  dpkg-query -W -f='${Status}' vantrel 2>/dev/null | grep -q 'install ok installed' \
    && fail "vantrel is already installed here; remove it before checking a fresh install"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb"
  if ldd /usr/libexec/vantrel/vantrel /usr/bin/vantrel-cli /usr/lib/vantrel/*.so | grep 'not found'
  then
    apt-get remove -y -qq vantrel
    fail "the installed program misses libraries"
  fi
  status=0
  (smoke_test /usr/bin/vantrel installed && options_test /usr/bin/vantrel &&
    cli_test /usr/bin/vantrel-cli) || status=$?
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq vantrel
  [ "$status" -eq 0 ] || exit "$status"
  [ ! -e /usr/bin/vantrel ] || fail "removing the package left /usr/bin/vantrel behind"
  echo "apt-get installed and removed the package"
fi
echo "check-package: all checks passed"
