# Sourced by the Windows build's scripts that call apt (bash): `as_root`
# (from scripts/root.sh), which runs a command as root, and `apt_run`,
# apt-get with waits and retries for a lock held by another process
# (unattended upgrades, another install).

. "$(dirname "${BASH_SOURCE[0]}")/../root.sh"
if ! can_be_root; then
    echo "error: need root or sudo to use apt" >&2
    exit 1
fi

apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

wait_for_apt() {
    local waited=0
    while command -v fuser >/dev/null 2>&1 && as_root fuser "${apt_locks[@]}" >/dev/null 2>&1; do
        if [ "$waited" -ge 600 ]; then
            echo "error: apt is still locked after ${waited}s" >&2
            return 1
        fi
        [ "$waited" -eq 0 ] && echo "waiting for the apt lock..." >&2
        sleep 5
        waited=$((waited + 5))
    done
}

apt_run() {
    local try
    for try in 1 2 3 4 5; do
        wait_for_apt
        if as_root apt-get -o DPkg::Lock::Timeout=300 "$@"; then
            return 0
        fi
        echo "apt-get $1 failed (try $try), retrying in 10s..." >&2
        sleep 10
    done
    return 1
}
