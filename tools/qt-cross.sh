#!/usr/bin/env bash
# Builds Qt for Windows or for the browser from Debian's own qt6-base source package, once per
# machine, and prints the folder it is installed in. The build is cached outside the checkout,
# keyed by the Qt version and everything that shapes it (target, options, toolchain, and the
# recipe's revision below); a cache without its manifest, or whose files no longer match it, is
# built anew.
#   qt-cross.sh windows|web|web-asan
# web-asan is the browser's Qt with AddressSanitizer, for finding faults in memory; never shipped.
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/aufruf.sh"
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
windows | web | web-asan) ziel=$1 ;;
'') echo "usage: qt-cross.sh windows|web|web-asan" >&2; exit 2 ;;
*) unbekannt "$0" "$1" ;;
esac
[ $# -eq 1 ] || unbekannt "$0" "$2"

# Raise it when the way Qt is built below changes in a way that the options do not show.
rezept=1

# The source must be the version of the host tools (moc, rcc) that the cross build runs: the
# version of the source package they were built from (a binary rebuild adds "+b1" to theirs).
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)

# Only what the quiz uses: Core, Gui, Widgets and Test; accessibility stays on.
optionen=(-release -static -nomake examples -nomake tests -no-icu -no-glib -no-dbus
          -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
          -no-feature-xml -no-feature-vulkan -no-feature-testlib_selfcover
          -no-feature-imageformat_jpeg -no-feature-imageformat_ppm -no-feature-imageformat_xbm
          -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
          -qt-host-path /usr)
# Nor what the windows never show. Kept: Fusion, the label, push and radio buttons,
# accessibility, keyboard, touch. In the browser every byte goes to each pupil over the room's
# Wi-Fi (what each left-out feature took, bench/web/anteile.py measures: docs/browser.md); for
# Windows it leaves a fifth of Qt's build undone (950 compiler runs, 747 without). Tablet events
# could not be built for Windows anyway: Debian's source lacks the Wintab header.
optionen+=(-no-feature-style-windows -no-feature-style-stylesheet
           -no-feature-itemviews -no-feature-combobox -no-feature-completer
           -no-feature-textedit -no-feature-textbrowser -no-feature-syntaxhighlighter
           -no-feature-dialogbuttonbox -no-feature-messagebox -no-feature-filedialog
           -no-feature-colordialog -no-feature-fontdialog -no-feature-inputdialog
           -no-feature-errormessage -no-feature-progressdialog -no-feature-wizard
           -no-feature-mainwindow -no-feature-dockwidget -no-feature-toolbar
           -no-feature-menubar -no-feature-statusbar -no-feature-mdiarea
           -no-feature-menu -no-feature-contextmenu -no-feature-toolbutton
           -no-feature-spinbox -no-feature-datetimeedit -no-feature-calendarwidget
           -no-feature-lineedit -no-feature-keysequenceedit -no-feature-fontcombobox
           -no-feature-tabwidget -no-feature-tabbar -no-feature-toolbox
           -no-feature-stackedwidget -no-feature-splitter -no-feature-scrollarea
           -no-feature-scrollbar -no-feature-slider -no-feature-dial
           -no-feature-abstractslider -no-feature-scroller -no-feature-lcdnumber
           -no-feature-progressbar -no-feature-groupbox -no-feature-checkbox
           -no-feature-commandlinkbutton -no-feature-splashscreen -no-feature-sizegrip
           -no-feature-rubberband -no-feature-graphicsview -no-feature-graphicseffect
           -no-feature-undoview -no-feature-whatsthis -no-feature-effects
           -no-feature-texthtmlparser -no-feature-cssparser -no-feature-textodfwriter
           -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
           -no-feature-movie -no-feature-picture -no-feature-pdf
           -no-feature-jpeg -no-feature-gif -no-feature-ico -no-feature-imageformat_bmp
           -no-feature-undocommand -no-feature-standarditemmodel -no-feature-filesystemmodel
           -no-feature-validator -no-feature-desktopservices -no-feature-tabletevent
           -no-feature-raster-64bit -no-feature-raster-fp
           -no-feature-gestures -no-feature-animation)
