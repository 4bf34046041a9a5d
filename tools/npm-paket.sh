#!/usr/bin/env bash
# Fetches a package from the npm registry, by name and pinned version, once per machine, and
# prints the folder it is unpacked in (its package.json at the top). The package alone: none of
# its dependencies, and none of its install scripts run, so what the tests use of it is its own
# files (a runtime library's built script, the schema files it ships). npm checks the archive
# against the registry's digest. Cached outside the checkout.
#   npm-paket.sh NAME@VERSION
# With --befehl, a command-line tool: the package with the dependencies it names (their install
# scripts not run either), and the path of its command COMMAND printed instead.
#   npm-paket.sh --befehl COMMAND NAME@VERSION
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/aufruf.sh"
befehl=
if [ "${1:-}" = --befehl ] && [ $# -ge 2 ]; then
    befehl=$2
    shift 2
fi
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
?*@[0-9]*) paket=$1 ;;
*) echo "usage: npm-paket.sh [--befehl COMMAND] NAME@VERSION" >&2; exit 2 ;;
esac
[ $# -eq 1 ] || unbekannt "$0" "$2"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/webdesign-quiz/npm
ziel=$cache/${paket//\//_}
mkdir -p "$cache"
if [ -n "$befehl" ]; then
    ziel=$cache/mit-abhaengigkeiten/${paket//\//_}
    mkdir -p "$cache/mit-abhaengigkeiten"
    if [ ! -x "$ziel/node_modules/.bin/$befehl" ]; then
        brauche npm
        # Beside its place, so that it moves there whole.
        arbeit=$(mktemp -d "$cache/.werkzeug.XXXXXX")
        trap 'rm -rf "$arbeit"' EXIT
        (cd "$arbeit" && npm install --silent --no-audit --no-fund --ignore-scripts --prefix . "$paket" >/dev/null)
        [ -x "$arbeit/node_modules/.bin/$befehl" ] || { echo "npm-paket.sh: $paket has no command $befehl" >&2; exit 1; }
        rm -rf "$ziel"
        mv "$arbeit" "$ziel"
        trap - EXIT
    fi
    echo "$ziel/node_modules/.bin/$befehl"
    exit 0
fi
if [ ! -f "$ziel/package.json" ]; then
    brauche npm
    arbeit=$(mktemp -d)
    trap 'rm -rf "$arbeit"' EXIT
    (cd "$arbeit" && npm pack --silent "$paket" >/dev/null)
    mkdir -p "$arbeit/entpackt"
    tar -xzf "$arbeit"/*.tgz -C "$arbeit/entpackt"
    rm -rf "$ziel"
    mv "$arbeit/entpackt/package" "$ziel"
fi
echo "$ziel"
