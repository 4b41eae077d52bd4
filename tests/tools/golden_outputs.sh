#!/usr/bin/env bash
# Runs every geolrep command over the description corpus and the sample report and
# compares what it prints and writes with the recorded outputs, byte for byte.
#   golden_outputs.sh BIN_DIR GOLDEN_FILE          compare
#   golden_outputs.sh BIN_DIR GOLDEN_FILE --update record anew
set -uo pipefail
bin=$(cd "$1" && pwd)
golden=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Copies keep the paths in the outputs the same wherever the tree lies.
mkdir -p "$work/corpus"
cp "$source_dir"/tests/data/descriptions/*.xml "$work/corpus/"
cp -r "$source_dir/examples/report" "$work/report"

run() {
  printf '$ geolrep %s\n' "$*"
  (cd "$work" && "$bin/geolrep" "$@" 2>"$work/stderr")
  local status=$?
  cat "$work/stderr"
  printf '[exit %s]\n' "$status"
}

record() {
  for file in "$work"/corpus/*.xml "$work/report/description.xml"; do
    name=${file#"$work"/}
    run validate "$name"
    run statement "$name"
    run statement "$name" --acceptance
    for mode in "" --acceptance; do
      rm -f "$work/out.xml"
      run resave "$name" out.xml $mode
      [ -f "$work/out.xml" ] && { cat "$work/out.xml"; echo; }
    done
  done
  run check corpus report
  run check corpus report --json --acceptance
}

record | sed -e "s|$work|@WORK@|g" -e "s|$bin|@BIN@|g" >"$work/actual"
if [ "${3:-}" = --update ]; then
  cp "$work/actual" "$golden"
  exit 0
fi
if ! diff -u "$golden" "$work/actual" >"$work/diff"; then
  cut -c1-300 "$work/diff" | head -60
  echo "geolrep outputs differ from $golden"
  exit 1
fi
echo "geolrep outputs: $(grep -c '^\$ geolrep' "$golden") commands as recorded"
