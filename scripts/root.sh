# Sourced (by sh or bash) wherever apt or dpkg must run as root: the one
# place that knows how this machine gets root. `can_be_root` says whether
# it can; `as_root COMMAND...` runs the command directly as root, or
# through sudo otherwise.

can_be_root() {
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}
