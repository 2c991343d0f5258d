#!/usr/bin/env bash
# Builds a release and measures the programs against find, sed, awk, sort and a 256-byte copy floor,
# on inputs it makes itself (about 100,000 files and some 400 MB in build/bench, removed after).
# BEFORE=COMMIT bash bench/run.sh builds that commit's release beside (build/bench-before) and
# times its stampsort, stampcut and batchgen in turn with these.
set -euo pipefail
cd "$(dirname "$0")/.."
bash cmake/install-missing.sh strace:strace /usr/bin/time:time mawk:mawk
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
work=build/bench
rm -rf "$work"
mkdir -p "$work/inputs"
cc -O2 -o "$work/floor" bench/floor.c
trap 'rm -rf "$work/inputs"' EXIT
before_bin=()
if [ -n "${BEFORE-}" ]; then
    before=build/bench-before
    rm -rf "$before"
    git worktree prune
    git worktree add --detach "$before" "$BEFORE" >/dev/null
    trap 'rm -rf "$work/inputs"; git worktree remove --force "$before"' EXIT
    (cd "$before" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
    before_bin=("$PWD/$before/build/release/bin")
    echo "before: $(git log -1 --format='%h %s' "$BEFORE")"
fi
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(uname -sr)"
python3 bench/bench.py "$PWD/build/release/bin" "$PWD/$work/floor" "$PWD/$work/inputs" "${before_bin[@]}"
