#!/usr/bin/env bash
# Reading the headings and captions of a 300-page document (geolrep contents) against the
# office's own conversion of the same document to PDF in the same private office profile,
# alternating runs side by side; the .odt as generated and the .docx the office makes of it:
# bench/bench_contents.sh [BUILD_DIR] [ROUNDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/sidebyside.sh"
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

for kind in odt docx; do
  alternate "$rounds" '"$build/bin/geolrep" contents "$work/report.$kind"' \
    'soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work/pdf" "$work/report.$kind"'
  compare "report.$kind" "geolrep contents" "soffice --convert-to pdf" 1.0
done
