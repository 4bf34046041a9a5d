#!/usr/bin/env bash
# Installs what the quiz needs on Debian 12, and only what is missing.
#   install-deps.sh        building and running
#   install-deps.sh test   also everything the test suite and the benchmark use
set -euo pipefail

pakete=(cmake g++ make pkgconf qt6-base-dev qt6-svg-dev libfontconfig-dev fonts-liberation2)
if [ "${1:-}" = test ]; then
    pakete+=(locales xvfb xauth x11-utils xdotool imagemagick valgrind hyperfine libbenchmark-dev
             libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file
             dbus at-spi2-core python3-pyatspi python3-gi)
fi

fehlend=()
for paket in "${pakete[@]}"; do
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' \
        || fehlend+=("$paket")
done

als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)

if [ ${#fehlend[@]} -gt 0 ]; then
    echo "Installing: ${fehlend[*]}"
    "${als_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -q "${fehlend[@]}"
fi

# The tests format numbers under German, English and Arabic locales.
if [ "${1:-}" = test ]; then
    neu=0
    for loc in de_DE en_US ar_EG; do
        if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
            "${als_root[@]}" sed -i "s/^# *\(${loc}\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
            neu=1
        fi
    done
    [ "$neu" -eq 0 ] || "${als_root[@]}" locale-gen
fi
