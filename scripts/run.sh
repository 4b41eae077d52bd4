#!/usr/bin/env bash
# Builds the program when needed, checks the sample report shipped in examples/ and
# opens it in the editor. Without a display (no X11 or Wayland session) only the check runs;
# under Xvfb: xvfb-run -a bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if [ ! -x build/bin/geolrep ] || [ ! -x build/bin/geolrep-editor ]; then
  cmake -S . -B build -G Ninja && cmake --build build
fi
sample=examples/report/description.xml
status=0
build/bin/geolrep statement "$sample" || status=$?
# 1 only means the statement has findings; anything else is a failure.
[ "$status" -le 1 ]
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Нет дисплея: редактор не запущен (xvfb-run -a bash scripts/run.sh запускает его в Xvfb)." >&2
  exit 0
fi
exec build/bin/geolrep-editor "$sample"
