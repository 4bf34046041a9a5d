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
