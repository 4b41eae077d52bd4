#!/usr/bin/env bash
# Reading the headings and captions of a 300-page document (geolrep contents) against the
# office's own conversion of the same document to PDF in the same private office profile,
# alternating runs side by side; the .odt as generated and the .docx the office makes of it:
# bench/bench_contents.sh [BUILD_DIR] [ROUNDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rounds=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_contents_document.py" "$work/report.odt"
# geolrep keeps its office's profile in the cache directory; the conversion uses the same one.
export XDG_CACHE_HOME="$work/cache"
"$build/bin/geolrep" contents "$work/report.odt" > "$work/entries.txt"
profile="file://$XDG_CACHE_HOME/geolrep/print-office"
soffice -env:UserInstallation="$profile" --headless --convert-to docx --outdir "$work" "$work/report.odt" > /dev/null 2>&1
pages=$(soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work/pdf" "$work/report.odt" > /dev/null 2>&1;
        python3 -c "import re,sys; print(len(re.findall(rb'/Type\s*/Page[^s]', open(sys.argv[1],'rb').read())))" "$work/pdf/report.pdf")
echo "document: $pages pages, $(grep -c '^sections' "$work/entries.txt") headings, $(grep -vc '^sections' "$work/entries.txt") captions"

seconds() { date +%s.%N; }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
for kind in odt docx; do
  ours=()
  theirs=()
  for round in $(seq "$rounds"); do
    start=$(seconds)
    "$build/bin/geolrep" contents "$work/report.$kind" > /dev/null
    ours+=("$(echo "$(seconds) - $start" | bc)")
    start=$(seconds)
    soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work/pdf" "$work/report.$kind" > /dev/null 2>&1
    theirs+=("$(echo "$(seconds) - $start" | bc)")
  done
  m_ours=$(median "${ours[@]}")
  m_theirs=$(median "${theirs[@]}")
  echo "report.$kind: geolrep contents median ${m_ours} s (${ours[*]}); soffice --convert-to pdf median ${m_theirs} s (${theirs[*]})"
  echo "report.$kind: ratio $(echo "scale=2; $m_ours / $m_theirs" | bc) (target 1.0 or less)"
done
