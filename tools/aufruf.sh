# What every command of the project does with its arguments: --help prints its usage, which is
# the comment at its top; an argument it does not know is refused. Sourced by the commands.

# hilfe SCRIPT: prints the script's usage.
hilfe() {
    sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$1"
}

# nur_hilfe SCRIPT ARGS...: for a command that takes no arguments.
nur_hilfe() {
    local skript=$1
    shift
    case ${1:-} in
    '') ;;
    -h | --help) hilfe "$skript"; exit 0 ;;
    *) unbekannt "$skript" "$1" ;;
    esac
}

# unbekannt SCRIPT ARGUMENT: refuses the argument and ends.
unbekannt() {
    echo "$(basename "$1"): unknown argument '$2' (see --help)" >&2
    exit 2
}

# fuer_qt FOLDER QT: a build folder configured against another Qt (a toolkit of an earlier recipe,
# since replaced in the cache) is configured afresh; CMake would keep looking for the old one.
fuer_qt() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -qxF "Qt6Core_DIR:PATH=$2/lib/cmake/Qt6Core" "$1/CMakeCache.txt"; then
        rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
    fi
}

# laufzeitordner: programs on a desktop have a private runtime folder (XDG_RUNTIME_DIR); the
# toolkit warns without one. Where there is none, a temporary one, gone when the command ends.
laufzeitordner() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
        trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    fi
}

# svgbild FOLDER: builds the native tool that renders the emblem and the icons at build time (it
# runs here, whatever the target) in FOLDER; the tool is FOLDER/svgbild.
svgbild() {
    cmake -S assets/svgbild -B "$1" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$1" -j"$(nproc)"
}

# fuer_emscripten QT: Qt's toolchain finds emscripten through the stand-in emsdk folder of the Qt
# installation; a Node.js from elsewhere than Debian needs to be told where Debian keeps
# emscripten's modules.
fuer_emscripten() {
    export EMSDK=$1/emsdk NODE_PATH=/usr/share/nodejs
}

# brauche NAME...: fails, naming them, unless these programs (on the PATH, or absolute paths)
# are there; a NAME "python:MODULE" is a module of the system's Python. Commands check so before
# they build; the tests' scripts check what they start themselves (tests/anzeige.py: brauche).
brauche() {
    local fehlt=() name
    for name in "$@"; do
        case $name in
        python:*) /usr/bin/python3 -c "import ${name#python:}" 2>/dev/null || fehlt+=("the Python module ${name#python:}") ;;
        *) command -v "$name" >/dev/null || fehlt+=("$name") ;;
        esac
    done
    if [ ${#fehlt[@]} -gt 0 ]; then
        echo "FAIL: missing: ${fehlt[*]} (tools/install-deps.sh installs what the commands need)" >&2
        exit 1
    fi
}
