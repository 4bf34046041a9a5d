#!/usr/bin/env bash
# Takes pictures of every kind of screen from the real program's windows on a virtual X display
# and puts them in docs/. Needs a build in build/ (tools/test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs
cmake --build build --target bildschirmfotos
xvfb-run -a -s "-screen 0 1024x768x24" build/tests/bildschirmfotos docs
ls docs/*.png
