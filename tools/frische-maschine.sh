#!/usr/bin/env bash
# Tries the README's two commands on a brand-new, minimal Debian 12 or 13, as a new user would:
# makes a root with debootstrap (from the Debian mirror this machine uses), clones the committed
# project into it, and runs there
#   - the run command as a normal user without sudo: it must say in one line what to install;
#   - the run command as root, with no display: it installs, builds the program and must print
#     its one line about the missing desktop session;
#   - the test command as root (in a second copy of the fresh root): both halves must pass;
#   - the .deb that cpack then makes of that build, installed with apt in a third copy: the
#     program must find every library it needs, and is taken through a whole quiz on a virtual
#     display (picture of its start window: FOLDER/paket-start.png);
#   - on Debian 12, the Windows and the browser command as root, each in a copy of its own: they
#     build their Qt from source (nothing is cached there yet) and their tests must pass; on
#     Debian 13, that both stop at once with their one line that names Debian 12.
# Prints times, package counts and the ctest summaries. Needs root (debootstrap, chroot, mounts);
# takes about an hour on Debian 12, half of it on Debian 13.
#   bash tools/frische-maschine.sh 12|13 [FOLDER]    an empty FOLDER, kept (default: a new one in /var/tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
projekt=$(pwd)
hilfe() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }
case ${1:-} in
12 | bookworm) release=bookworm nummer=12 ;;
13 | trixie) release=trixie nummer=13 ;;
-h | --help) hilfe; exit 0 ;;
*) echo "frische-maschine: which Debian? usage: frische-maschine.sh 12|13 [FOLDER] (--help says more)" >&2; exit 2 ;;
esac
shift
[ $# -le 1 ] && [ "${1:-}" != -* ] || { echo "frische-maschine: usage: frische-maschine.sh 12|13 [FOLDER]" >&2; exit 2; }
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
    # The certificate authorities this machine adds to Debian's (a network that inspects HTTPS
    # has one) are the new machine's too, as its name server is: npm reaches its registry over
    # HTTPS. Debian's ca-certificates takes them in when it is installed there.
    if [ -d /usr/local/share/ca-certificates ]; then
        mkdir -p "$wurzel/usr/local/share/ca-certificates"
        cp -a /usr/local/share/ca-certificates/. "$wurzel/usr/local/share/ca-certificates/"
    fi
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

echo "=== Debian $nummer: debootstrap --variant=minbase $release from $spiegel into $ordner/leer"
t0=$SECONDS
debootstrap --variant=minbase "$release" "$ordner/leer" "$spiegel" > "$ordner/debootstrap.log" 2>&1 \
    || { tail -n 20 "$ordner/debootstrap.log"; exit 1; }
# An installed Debian also takes the point-release and the security updates (debootstrap sets up
# the release alone); Debian's browsers, for one, come as security updates.
rm -f "$ordner/leer/etc/apt/sources.list"
cat > "$ordner/leer/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $spiegel
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $spiegel-security
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
echo "fresh root in $((SECONDS - t0)) s, $(pakete "$ordner/leer") packages; apt's sources: $release and $release-updates from $spiegel, $release-security from $spiegel-security"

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

# befehl NAME: runs tools/NAME.sh as root in a root of its own: none may depend on what another
# installed, and the platform commands build their Qt from source there.
befehl() {
    local wurzel="$ordner/$1" rc=0
    bereitstellen "$wurzel"
    git clone -q "$projekt" "$wurzel/root/quiz"
    echo "=== as root: bash tools/$1.sh (log: $ordner/$1.log)"
    t0=$SECONDS
    innen "$wurzel" root "cd ~/quiz && bash tools/$1.sh" > "$ordner/$1.log" 2>&1 || rc=$?
    echo "$1 command: exit $rc after $((SECONDS - t0)) s, $(pakete "$wurzel") packages"
    grep -E '^[0-9]+% tests passed|^\s+[0-9]+ - |Errors while' "$ordner/$1.log" || true
    [ "$rc" -eq 0 ] || { echo "FAIL: the $1 command failed"; tail -n 30 "$ordner/$1.log"; exit 1; }
}

befehl test

# The .deb, made by cpack from the test command's build as the README says, installed by apt in a
# fresh root: only the package's own dependencies come with it.
echo "=== the .deb: (cd build && cpack), then apt-get install ./PACKAGE in a fresh root"
innen "$ordner/test" root 'cd ~/quiz/build && cpack' > "$ordner/cpack.log" 2>&1 \
    || { echo "FAIL: cpack failed"; tail -n 20 "$ordner/cpack.log"; exit 1; }
deb=$(cd "$ordner/test/root/quiz/build" && ls webdesign-quiz_*.deb)
paket="$ordner/paket"
bereitstellen "$paket"
cp "$ordner/test/root/quiz/build/$deb" "$paket/root/"
echo "$deb: Depends: $(dpkg-deb -f "$paket/root/$deb" Depends)"
t0=$SECONDS
rc=0; innen "$paket" root "cd ~ && apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ./$deb" \
    > "$ordner/paket.log" 2>&1 || rc=$?
echo "apt-get install ./$deb: exit $rc after $((SECONDS - t0)) s, $(pakete "$paket") packages"
[ "$rc" -eq 0 ] || { echo "FAIL: the package did not install"; tail -n 20 "$ordner/paket.log"; exit 1; }
# Every library of the program and of the toolkit's X11 platform plugin is found.
innen "$paket" root 'ldd /usr/bin/webdesign-quiz /usr/lib/*/qt6/plugins/platforms/libqxcb.so' > "$ordner/ldd.log" 2>&1 \
    || { echo "FAIL: ldd failed"; cat "$ordner/ldd.log"; exit 1; }
! grep 'not found' "$ordner/ldd.log" || { echo "FAIL: libraries missing after installing the package"; exit 1; }
echo "the installed program and its X11 plugin find every library"
# Then what the check itself needs (a virtual display and its Python client, a D-Bus session),
# and the installed program once through the quiz.
git clone -q "$projekt" "$paket/root/quiz"
rc=0; innen "$paket" root "DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb python3 python3-xlib dbus-bin dbus-daemon \
    && cd ~/quiz && python3 -m tests.ganzer_lauf /usr/bin/webdesign-quiz --foto /tmp/start.png" >> "$ordner/paket.log" 2>&1 || rc=$?
cp "$paket/tmp/start.png" "$ordner/paket-start.png" 2>/dev/null || true
tail -n 2 "$ordner/paket.log"
[ "$rc" -eq 0 ] || { echo "FAIL: the installed program did not take a whole run (log: $ordner/paket.log)"; exit 1; }
echo "the installed program took a whole run; its start window: $ordner/paket-start.png"

if [ "$release" = bookworm ]; then
    befehl windows
    befehl web
else
    # The platform commands are made for Debian 12's Qt: here they stop before they install
    # anything, with one line that names the release they need.
    for art in windows web; do
        vorher=$(pakete "$lauf")
        t0=$SECONDS
        rc=0; ausgabe=$(innen "$lauf" root "cd ~/quiz && bash tools/$art.sh" 2>&1) || rc=$?
        echo "=== as root: bash tools/$art.sh: exit $rc after $((SECONDS - t0)) s:"
        echo "$ausgabe"
        [ "$rc" -ne 0 ] && [ "$(echo "$ausgabe" | grep -c .)" -eq 1 ] && echo "$ausgabe" | grep -q 'needs Debian 12 (bookworm)' \
            && [ "$(pakete "$lauf")" -eq "$vorher" ] \
            || { echo "FAIL: expected one line that names Debian 12, and nothing installed"; exit 1; }
    done
fi
echo "fresh machine, Debian $nummer: the README's commands work as it says"
