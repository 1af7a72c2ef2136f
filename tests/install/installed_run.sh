#!/bin/sh
# Installs the build into a temporary DESTDIR and runs the installed program headless from another
# folder with HOME in a temporary folder: it must find its resources beside itself, reach the main
# menu (which counts the start in the settings store), write its screenshot and say nothing on the
# terminal. Usage: installed_run.sh BUILD_DIR
set -eu
build=$1
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
mkdir -p "$top/dest" "$top/home" "$top/elsewhere"
DESTDIR="$top/dest" cmake --install "$build" --prefix /usr >/dev/null
program=$(find "$top/dest/usr" -type f -name kinquest -perm -u+x | head -n 1)
[ -n "$program" ] || { echo "no installed program" >&2; exit 1; }
cd "$top/elsewhere"
env -u KINQUEST_RESOURCES -u XDG_DATA_HOME HOME="$top/home" \
    "$program" --headless --frames 400 --screenshot "$top/elsewhere/menu.png" 2>"$top/stderr"
[ -s "$top/elsewhere/menu.png" ] || { echo "no screenshot" >&2; exit 1; }
store="$top/home/.local/share/kinquest/settings.db"
grep -q saved_startup_count "$store" || { echo "the main menu was not reached" >&2; exit 1; }
if [ -s "$top/stderr" ]; then
    echo "a default run wrote to the terminal:" >&2
    cat "$top/stderr" >&2
    exit 1
fi
# Asked for, the debug log goes to the data directory, still nothing to the terminal.
env -u KINQUEST_RESOURCES -u XDG_DATA_HOME HOME="$top/home" KINQUEST_VERBOSE=1 \
    "$program" --headless --frames 30 2>"$top/stderr"
[ -f "$top/home/.local/share/kinquest/kinquest.log" ] || { echo "no debug log with KINQUEST_VERBOSE=1" >&2; exit 1; }
[ ! -s "$top/stderr" ] || { cat "$top/stderr" >&2; exit 1; }
# The installed tree holds what the desktop needs.
for f in share/applications/org.orbitville.Kinquest.desktop share/metainfo/org.orbitville.Kinquest.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.orbitville.Kinquest.svg share/icons/hicolor/48x48/apps/org.orbitville.Kinquest.png \
    share/man/man6/kinquest.6.gz share/doc/kinquest/copyright share/kinquest/fonts/LICENSE-Noto.txt; do
    [ -f "$top/dest/usr/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
echo "installed program reached the main menu from $top/elsewhere"
