#!/usr/bin/env bash
# The link check of a report whose 300 rows link one 300-page document (geolrep check --links)
# against the office's own conversion of that document to PDF in the same private office
# profile, alternating runs side by side; the .odt as generated and the .docx the office makes
# of it: bench/bench_links.sh [BUILD_DIR] [ROUNDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/sidebyside.sh"
build=${1:-$here/../build}
rounds=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# geolrep keeps its office's profile in the cache directory; the conversion uses the same one.
export XDG_CACHE_HOME="$work/cache"
profile="file://$XDG_CACHE_HOME/geolrep/print-office"
mkdir -p "$work/odt" "$work/docx"
python3 "$here/make_contents_document.py" "$work/odt/report.odt"
soffice -env:UserInstallation="$profile" --headless --convert-to docx --outdir "$work/docx" "$work/odt/report.odt" > /dev/null 2>&1
for kind in odt docx; do
  "$build/bin/geolrep" contents "$work/$kind/report.$kind" > "$work/entries-$kind.txt"
  python3 "$here/make_links_description.py" "$work/entries-$kind.txt" "$work/$kind/report.$kind" "$work/$kind/description.xml"
done
echo "rows: $(wc -l < "$work/entries-odt.txt") (odt), $(wc -l < "$work/entries-docx.txt") (docx), each linking the document"

for kind in odt docx; do
  findings=$("$build/bin/geolrep" check --links --json "$work/$kind/description.xml" | python3 -c \
    "import json,sys; print(len([f for f in json.load(sys.stdin)['files'][0]['links'] if f['kind'] != 'unlinked']))")
  echo "report.$kind: $findings findings on the rows"
  alternate "$rounds" '"$build/bin/geolrep" check --links "$work/$kind/description.xml"' \
    'soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work/pdf" "$work/$kind/report.$kind"'
  compare "report.$kind" "geolrep check --links" "soffice --convert-to pdf" 1.5
done
