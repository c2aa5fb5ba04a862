#!/usr/bin/env bash
# Builds the Debian package of the program: a build for /usr with the distribution's hardening
# flags, installed into a staging root (make install DESTDIR=), with the program stripped, the
# man page compressed, the documents Debian asks for, and the shared libraries it needs found by
# dpkg-shlibdeps. Usage: make_deb.sh BUILD_DIR OUT_DIR [JOBS]; prints the package's path.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
jobs=${3:-2}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DQUORVANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs" --target quorvane >/dev/null

root="$build/package"
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" >/dev/null
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/quorvane"
gzip -9n "$root/usr/share/man/man1/quorvane.1"

release=$(sed -n 's/^#define QUORVANE_RELEASE "\(.*\)"$/\1/p' "$build/generated/build_version.h")
commit=$(sed -n 's/^#define QUORVANE_COMMIT "\(.*\)"$/\1/p' "$build/generated/build_version.h")
arch=$(dpkg --print-architecture)
maintainer="Quorvane Daily maintainers <maintainers@quorvane.org>"
doc="$root/usr/share/doc/quorvane"
mkdir -p "$doc"
# A date that depends on the commit only, so two builds of one commit give the same package.
when=$(git -C "$source" log -1 --format=%aD 2>/dev/null || date -R -d @0)
cat >"$doc/copyright" <<TEXT
Quorvane Daily

Copyright $(date -d "$when" +%Y) the Quorvane Daily authors.
The program, its help texts, its manual page and its shell completion are
distributed together in this package.
TEXT
{
    echo "quorvane ($release) unstable; urgency=medium"
    echo
    echo "  * Release $release${commit:+, built from commit $commit}."
    echo
    echo " -- $maintainer  $when"
} | gzip -9n >"$doc/changelog.gz"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/quorvane"

# dpkg-shlibdeps wants to stand in a source tree: it gets an empty one of its own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/debian"
touch "$scratch/debian/control"
depends=$(cd "$scratch" && dpkg-shlibdeps -O "$root/usr/bin/quorvane" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make_deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<TEXT
Package: quorvane
Version: $release
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: misc
Priority: optional
Description: keep and analyse the drawings of daily pick-3 and pick-4 lotteries
 Quorvane Daily is a full-screen, keyboard-only program for the terminal. It
 keeps the history of drawings of daily pick-3 and pick-4 lotteries in game
 files, the player's tickets in bet files and wheeling formulas in wheel files.
 Over any range of drawings it produces statistical reports, checks tickets
 against past or simulated drawings and builds tickets from a wheel.
 .
 A small command line beside it imports drawing histories from CSV downloads,
 exports records as CSV and writes the reports and checks for scripts.
TEXT

package="$out/quorvane_${release}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "$package"
