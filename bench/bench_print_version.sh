#!/usr/bin/env bash
# The print version of a 20-file report against LibreOffice's own conversion of the same
# files in one call (which adds no page numbers), alternating runs side by side:
# bench/bench_print_version.sh [BUILD_DIR] [ROUNDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rounds=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_print_report.py" "$here/.." "$work/report"
mapfile -t files < "$work/report/files.txt"
profile="$work/profile"
mkdir -p "$profile/user"
cat > "$profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>7.4</value></prop></item>
</oor:items>
XCU

seconds() { date +%s.%N; }
ours=()
theirs=()
for round in $(seq "$rounds"); do
  rm -rf "$work/report/Версия для печати" "$work/converted"
  start=$(seconds)
  "$build/bin/geolrep" print-version "$work/report/description.xml" > /dev/null
  ours+=("$(echo "$(seconds) - $start" | bc)")
  start=$(seconds)
  (cd "$work/report" && soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf \
     --outdir "$work/converted" "${files[@]}" > /dev/null 2>&1)
  theirs+=("$(echo "$(seconds) - $start" | bc)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
m_ours=$(median "${ours[@]}")
m_theirs=$(median "${theirs[@]}")
echo "print version (geolrep print-version), 20 files: median ${m_ours} s over $rounds runs (${ours[*]})"
echo "soffice --convert-to pdf of the same files:       median ${m_theirs} s (${theirs[*]})"
echo "ratio: $(echo "scale=2; $m_ours / $m_theirs" | bc) (target 1.1 or less)"
pairs=()
for i in "${!ours[@]}"; do pairs+=("$(echo "scale=3; ${ours[$i]} / ${theirs[$i]}" | bc)"); done
echo "pairs: ${pairs[*]}"
