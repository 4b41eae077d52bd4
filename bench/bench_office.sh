#!/usr/bin/env bash
# The office benchmark on an X server of its own with a window manager:
# bench/bench_office.sh [BUILD_DIR] [benchmark options...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
shift || true
exec bash "$here/../tests/gui/run_on_x11.sh" "$build/bin/bench_office" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
