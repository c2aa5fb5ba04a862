#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error, it holds exactly the files it should and
# declares its libraries, and installed it gives a working quorvane, its man page, its help
# texts and its completion, and purged it leaves nothing behind.
# Usage: check_deb.sh PACKAGE.deb [scratch|system]. scratch (the default) installs with dpkg into
# a scratch root; system installs into this machine with apt (for a throwaway CI machine, as
# root) and also starts the program in tmux at 80 x 24 to see an installed help text.
set -euo pipefail
package=$(realpath "$1")
mode=${2:-scratch}
fail() {
    echo "check_deb: $*" >&2
    exit 1
}

echo "check_deb: lintian"
lintian --fail-on error "$package" 2>&1 | grep -v "running with root privileges is not recommended" || true
lintian --fail-on error "$package" >/dev/null 2>&1 || fail "lintian reports errors"

echo "check_deb: contents"
expected="./usr/bin/quorvane
./usr/share/bash-completion/completions/quorvane
./usr/share/doc/quorvane/changelog.gz
./usr/share/doc/quorvane/copyright
./usr/share/man/man1/quorvane.1.gz
./usr/share/quorvane/analyze.hlp
./usr/share/quorvane/bets.hlp
./usr/share/quorvane/game.hlp
./usr/share/quorvane/utility.hlp
./usr/share/quorvane/wheel.hlp"
files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $NF}' | sort)
[ "$files" = "$expected" ] || fail "the package holds
$files
instead of
$expected"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libncursesw6 libstdc++6; do
    [[ $depends == *"$library "* ]] || fail "Depends ($depends) does not name $library"
done

# The program, man page and completion under root work; purged, nothing of them is left.
check_installed() {
    local root=$1 version
    version=$("$root/usr/bin/quorvane" --version) || fail "quorvane --version failed"
    [[ $version == "quorvane (Quorvane Daily) $(dpkg-deb -f "$package" Version), "* ]] || fail "--version says $version"
    echo "check_deb: $version"
    "$root/usr/bin/quorvane" report --help | grep -q "master-chart" || fail "quorvane report --help"
    local page
    if [ -z "$root" ]; then
        page=$(man -w quorvane) || fail "man quorvane finds no page"
        [ "$page" = /usr/share/man/man1/quorvane.1.gz ] || fail "man quorvane shows $page"
        MANWIDTH=80 man quorvane 2>&1 | grep -q "^SYNOPSIS" || fail "man quorvane shows no SYNOPSIS"
    else
        MANWIDTH=80 man -l "$root/usr/share/man/man1/quorvane.1.gz" 2>&1 | grep -q "^SYNOPSIS" ||
            fail "the man page shows no SYNOPSIS"
    fi
    local offered
    offered=$(bash -c 'source "$1"; COMP_WORDS=(quorvane rep); COMP_CWORD=1; _quorvane; echo "${COMPREPLY[*]}"' x \
        "$root/usr/share/bash-completion/completions/quorvane")
    [ "$offered" = report ] || fail "the completion offers '$offered' for quorvane rep"
}

if [ "$mode" = system ]; then
    echo "check_deb: apt install $package"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$package" >/dev/null
    [ "$(command -v quorvane)" = /usr/bin/quorvane ] || fail "quorvane is $(command -v quorvane) on the PATH"
    check_installed ""
    # The full-screen program in an empty folder finds the installed help texts.
    scratch=$(mktemp -d)
    trap 'tmux -S "$scratch/tmux.sock" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
    mkdir "$scratch/work"
    LC_ALL=C.UTF-8 tmux -S "$scratch/tmux.sock" new-session -d -x 80 -y 24 -c "$scratch/work" \
        "env LANG=C.UTF-8 TERM=tmux-256color quorvane"
    first=$(grep -m1 '[A-Za-z]' /usr/share/quorvane/game.hlp | sed 's/^ *//; s/ *$//' | cut -c1-30)
    shown=""
    for _ in $(seq 100); do
        sleep 0.1
        tmux -S "$scratch/tmux.sock" send-keys h 1
        shown=$(tmux -S "$scratch/tmux.sock" capture-pane -p)
        [[ $shown == *"$first"* ]] && break
    done
    [[ $shown == *"$first"* ]] || fail "HELP, GAMES did not show the installed game.hlp; the screen:
$shown"
    tmux -S "$scratch/tmux.sock" kill-server
    listed=$(dpkg -L quorvane)
    echo "check_deb: apt purge quorvane"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq quorvane >/dev/null
    dpkg -s quorvane >/dev/null 2>&1 && fail "quorvane is still known to dpkg"
    while IFS= read -r path; do
        case $path in /usr/bin/quorvane | *quorvane*) [ -e "$path" ] && fail "$path is left after the purge" ;; esac
    done <<<"$listed"
    [ -e /usr/share/quorvane ] && fail "/usr/share/quorvane is left after the purge"
else
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    echo "check_deb: dpkg install into a scratch root"
    # The scratch root's own database knows no libraries: those are this machine's.
    dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless --log=/dev/null \
        -i "$package" >/dev/null 2>&1 || fail "dpkg could not install into $root"
    check_installed "$root"
    dpkg --root="$root" --force-not-root --force-script-chrootless --log=/dev/null --purge quorvane >/dev/null 2>&1 ||
        fail "dpkg could not purge"
    left=$(cd "$root" && find . -mindepth 1 -not -path ./var -not -path ./var/lib -not -path './var/lib/dpkg*' | sort)
    [ -z "$left" ] || fail "the purge left
$left"
fi
echo "check_deb: $(basename "$package") is good"
