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
