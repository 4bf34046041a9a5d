#!/usr/bin/env bash
# Installs what the quiz needs on Debian 12, and only what is missing. Runs as the user: only
# the package installation (and, for the tests, the locale generation) asks for root, through
# sudo.
#   install-deps.sh        building and running
#   install-deps.sh test   also everything the test suite and the benchmark use
set -euo pipefail

# Building, and running: "Arial" is Liberation Sans; DejaVu is the desktop's default sans font,
# which the buttons and title bars use (without it fontconfig may fall back to a monospace one).
pakete=(cmake g++ make pkgconf qt6-base-dev qt6-svg-dev libxkbcommon-dev
        fonts-liberation2 fonts-dejavu-core)
if [ "${1:-}" = test ]; then
    # A virtual X display and its Python client, a D-Bus session for the whole program,
    # memcheck, the accessibility bus and its Python client, a Wayland compositor, the desktop's
    # validators for the installed files, and the locales the tests format numbers in. dbus-x11
    # stands in for the session bus that the accessibility packages need, which would otherwise
    # come with systemd.
    pakete+=(xvfb python3 python3-xlib dbus-bin dbus-daemon dbus-x11 valgrind
             at-spi2-core python3-pyatspi weston qt6-wayland desktop-file-utils appstream locales)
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
if [ "${1:-}" = test ]; then
    neu=()
    for loc in de_DE en_US ar_EG; do
        locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$" || neu+=("$loc")
    done
    if [ ${#neu[@]} -gt 0 ]; then
        ausdruck=$(printf 's/^# *\\(%s\\.UTF-8 UTF-8\\)/\\1/;' "${neu[@]}")
        als_root "generating the locales ${neu[*]/%/.UTF-8}" "sed -i '$ausdruck' /etc/locale.gen && locale-gen"
    fi
fi
