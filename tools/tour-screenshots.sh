#!/bin/sh
# Picks the AppStream screenshots from the screen tour's pictures: the main menu, a turn on the board
# (the dice rolling) and Memory in play, named as the metainfo names them. Publish the folder at
# the address the build's KQ_SCREENSHOTS_URL gives.
# Usage: tools/tour-screenshots.sh BUILD_DIR OUT_DIR   (after BUILD_DIR/tests/e2e/tour_tests)
set -eu
tour=$1/tour
out=$2
mkdir -p "$out"
pick() {
    found=$(find "$tour" -name "*-$1.png" | sort | head -n 1)
    [ -n "$found" ] || { echo "tour-screenshots: no *-$1.png in $tour (run tour_tests first)" >&2; exit 1; }
    cp "$found" "$out/$2"
}
pick menu-en menu.png
pick match-dice-rolling board.png
pick play-2-2 minigame.png
echo "screenshots in $out: menu.png board.png minigame.png"
