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
  echo "$program is not built yet: it has not been written." >&2
  exit 1
fi
if [[ "$program" == "zobrik" ]]; then
  cd samples
fi
if [[ "$program" == "qelsetup" ]]; then
  # QELSETUP keeps VORB.CNF beside itself, in build/bin.
  if [[ ! -w "$bin" ]]; then
    echo "qelsetup keeps VORB.CNF beside itself, and $bin cannot be written." >&2
    exit 1
  fi
  # Its folder is also drive Q:, so that its DOS path stays within DOS's 64 characters however
  # deep the checkout lies (VORB_DRIVES set beforehand is kept).
  export VORB_DRIVES="${VORB_DRIVES:-C=/;Q=$bin}"
fi
exec "$bin/$program"
