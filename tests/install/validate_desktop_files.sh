#!/bin/sh
# Runs the freedesktop validators on the installed menu entry and AppStream metainfo.
# Usage: validate_desktop_files.sh BUILD_DIR desktop-file-validate|appstreamcli
set -eu
build=$1
tool=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
case "$tool" in
*desktop-file-validate) "$tool" "$dest"/usr/share/applications/*.desktop ;;
*appstreamcli) "$tool" validate --no-net --explain "$dest"/usr/share/metainfo/*.metainfo.xml ;;
esac
