#!/usr/bin/env bash
# Takes pictures of every kind of window from the real program's windows on a virtual X display
# and puts them in docs/. Needs a build in build/ (tools/test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/aufruf.sh
nur_hilfe "$0" "$@"
mkdir -p docs
cmake --build build --target fensterfotos
# The quiz is German: show the rate with a decimal comma where the German locale is installed.
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then export LC_ALL=de_DE.UTF-8; fi
/usr/bin/python3 -m tests.anzeige -- build/tests/fensterfotos docs
ls docs/*.png
