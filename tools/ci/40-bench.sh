#!/usr/bin/env bash
# CI: the benchmarks, the start-up measurement and the comparison of builds run once, briefly. Their
# figures are printed for the log only; no time is judged here.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source tools/lib.sh

packages=(libbenchmark-dev libxcb-damage0-dev xvfb xauth)
install_packages "${packages[@]}"

# The default preset builds the benchmarks; this brings build/ up to date.
build_native build
timeout 300 build/bench/vorl_bench --benchmark_min_time=0.001 --benchmark_repetitions=1
timeout 300 bench/startup.sh 10
timeout 300 bench/startup.sh --desktop 10
timeout 300 bench/compare_builds.sh -n 3 build/bench/vorl_bench build/bench/vorl_bench \
    --benchmark_min_time=0.001 --benchmark_repetitions=1
