#!/usr/bin/env bash
# Compares two builds of vorl_bench, before and after a change: runs them alternately
# (A, B, A, B, ...) pinned to the same two CPUs, so that the machine's drift and load touch
# both alike, and prints the range and middle of each summary measure for either build,
# with when and at what load the runs took place.
#
# Usage: bench/compare_builds.sh [-c CPUS] [-n PAIRS] BENCH_A BENCH_B [BENCHMARK_FLAG...]
#   -c CPUS   the CPUs to pin both to, as taskset takes them (default: the last two on line)
#   -n PAIRS  how many runs of each, at least 3 (default 5)
# Flags after the two programs go to both, for example --benchmark_filter='Window|Logic'.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tools/lib.sh"

usage() {
    echo "usage: $0 [-c CPUS] [-n PAIRS] BENCH_A BENCH_B [BENCHMARK_FLAG...]" >&2
    exit 2
}

online=$(nproc --all)
cpus=$([ "$online" -ge 2 ] && echo "$((online - 2)),$((online - 1))" || echo 0)
pairs=5
while getopts "c:n:" option; do
    case "$option" in
    c) cpus=$OPTARG ;;
    n) pairs=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
if ! [[ "$pairs" =~ ^[0-9]+$ ]] || [ "$pairs" -lt 3 ]; then usage; fi
bench_a=$1 bench_b=$2
shift 2
for program in "$bench_a" "$bench_b"; do
    [ -x "$program" ] || { echo "not a program: $program" >&2; exit 1; }
done

make_work_folder

# One run of $1, labelled $2: its summary's measures, one "label<TAB>operation / reference<TAB>value"
# a line. A summary line is the operation, its time, two spaces, the reference, its time and the
# measure ("1.10x", or "+9.36 us"); names may hold spaces. A row is keyed by both names, since
# one operation may be measured against more than one reference (Save against its floor with
# and without the lock).
run() {
    taskset -c "$cpus" "$1" "${@:3}" 2>/dev/null >"$work/out" || {
        echo "$1 failed:" >&2
        cat "$work/out" >&2
        exit 1
    }
    sed -nE '/^Median wall time per operation/,/^Measured /{
        s/^(.+[^ ]) +[0-9]+\.[0-9]+  ([^ ].*[^ ]) +[0-9]+\.[0-9]+ +([+-]?[0-9]+\.[0-9]+)(x| us).*/'"$2"'\t\1 \/ \2\t\3/p
    }' "$work/out" >>"$work/measures"
}

started=$(date +%s)
start_load=$(cut -d' ' -f1 /proc/loadavg)
for _ in $(seq "$pairs"); do
    run "$bench_a" A "$@"
    run "$bench_b" B "$@"
done

echo "A: $bench_a"
echo "B: $bench_b"
model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "$pairs runs of each, alternately, on CPUs $cpus of ${model:+$model, }$online CPUs"
echo "Started $(date -u -d "@$started" '+%Y-%m-%d %H:%M UTC') at a load average (1 minute) of $start_load," \
    "ended at $(cut -d' ' -f1 /proc/loadavg)"
printf "\n%-58s %-26s %-26s\n" "operation / reference: ratio, or +us" "A: min  median  max" "B: min  median  max"
awk -F'\t' '
    { key = $2; values[$1, key] = values[$1, key] " " $3; if (!(key in seen)) { seen[key] = 1; order[++n] = key } }
    function summary(list,    v, count, i, j, t, middle) {
        count = split(list, v, " ")
        if (count == 0) return "-"
        for (i = 2; i <= count; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        middle = count % 2 ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
        return sprintf("%7.2f %7.2f %7.2f", v[1], middle, v[count])
    }
    END { for (i = 1; i <= n; i++) printf "%-58s %-26s %-26s\n", order[i], summary(values["A", order[i]]), summary(values["B", order[i]]) }
' "$work/measures"
