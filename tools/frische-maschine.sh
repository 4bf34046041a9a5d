#!/usr/bin/env bash
# Tries the README's two commands on a brand-new, minimal Debian 12, as a new user would: makes a
# root with debootstrap (from the Debian mirror this machine uses), clones the committed project
# into it, and runs there
#   - the run command as a normal user without sudo: it must say in one line what to install;
#   - the run command as root, with no display: it installs, builds the program and must print
#     its one line about the missing desktop session;
#   - the test command as root (in a second copy of the fresh root): both halves must pass;
#   - the Windows and the browser command as root, each in a copy of its own: they build their
#     Qt from source (nothing is cached there yet) and their tests must pass.
# Prints times, package counts and the ctest summaries. Needs root (debootstrap, chroot, mounts)
# and about an hour.
#   bash tools/frische-maschine.sh [FOLDER]    an empty FOLDER, kept (default: a new one in /var/tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
projekt=$(pwd)
[ "$(id -u)" -eq 0 ] || { echo "frische-maschine: run as root (debootstrap and chroot need it)" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -q --no-install-recommends debootstrap

ordner=${1:-$(mktemp -d /var/tmp/frische-maschine.XXXXXX)}
mkdir -p "$ordner"
[ -z "$(ls -A "$ordner")" ] || { echo "frische-maschine: $ordner is not empty" >&2; exit 1; }
spiegel=$(sed -n 's/^URIs: *\(http[^ ]*debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
[ -n "$spiegel" ] || spiegel=$(awk '$1 == "deb" && $2 ~ /debian$/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
spiegel=${spiegel:-http://deb.debian.org/debian}

eingehaengt=()
aufraeumen() {
    for ((i = ${#eingehaengt[@]} - 1; i >= 0; i--)); do umount -R "${eingehaengt[i]}" 2>/dev/null || true; done
}
trap aufraeumen EXIT

# A copy of the fresh root with what a chroot needs to run programs.
bereitstellen() {
    local wurzel=$1
    cp -a "$ordner/leer" "$wurzel"
    cp /etc/resolv.conf "$wurzel/etc/resolv.conf"
    # debootstrap writes no /etc/hosts; an installed Debian has one that names localhost.
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' > "$wurzel/etc/hosts"
    mount -t proc proc "$wurzel/proc"; eingehaengt+=("$wurzel/proc")
    mount --rbind /sys "$wurzel/sys"; mount --make-rslave "$wurzel/sys"; eingehaengt+=("$wurzel/sys")
    mount --rbind /dev "$wurzel/dev"; mount --make-rslave "$wurzel/dev"; eingehaengt+=("$wurzel/dev")
    mount -t tmpfs tmpfs "$wurzel/tmp"; eingehaengt+=("$wurzel/tmp")
}

# innen ROOT USER COMMAND: runs COMMAND in the root as USER, with a clean login environment and
# no display, no D-Bus session, no terminal.
innen() {
    chroot "$1" /usr/bin/env -i HOME="$(chroot "$1" getent passwd "$2" | cut -d: -f6)" \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 CI="${CI:-}" \
        /usr/sbin/runuser -u "$2" -- bash -c "$3" </dev/null
}

pakete() { chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }

echo "=== debootstrap --variant=minbase bookworm from $spiegel into $ordner/leer"
t0=$SECONDS
debootstrap --variant=minbase bookworm "$ordner/leer" "$spiegel" > "$ordner/debootstrap.log" 2>&1 \
    || { tail -n 20 "$ordner/debootstrap.log"; exit 1; }
echo "fresh root in $((SECONDS - t0)) s, $(pakete "$ordner/leer") packages"

# The run command.
lauf="$ordner/lauf"
bereitstellen "$lauf"
chroot "$lauf" useradd -m schueler
git clone -q "$projekt" "$lauf/home/schueler/quiz"
chroot "$lauf" chown -R schueler: /home/schueler/quiz
echo "=== as a normal user without sudo: bash tools/run.sh"
rc=0; ausgabe=$(innen "$lauf" schueler 'cd ~/quiz && bash tools/run.sh' 2>&1) || rc=$?
echo "$ausgabe"
[ "$rc" -ne 0 ] && [ "$(echo "$ausgabe" | grep -c .)" -eq 1 ] && echo "$ausgabe" | grep -q 'as root, run: apt-get' \
    || { echo "FAIL: expected one line that says what to install as root (exit $rc)"; exit 1; }

git clone -q "$projekt" "$lauf/root/quiz"
echo "=== as root, no display: bash tools/run.sh"
t0=$SECONDS
rc=0; innen "$lauf" root 'cd ~/quiz && bash tools/run.sh' > "$ordner/lauf.log" 2>&1 || rc=$?
echo "run command: exit $rc after $((SECONDS - t0)) s, $(pakete "$lauf") packages; its last line:"
tail -n 1 "$ordner/lauf.log"
[ "$rc" -ne 0 ] && tail -n 1 "$ordner/lauf.log" | grep -q '^webdesign-quiz: keine grafische Anzeige gefunden' \
    || { echo "FAIL: expected the no-display line (log: $ordner/lauf.log)"; exit 1; }

# The test command and the platform commands, each in a root of its own: none may depend on
# what another installed, and the platform commands build their Qt from source there.
for befehl in test windows web; do
    wurzel="$ordner/$befehl"
    bereitstellen "$wurzel"
    git clone -q "$projekt" "$wurzel/root/quiz"
    echo "=== as root: bash tools/$befehl.sh (log: $ordner/$befehl.log)"
    t0=$SECONDS
    rc=0; innen "$wurzel" root "cd ~/quiz && bash tools/$befehl.sh" > "$ordner/$befehl.log" 2>&1 || rc=$?
    echo "$befehl command: exit $rc after $((SECONDS - t0)) s, $(pakete "$wurzel") packages"
    grep -E '^[0-9]+% tests passed|^\s+[0-9]+ - |Errors while' "$ordner/$befehl.log" || true
    [ "$rc" -eq 0 ] || { echo "FAIL: the $befehl command failed"; tail -n 30 "$ordner/$befehl.log"; exit 1; }
done
echo "fresh machine: the README's commands work as it says"
