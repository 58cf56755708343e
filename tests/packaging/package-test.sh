#!/usr/bin/env bash
# Checks of the installed programs and of the Debian package.
#
#   package-test.sh tree|deb|dpkg BUILD WORK VERSION APP_ID CMAKE CPACK
#
# tree  installs into a staging folder (DESTDIR) and checks what is there:
#       the programs' --help and --version without a display, the desktop
#       entry, the AppStream data, the .tbl type, the manual pages.
# deb   makes the package from the existing build (no rebuild) and checks
#       its control data and contents, and lintian's verdict.
# dpkg  installs that package (root only; exit 77 = skipped), runs the
#       installed nq310-cli, and removes it again.
set -euo pipefail
mode=$1 build=$2 work=$3 version=$4 appid=$5 cmake=$6 cpack=$7
deb_copy=$work/nq310prog.deb

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (scripts/setup installs it)"; }

# No display and a platform that would need one: --help and --version must
# not depend on either.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }

check_programs() { # folder of the programs
  for p in nq310prog nq310-cli nq310-board-sim; do
    local help
    help=$(headless "$1/$p" --help) || fail "$p --help failed"
    grep -qi 'usage' <<<"$help" || fail "$p --help prints no usage"
    [ "$(headless "$1/$p" --version)" = "$p $version" ] || fail "$p --version is not '$p $version'"
  done
}

case $mode in
tree)
  need desktop-file-validate; need appstreamcli; need update-mime-database
  stage=$work/stage
  rm -rf "$stage"; mkdir -p "$work"
  DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null
  usr=$stage/usr
  check_programs "$usr/bin"

  for f in bin/nq310prog bin/nq310-cli bin/nq310-board-sim \
           share/applications/$appid.desktop share/metainfo/$appid.metainfo.xml \
           share/icons/hicolor/scalable/apps/nq310prog.svg share/mime/packages/nq310prog.xml \
           share/man/man1/nq310prog.1.gz share/man/man1/nq310-cli.1.gz share/man/man1/nq310-board-sim.1.gz \
           share/doc/nq310prog/copyright share/doc/nq310prog/changelog.gz; do
    [ -f "$usr/$f" ] || fail "not installed: /usr/$f"
  done
  [ -z "$(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "something was installed outside /usr"

  desktop-file-validate "$usr/share/applications/$appid.desktop" || fail "desktop entry refused"
  grep -qx 'MimeType=application/x-nq310-tbl;' "$usr/share/applications/$appid.desktop" || fail "desktop entry does not take .tbl files"
  grep -q '^Exec=nq310prog %f$' "$usr/share/applications/$appid.desktop" || fail "desktop entry does not pass the file"
  # The screenshot is on the project's home: checked for form, not fetched.
  appstreamcli validate --no-net "$usr/share/metainfo/$appid.metainfo.xml" || fail "AppStream data refused"
  appstreamcli validate-tree --no-net "$usr/.." >"$work/validate-tree.log" 2>&1 \
    || { cat "$work/validate-tree.log"; fail "AppStream tree check refused the installed files"; }

  # The .tbl type as the desktop's database will have it.
  mime=$work/mime
  rm -rf "$mime"; mkdir -p "$mime/packages"
  cp "$usr/share/mime/packages/nq310prog.xml" "$mime/packages/"
  update-mime-database "$mime" || fail "the .tbl type definition is refused"
  grep -q '^[0-9]*:application/x-nq310-tbl:\*\.tbl$' "$mime/globs2" || fail "*.tbl is not mapped to application/x-nq310-tbl"

  # Every option of a program's --help has its place in its manual page.
  for p in nq310prog nq310-cli nq310-board-sim; do
    page=$(zcat "$usr/share/man/man1/$p.1.gz" | sed 's/\\-/-/g')
    for opt in $(headless "$usr/bin/$p" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
      grep -q -- "$opt" <<<"$page" || fail "$p.1 does not describe $opt"
    done
    if command -v man >/dev/null; then
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$p.1.gz" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "$p.1: $warnings"
    fi
  done
  echo "installed tree: programs, desktop entry, AppStream data, .tbl type and manual pages check out"
  ;;

deb)
  need dpkg-deb; need dpkg-shlibdeps; need lintian
  out=$work/deb
  rm -rf "$out"; mkdir -p "$out"
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; fail "cpack failed"; }
  arch=$(dpkg --print-architecture)
  deb=$out/nq310prog_${version}_$arch.deb
  [ -f "$deb" ] || { ls "$out"; fail "no $deb"; }

  info=$(dpkg-deb -I "$deb")
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = nq310prog ] || fail "package name: $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "version: $(field Version)"
  [ "$(field Architecture)" = "$arch" ] || fail "architecture: $(field Architecture)"
  [ "$(field Section)" = electronics ] || fail "section: $(field Section)"
  depends=$(field Depends)
  names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
  # Found by dpkg-shlibdeps from the programs, plus the platform plugins.
  for d in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 qt6-qpa-plugins; do
    grep -qxF "$d" <<<"$names" || fail "Depends lacks $d: $depends"
  done
  grep -q '^ Description: programming tool for NQ310 voice pagers$' <<<"$info" || fail "no description: $info"

  contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for f in ./usr/bin/nq310prog ./usr/bin/nq310-cli ./usr/bin/nq310-board-sim \
           ./usr/share/applications/$appid.desktop ./usr/share/metainfo/$appid.metainfo.xml \
           ./usr/share/icons/hicolor/scalable/apps/nq310prog.svg ./usr/share/mime/packages/nq310prog.xml \
           ./usr/share/man/man1/nq310-cli.1.gz ./usr/share/doc/nq310prog/copyright; do
    grep -qx -- "$f" <<<"$contents" || fail "package lacks $f"
  done
  grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' && fail "package has files outside /usr"
  dpkg-deb -c "$deb" | awk '$2 != "root/root" {bad=1; print} END {exit bad}' || fail "files not owned by root"

  lintian --fail-on error --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 \
    || { cat "$out/lintian.log"; fail "lintian reports errors"; }
  cat "$out/lintian.log"
  cp "$deb" "$deb_copy"
  echo "package $(basename "$deb"): control data, contents and lintian check out"
  ;;

