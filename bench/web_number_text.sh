#!/usr/bin/env bash
# The number texts timed in the browser's build (bench/web_number_text.cpp):
# compiled with emscripten as the page is (-O3, the headers the page uses) and run
# under node.
#
#   bench/web_number_text.sh [number_text.cpp]
#
# The optional argument times another version of core/number_text.cpp.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
source=${1:-$root/src/core/number_text.cpp}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/include"
for folder in fmt fast_float; do ln -s "/usr/include/$folder" "$work/include/$folder"; done
NODE_PATH=/usr/share/nodejs em++ -std=c++20 -O3 -Wall -Wextra -I"$root/src" -isystem "$work/include" \
  "$here/web_number_text.cpp" "$source" -sENVIRONMENT=node -sSINGLE_FILE=1 -o "$work/timing.js"
node "$work/timing.js"
