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
exec "$bin/$program"
