#!/usr/bin/env bash
# Creates the play folder on first use; the sample game comes with the analysis work.
set -euo pipefail
play="$2"
mkdir -p "$play"
