#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZOBRIK on the bundled sample archives.
# ./run.sh qelsetup starts the setup program instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build
bin=$PWD/build/bin
export PATH="$bin:$PATH"

program=zobrik
[[ "${1:-}" == "qelsetup" ]] && program=qelsetup
if [[ ! -x "$bin/$program" ]]; then
  echo "The build did not make $program: see the build's messages above." >&2
  exit 1
fi
# Both programs keep their own files beside themselves (QELSETUP its VORB.CNF), in build/bin.
if [[ ! -w "$bin" ]]; then
  echo "$program keeps its files beside itself, and $bin cannot be written." >&2
  exit 1
fi
# The programs' folder is also drive Q:, so that their DOS path stays within DOS's 64 characters
# however deep the checkout lies (VORB_DRIVES set beforehand is kept).
export VORB_DRIVES="${VORB_DRIVES:-C=/;Q=$bin}"
if [[ "$program" == "zobrik" ]]; then
  # ZOBRIK works on a fresh copy of the samples, so extracting and deleting never touch the
  # committed archives.
  work=$PWD/build/samples
  rm -rf "$work"
  mkdir -p "$work"
  cp samples/*.ZIP "$work/"
  cd "$work"
fi
exec "$bin/$program"
