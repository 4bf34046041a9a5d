#!/usr/bin/env bash
# Fetches a package from the npm registry, by name and pinned version, once per machine, and
# prints the folder it is unpacked in (its package.json at the top). The package alone: none of
# its dependencies, and none of its install scripts run, so what the tests use of it is its own
# files (a runtime library's built script, the schema files it ships). npm checks the archive
# against the registry's digest. Cached outside the checkout.
#   npm-paket.sh NAME@VERSION
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/aufruf.sh"
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
?*@[0-9]*) paket=$1 ;;
*) echo "usage: npm-paket.sh NAME@VERSION" >&2; exit 2 ;;
esac
[ $# -eq 1 ] || unbekannt "$0" "$2"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/webdesign-quiz/npm
ziel=$cache/${paket//\//_}
if [ ! -f "$ziel/package.json" ]; then
    brauche npm
    arbeit=$(mktemp -d)
    trap 'rm -rf "$arbeit"' EXIT
    (cd "$arbeit" && npm pack --silent "$paket" >/dev/null)
    mkdir -p "$arbeit/entpackt"
    tar -xzf "$arbeit"/*.tgz -C "$arbeit/entpackt"
    mkdir -p "$cache"
    rm -rf "$ziel"
    mv "$arbeit/entpackt/package" "$ziel"
fi
echo "$ziel"
