#!/usr/bin/env bash
# Runs the fuzz targets of fuzz/ (libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer).
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]   builds the fuzz tree (build-fuzz, clang), then fuzzes
#                                            each target (or the one named) for SECONDS (300)
#   scripts/fuzz.sh --list                   names the targets
#
# A long run keeps what it found interesting in build-fuzz/fuzz-corpus/TARGET and starts from
# there next time, with the committed seeds of fuzz/TARGET/corpus. A crash, a hang or a sanitizer
# report leaves its input in build-fuzz/fuzz-findings/TARGET/ and the run fails: fix the fault,
# add a test that failed before the fix, and put the input into fuzz/TARGET/corpus/ with a name
# that says what it found, so that every run of the tests replays it.
#
# The test command runs each target briefly through ctest with these options:
#   --runs N          a fixed number of inputs, from the seeds in a fresh working corpus
#   --build-dir DIR   the fuzz tree (build-fuzz); with --runs it is used as it is, never built
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz
runs=
list=
while [[ $# -gt 0 && "$1" == --* ]]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --build-dir) build=$2; shift 2 ;;
    --list) list=1; shift ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
target=${1:-all}
seconds=${2:-300}
# Absolute paths: a target may change its current directory.
root=$PWD
[[ "$build" == /* ]] || build="$root/$build"

all_targets() {
  for folder in fuzz/*/; do
    [[ -d "$folder/corpus" ]] && basename "$folder"
  done
}

if [[ -n "$list" ]]; then
  all_targets
  exit 0
fi

if [[ -z "$runs" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  scripts/build.sh "$build" -DVORB_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}"
fi

# One target: its limit ("-runs=N" or "-max_total_time=S") and where its working corpus lives.
fuzz_one() {
  local name=$1 limit=$2 work=$3
  local binary="$build/fuzz/${name}_fuzzer" findings="$build/fuzz-findings/$name/"
  [[ -x "$binary" ]] || { echo "fuzz.sh: no fuzz target $name in $build" >&2; return 1; }
  local seeds="$root/fuzz/$name/corpus"
  [[ -d "$seeds" ]] || { echo "fuzz.sh: fuzz/$name/corpus is missing" >&2; return 1; }
  mkdir -p "$work" "$findings"
  local options=(-artifact_prefix="$findings" -timeout=10 -print_final_stats=1)
  [[ -f "$root/fuzz/$name/dictionary" ]] && options+=(-dict="$root/fuzz/$name/dictionary")
  # A target's own libFuzzer options, one a line (-close_fd_mask=3 for code that prints).
  [[ -f "$root/fuzz/$name/options" ]] && mapfile -t -O ${#options[@]} options <"$root/fuzz/$name/options"
  echo "== $name ($limit)"
  "$binary" "${options[@]}" "$limit" "$work" "$seeds"
}

if [[ "$target" == all ]]; then
  mapfile -t targets < <(all_targets)
else
  targets=("$target")
fi

failed=()
for name in "${targets[@]}"; do
  if [[ -n "$runs" ]]; then
    work="$build/fuzz-brief/$name"
    rm -rf "$work"
    fuzz_one "$name" "-runs=$runs" "$work" || failed+=("$name")
  else
    fuzz_one "$name" "-max_total_time=$seconds" "$build/fuzz-corpus/$name" || failed+=("$name")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Findings (or failures) in: ${failed[*]}; the inputs are in $build/fuzz-findings/" >&2
  exit 1
fi
