#!/usr/bin/env bash
# Installs what the quiz needs on Debian 12, and only what is missing. Runs as the user: only
# the package installation (and, for the tests, the locale generation) asks for root, through
# sudo.
#   install-deps.sh        building and running
#   install-deps.sh test   also everything the test suite and the benchmark use
set -euo pipefail

# Building, and running: "Arial" is Liberation Sans; DejaVu is the desktop's default sans font,
# which the buttons and title bars use (without it fontconfig may fall back to a monospace one).
pakete=(cmake g++ make pkgconf qt6-base-dev qt6-svg-dev libfontconfig-dev libxkbcommon-dev
        fonts-liberation2 fonts-dejavu-core)
if [ "${1:-}" = test ]; then
    # A virtual X display and a D-Bus session for the whole program, memcheck, the
    # accessibility bus and its Python client, a Wayland compositor, the desktop's validators
    # for the installed files, Google Benchmark, and the locales the tests format numbers in.
    pakete+=(xvfb python3 python3-xlib dbus-bin dbus-daemon valgrind
             at-spi2-core python3-pyatspi weston qt6-wayland
             desktop-file-utils appstream libbenchmark-dev locales)
fi

# Runs one shell command line as root. Without root or sudo it says what to run, in one line.
als_root() {
    if [ "$(id -u)" -eq 0 ]; then
        sh -c "$1"
    elif command -v sudo >/dev/null; then
        sudo sh -c "$1"
    else
        echo "install-deps: this needs root, and sudo is not installed; as root, run: $1" >&2
        exit 1
    fi
}

fehlend=()
for paket in "${pakete[@]}"; do
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' \
        || fehlend+=("$paket")
done
if [ ${#fehlend[@]} -gt 0 ]; then
    echo "install-deps: installing ${fehlend[*]}"
    als_root "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ${fehlend[*]}"
fi

# The tests show the success rate under German, English and Arabic locales: they are added to
# the system's list (/etc/locale.gen) and generated.
if [ "${1:-}" = test ]; then
    neu=()
    for loc in de_DE en_US ar_EG; do
        locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$" || neu+=("$loc")
    done
    if [ ${#neu[@]} -gt 0 ]; then
        echo "install-deps: generating the locales ${neu[*]/%/.UTF-8}"
        ausdruck=$(printf 's/^# *\\(%s\\.UTF-8 UTF-8\\)/\\1/;' "${neu[@]}")
        als_root "sed -i '$ausdruck' /etc/locale.gen && locale-gen"
    fi
fi
