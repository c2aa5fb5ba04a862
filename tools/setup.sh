#!/usr/bin/env bash
# Installs those of the Debian packages given that dpkg does not have installed (known or removed
# is not installed), through apt-get, with sudo when not root. When another install holds the
# package manager's lock it waits for it, saying so, up to SETUP_LOCK_WAIT seconds (600).
set -u

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "no dpkg here: make sure these are installed: $*"
    exit 0
fi
missing=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
limit=${SETUP_LOCK_WAIT:-600}
poll=${SETUP_LOCK_POLL:-2}
deadline=$((SECONDS + limit))
waiting=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# apt-get with the arguments, again and again while the lock is another's, until the deadline.
apt_get() {
    while :; do
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" >"$log" 2>&1
        local status=$?
        if [ $status -ne 0 ] && grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" "$log"; then
            if [ $SECONDS -lt $deadline ]; then
                if [ $waiting -eq 0 ]; then
                    echo "another install holds the package manager's lock: waiting for it (up to $limit s)"
                    waiting=1
                fi
                sleep "$poll"
                continue
            fi
            cat "$log"
            echo "the package manager's lock was still held after $limit s: giving up"
            return $status
        fi
        cat "$log"
        return $status
    done
}

apt_get update -qq && apt_get install -y -qq --no-install-recommends "${missing[@]}"
