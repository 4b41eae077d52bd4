#!/usr/bin/env bash
# What the adapter and the Russian message add to libxml2's own validation, counted in
# instructions (callgrind), which unlike wall-clock time stays the same from run to run.
# Usage: bench/validation_instructions.sh [BUILD_DIR] [CASE]   CASE: error_at_end (default), valid, ...
set -euo pipefail
build=${1:-build}
case=${2:-error_at_end}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/out" "$build/bin/bench_check" \
  --benchmark_filter="BM_WholeValidator/$case\$" --benchmark_min_time=0.01 >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$work/out" | python3 -c '
import re, sys
wanted = {"SchemaValidator::validate(": "validate", "SchemaValidator::validateRaw(": "raw",
          "xmlSchemaValidateDoc": "libxml2"}
found = {}
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+) \(", line)
    if not m:
        continue
    for key, name in wanted.items():
        if key in line and name not in found:
            found[name] = int(m.group(1).replace(",", ""))
libxml2, raw, whole = found["libxml2"], found["raw"], found["validate"]
print(f"libxml2 validation: {libxml2:,} instructions")
print(f"adapter and message: +{whole - raw:,} ({100 * (whole - raw) / libxml2:.1f}%)")
print(f"everything around libxml2 (schema check, context, adapter, message): +{whole - libxml2:,} ({100 * (whole - libxml2) / libxml2:.1f}%)")
'
