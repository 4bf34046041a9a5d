#!/usr/bin/env bash
# Installs what the quiz needs on Debian 12 or 13 (the Windows and browser builds: Debian 12
# only), and only what is missing. Runs as the user: only the package installation (and, for
# the tests, the locale generation) asks for root, through sudo.
#   install-deps.sh           building and running
#   install-deps.sh test      also everything the test suite and the benchmark use
#   install-deps.sh windows   what the Windows build, its package and its tests under Wine use
#   install-deps.sh web       what the browser build and its tests in Chromium, Firefox and WebKit use
set -euo pipefail
. "$(dirname "$0")/aufruf.sh"
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
'' | test | windows | web) art=${1:-} ;;
*) unbekannt "$0" "$1" ;;
esac
[ $# -le 1 ] || unbekannt "$0" "$2"

# Building, and running: "Arial" is Liberation Sans; DejaVu is the desktop's default sans font,
# which the buttons and title bars use (without it fontconfig may fall back to a monospace one).
pakete=(cmake g++ make pkgconf qt6-base-dev qt6-svg-dev libxkbcommon-dev
        fonts-liberation2 fonts-dejavu-core)
if [ "$art" = test ]; then
    # A virtual X display and its Python client, a D-Bus session for the whole program,
    # memcheck, the accessibility bus and its Python client, the Wayland compositors of GNOME and
    # KDE (mutter; KWin with the frame of its own look, Breeze), the desktop's
    # validators for the installed files, and the locales the tests format numbers in. dbus-x11
    # stands in for the session bus that the accessibility packages need, which would otherwise
    # come with systemd. dpkg-dev (dpkg-shlibdeps) and file give the .deb its dependencies;
    # pyflakes reads the project's Python.
    pakete+=(xvfb python3 python3-xlib dbus-bin dbus-daemon dbus-x11 valgrind
             at-spi2-core python3-pyatspi mutter kwin-wayland kwin-style-breeze qt6-wayland desktop-file-utils appstream locales
             dpkg-dev file pyflakes3)
fi
# Both cross builds: Qt's sources from Debian's archive (dpkg-source unpacks and checks them),
# the host tools of the same version that the cross builds run, and Qt's build tool.
quer=(dpkg-dev qt6-base-dev-tools ninja-build xz-utils)
case $art in
windows)
    # The cross compiler, Wine with its own fonts (Windows' UI fonts), the MSI writer; a virtual
    # display and its Python client for the tests.
    pakete+=("${quer[@]}" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 fonts-wine wixl
             xvfb python3 python3-xlib locales) ;;
web)
    # Debian's emscripten; for the tests Chromium driven through WebDriver, Firefox ESR (driven
    # through its own protocol), WebKit's WebDriver with its MiniBrowser, an X display with Mesa's
    # software OpenGL for the last two and Python's X client to read its pixels (Chromium, and
    # Python's imaging library, also draw the page's picture of the start window), and a D-Bus
    # session with the accessibility bus and its Python client for Chromium over AT-SPI; the
    # subsetter for the fonts, Brotli and zopfli for the folder's compressed files, Caddy,
    # which docs/browser.md gives teachers to serve them (its test runs it), and xmllint for the
    # SCORM packages' manifests.
    pakete+=("${quer[@]}" emscripten nodejs chromium chromium-driver python3-selenium python3-pil python3 locales
             firefox-esr webkit2gtk-driver xvfb libgl1-mesa-dri python3-xlib
             dbus-bin dbus-daemon dbus-x11 at-spi2-core python3-pyatspi
             fonttools brotli zopfli caddy libxml2-utils)
    # npm fetches the test tools that Debian lacks or has too old (tools/npm-paket.sh: Debian 12's
    # ESLint 6 reads no eslint.config.mjs); a Node.js from elsewhere brings its own.
    command -v npm >/dev/null || pakete+=(npm) ;;
esac

# The Windows and browser builds build Qt from Debian 12's own source package, Qt 6.4.2, by a
# recipe made for that version, and the web page starts the program as Qt 6.4's runtime expects
# (app/web/seite/programm.js); Debian 13 has Qt 6.8.
# Elsewhere they stop before anything is installed.
if [ "$art" = windows ] || [ "$art" = web ]; then
    system=$(. /etc/os-release 2>/dev/null && echo "${ID:-}-${VERSION_ID:-}|${PRETTY_NAME:-an unknown system}")
    if [ "${system%%|*}" != debian-12 ]; then
        [ "$art" = windows ] && was="The Windows build" || was="The browser build"
        echo "install-deps: $was needs Debian 12 (bookworm), whose Qt 6.4 it builds from source; this is ${system#*|}." >&2
        exit 1
    fi
fi

# als_root WHAT COMMAND: says what it does and runs the shell command line as root. Without root
# or sudo it says instead, in one line, what to run as root.
als_root() {
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "install-deps: $1 needs root, and sudo is not installed; as root, run: $2" >&2
        exit 1
    fi
    echo "install-deps: $1"
    if [ "$(id -u)" -eq 0 ]; then sh -c "$2"; else sudo sh -c "$2"; fi
}

fehlend=()
for paket in "${pakete[@]}"; do
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' \
        || fehlend+=("$paket")
done
if [ ${#fehlend[@]} -gt 0 ]; then
    als_root "installing ${fehlend[*]}" "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ${fehlend[*]}"
fi

# The tests show the success rate under German, English and Arabic locales: they are added to
# the system's list (/etc/locale.gen) and generated.
if [ "$art" = test ] || [ "$art" = windows ] || [ "$art" = web ]; then
    neu=()
    for loc in de_DE en_US ar_EG; do
        locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$" || neu+=("$loc")
    done
    if [ ${#neu[@]} -gt 0 ]; then
        ausdruck=$(printf 's/^# *\\(%s\\.UTF-8 UTF-8\\)/\\1/;' "${neu[@]}")
        als_root "generating the locales ${neu[*]/%/.UTF-8}" "sed -i '$ausdruck' /etc/locale.gen && locale-gen"
    fi
fi

# The cross builds fetch Qt's source package: its archive needs a deb-src entry, made from the
# system's own entries for Debian's archive (same mirrors, same signing keys).
if { [ "$art" = windows ] || [ "$art" = web ]; } && ! apt-get source --print-uris -qq qt6-base >/dev/null 2>&1; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        quellen="sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/debian-quellen.sources"
    else
        quellen="sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/debian-quellen.list"
    fi
    als_root "adding Debian's source packages to apt" "$quellen && apt-get update -q"
fi
