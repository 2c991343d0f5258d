#!/usr/bin/env bash
# Builds the fuzz targets and runs each, one process at a time, starting from the seed corpus in
# the repo; any finding fails the run, shows the end of its log and leaves its input in
# build/fuzz/.
#   run.sh [SECONDS] [TARGET...]      each target for SECONDS (default 20, as CI runs it)
#   run.sh --runs COUNT [TARGET...]   each target for COUNT executions
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${1:-}" = --runs ]; then
    limit=-runs=$2
    shift 2
else
    limit=-max_total_time=${1:-20}
    shift $(($# > 0 ? 1 : 0))
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
    targets=(fuzz_parse_number fuzz_command_line fuzz_read_lines fuzz_batchgen fuzz_stamp_list
        fuzz_stamp_sort)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$target"
    log=build/fuzz/$target.log
    echo "== $target, ${limit#-}"
    # The new units go to the build's corpus; the repo's seeds are only read.
    if ! (cd build/fuzz && ./bin/$target "$limit" -print_final_stats=1 "corpus/$target" \
        "../../tests/fuzz/corpus/$target" >"$target.log" 2>&1); then
        tail -n 60 "$log"
        exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss)' "$log"
done
