#!/usr/bin/env bash
# Builds the program when needed and checks the sample report shipped in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -x build/bin/geolrep ] || { cmake -S . -B build -G Ninja && cmake --build build; }
status=0
build/bin/geolrep statement examples/report/description.xml || status=$?
# 1 only means the statement has findings; anything else is a failure.
[ "$status" -le 1 ]
