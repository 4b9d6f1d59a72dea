#!/bin/bash
# The browser test (make web-test, CI stage web): the Linux capture of the frames the stills
# are compared with, then web_test.mjs in headless Chromium. BUILD_DIR holds the Linux build
# (kelpfinder, capture_compare), WEB_DIR the page (make web).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build/release}" && pwd)
web=$(cd "${WEB_DIR:-$root/build/web}" && pwd)
out=${WEB_TEST_DIR:-$root/build/web-test}
fps=10
# Three moments of three scenes: hello (order 0), present (order 1), title (order 2).
moments=(7 14 21)

rm -rf "$out"
mkdir -p "$out"
first=$((moments[0] * fps))
last=$((moments[${#moments[@]} - 1] * fps))
"$build/kelpfinder" --capture "$out/capture/" --size 800x500 --fps $fps --frames "$first:$last" 2>"$out/capture.log"
node "$here/web_test.mjs" "$web" "$out/capture" "$build/tools/capture_compare/capture_compare" \
    "$root/show/scene_table.cpp" "$out" $fps "${moments[@]}"
