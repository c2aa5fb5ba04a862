#!/usr/bin/env bash
# Creates the play folder on first use and puts the sample game "sample.dmg" in it once;
# a sample the user has changed is never replaced.
# Usage: make_sample.sh <build dir> <play dir>, with quorvane_sample built in the build dir.
set -euo pipefail
build="$1"
play="$2"
mkdir -p "$play"
sample="$play/sample.dmg"
[ -e "$sample" ] && exit 0
"$build/quorvane_sample" "$sample.new"
mv "$sample.new" "$sample"
echo "wrote $sample"