cmake_optionen=(-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
# Changes to Qt's source, applied before the build (tools/qt/): the widgets made to build without
# the features above.
aenderungen=("$hier/qt/widgets-ohne-merkmale.patch")
case $ziel in
windows)
    # One .exe that needs no DLLs but Windows' own. Qt 6.4.2 fails to link without direct2d
    # unless directwrite3 is off too.
    optionen+=(-static-runtime -no-opengl -no-feature-direct2d -no-feature-directwrite3)
    werkzeug=$hier/qt/mingw-w64.cmake
    # The compiler and its Windows headers and libraries count by their packages' versions.
    werkzeugversion=$(dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
    ;;
web | web-asan)
    # Qt 6.4 draws widgets in the browser through WebGL, so OpenGL stays on. Qt is built for
    # size (-Oz), and without settings, which the quiz never keeps (Windows' platform plugin reads
    # the registry through them). Not as bitcode for link-time optimisation (-ltcg): the linker of Debian 12's
    # emscripten then gives some virtual functions of Qt's a wrong type, and the program stops at
    # its start with "null function" (docs/browser.md).
    optionen+=(-platform wasm-emscripten -no-feature-thread -optimize-size -no-feature-settings)
    # Of Qt's own fonts only the one the windows draw with, none of the styles' pictures, no -O2
    # forced on Qt's SIMD code and on the program, a pointer event over no window handled
    # without a null window, and the windows' updates delivered without reading beyond them.
    aenderungen+=("$hier/qt/wasm-nur-vera.patch" "$hier/qt/wasm-ohne-stilbilder.patch"
                  "$hier/qt/wasm-fuer-groesse.patch" "$hier/qt/wasm-zeiger-ohne-fenster.patch"
                  "$hier/qt/wasm-aktualisierungen.patch")
    werkzeug=/usr/share/emscripten/emscripten-version.txt # emscripten's version
    # Debian's packaging of it, and the compiler, linker and optimiser it runs, by their
    # packages' versions: a security update of clang or binaryen changes the code they make.
    werkzeugversion=$(dpkg-query -W -f='${Package} ${Version}\n' emscripten clang-14 lld-14 llvm-14 binaryen)
    # The browser build's own recipe revision (the shared one above keys the Windows build too).
    rezept="$rezept web2"
    if [ "$ziel" = web-asan ]; then
        optionen+=(-sanitize address)
    fi
    ;;
esac

# The toolchain counts by its content and version, and the changes to Qt's source by theirs, not
# by where the checkout lies.
schluessel=$(cat "$werkzeug" "${aenderungen[@]}" <(echo -n "$werkzeugversion") \
    <(echo "$rezept $ziel $version ${optionen[*]}") | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/webdesign-quiz
prefix=$cache/qt-$version-$ziel-$schluessel
# One build of a key at a time: a second one waits for the first, then finds its result.
mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/MANIFEST.sha256" ] && (cd "$prefix" && sha256sum --quiet --strict -c MANIFEST.sha256 >/dev/null 2>&1); then
    echo "$prefix"
    exit 0
fi

echo "qt-cross: building Qt $version for $ziel into $prefix (once per machine)" >&2
rm -rf "$prefix"
bau=$cache/bau-$ziel-$schluessel
rm -rf "$bau"
mkdir -p "$bau"
log=$bau/log
(cd "$bau" && apt-get source -q "qt6-base=$version") >"$log" 2>&1 \
    || { tail -20 "$log" >&2; echo "qt-cross: apt-get source qt6-base=$version failed (is a deb-src entry configured?)" >&2; exit 1; }
quelle=$(find "$bau" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
for aenderung in "${aenderungen[@]}"; do
    patch -d "$quelle" -p1 --forward <"$aenderung" >>"$log" 2>&1 \
        || { tail -20 "$log" >&2; echo "qt-cross: $aenderung does not apply to Qt $version" >&2; exit 1; }
done

if [ "$ziel" != windows ]; then
    # Qt's configure, and later the quiz's build, want an emsdk folder: a stand-in inside the
    # installation points at Debian's emscripten. Qt reads only EMSCRIPTEN_ROOT from its
    # .emscripten, relative to the folder; emcc itself keeps Debian's own configuration.
    emsdk=$prefix/emsdk
    # Debian keeps emcc in /usr/bin (a wrapper that runs emcc.py by its own name), Qt looks for
    # it beside the rest.
    mkdir -p "$emsdk/upstream/emscripten"
    ln -s /usr/share/emscripten/* "$emsdk/upstream/emscripten/"
    ln -s /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" > "$emsdk/.emscripten"
    fuer_emscripten "$prefix"
fi

# Qt remembers the toolchain file by its path: a copy inside the installation keeps the cache
# independent of the checkout it was built from.
if [ "$ziel" = windows ]; then
    mkdir -p "$prefix"
    cp "$werkzeug" "$prefix/mingw-w64.cmake"
    cmake_optionen+=(-DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake")
fi

start=$SECONDS
# Each step only after the one before succeeded (set -e does not hold left of "||"); the log
# notes when the build began and ended.
(
    echo "qt-cross: build begins $(date -u '+%F %T') UTC"
    mkdir -p "$bau/bau" && cd "$bau/bau" &&
    "$quelle/configure" -prefix "$prefix" "${optionen[@]}" -- "${cmake_optionen[@]}" &&
    cmake --build . --parallel "$(nproc)" &&
    cmake --install . &&
    echo "qt-cross: build ends $(date -u '+%F %T') UTC"
) >>"$log" 2>&1 || { tail -40 "$log" >&2; echo "qt-cross: the Qt build failed; its log: $log" >&2; exit 1; }

# The manifest is written last, and whole: its presence means a complete installation.
(cd "$prefix" && find . -type f -print0 | sort -z | xargs -0 sha256sum) > "$bau/MANIFEST.sha256"
mv "$bau/MANIFEST.sha256" "$prefix/MANIFEST.sha256"
rm -rf "$bau"
echo "qt-cross: Qt for $ziel built in $((SECONDS - start)) s" >&2
echo "$prefix"