dpkg)
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: installing a package with dpkg needs root"; exit 77
  fi
  if dpkg-query -W -f='${Status}' nq310prog 2>/dev/null | grep -q ' installed$'; then
    echo "SKIPPED: an nq310prog package is installed on this machine; it is left as it is"; exit 77
  fi
  [ -f "$deb_copy" ] || fail "no package from the PackageDebian test"
  appid_desktop=/usr/share/applications/$appid.desktop

  # dpkg waits for nobody: another install holding the lock is waited for.
  dpkg_retry() {
    local i
    for i in $(seq 60); do
      if dpkg "$@" >"$work/dpkg.log" 2>&1; then return 0; fi
      grep -qi 'lock' "$work/dpkg.log" || { cat "$work/dpkg.log"; return 1; }
      sleep 2
    done
    cat "$work/dpkg.log"; return 1
  }
  trap 'dpkg -P nq310prog >/dev/null 2>&1 || true' EXIT
  dpkg_retry -i "$deb_copy" || fail "dpkg -i failed"
  dpkg-query -W -f='${Status}' nq310prog | grep -q 'install ok installed' || fail "not installed cleanly"
  check_programs /usr/bin
  /usr/bin/nq310-cli ports >/dev/null || fail "installed nq310-cli ports failed"
  [ -f "$appid_desktop" ] || fail "no desktop entry installed"
  # The desktop's triggers ran: .tbl files are known and open in the window.
  grep -q 'application/x-nq310-tbl:\*\.tbl' /usr/share/mime/globs2 || fail "the .tbl type is not in the MIME database"
  if command -v update-desktop-database >/dev/null; then
    grep -q "^application/x-nq310-tbl=.*$appid.desktop" /usr/share/applications/mimeinfo.cache \
      || fail ".tbl files are not offered to the window"
  fi

  dpkg_retry -P nq310prog || fail "dpkg -P failed"
  trap - EXIT
  ! dpkg-query -W -f='${Status}' nq310prog 2>/dev/null | grep -q 'installed$' || fail "still installed"
  for f in /usr/bin/nq310prog /usr/bin/nq310-cli /usr/bin/nq310-board-sim "$appid_desktop"; do
    [ ! -e "$f" ] || fail "$f left behind"
  done
  ! grep -q 'application/x-nq310-tbl' /usr/share/mime/globs2 || fail "the .tbl type left in the MIME database"
  echo "package installed, ran and removed cleanly"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
