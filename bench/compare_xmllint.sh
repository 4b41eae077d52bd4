#!/usr/bin/env bash
# Times write and read of a 10,000-row description against `xmllint --noout` on the same file.
# Usage: bench/compare_xmllint.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bin/make_large_description" "$work/large.xml" 10000
ls -l "$work/large.xml" | awk '{print "description: " $5 " bytes"}'

# xmllint: mean of 20 runs without the two fastest and the two slowest, in milliseconds.
xmllint_ms=$(python3 - "$work/large.xml" <<'PY'
import subprocess, sys, time
runs = []
for _ in range(20):
    start = time.perf_counter()
    subprocess.run(["xmllint", "--noout", sys.argv[1]], check=True)
    runs.append(time.perf_counter() - start)
runs.sort()
print(f"{1000 * sum(runs[2:-2]) / len(runs[2:-2]):.2f}")
PY
)

"$build/bin/bench_description" --benchmark_format=json --benchmark_repetitions=7 \
  --benchmark_report_aggregates_only=true > "$work/bench.json"

python3 - "$work/bench.json" "$xmllint_ms" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
xmllint = float(sys.argv[2])
print(f"xmllint --noout: {xmllint:.2f} ms")
# Real time includes the save file's flush to disk, whose wait varies with the disk;
# CPU time is the work itself.
for b in data["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    scale = 1 if b["time_unit"] == "ms" else 1e-6
    real, cpu = b["real_time"] * scale, b["cpu_time"] * scale
    print(f"{b['run_name']}: real {real:.2f} ms, ratio {real / xmllint:.2f}; cpu {cpu:.2f} ms, ratio {cpu / xmllint:.2f}")
PY
