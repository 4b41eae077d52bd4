#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Every warning is an error (the ci preset, in build/).
cmake --preset ci
cmake --build build
ctest --test-dir build --output-on-failure
# A short run of every fuzz target (clang, ASan, UBSan); the inputs that once failed first.
bash scripts/fuzz.sh "${GEOLREP_FUZZ_SECONDS:-60}"
# The Debian package is built and, on the CI machine, installed and run.
bash scripts/package.sh
