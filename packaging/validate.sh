#!/usr/bin/env bash
# Validates the desktop entry, the AppStream data, the MIME type and the icon:
# validate.sh PACKAGING_DIR
set -euo pipefail
dir=$1
desktop-file-validate "$dir/geolrep-editor.desktop"
appstreamcli validate --no-net "$dir/geolrep-editor.metainfo.xml"
xmllint --noout "$dir/geolrep-description.xml" "$dir/geolrep-editor.svg"
# The MIME type is one shared-mime-info accepts.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$dir/geolrep-description.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" 2>/dev/null
grep -q "application/x-geolrep-description+xml" "$scratch/mime/types"
grep -q "Header" "$scratch/mime/XMLnamespaces"
# By content, a description is one, another XML file is not.
other="$scratch/other.xml"
printf '<?xml version="1.0"?>\n<Report/>\n' > "$other"
sniffed=$(XDG_DATA_HOME="$scratch" XDG_DATA_DIRS=/usr/share mimetype --brief --magic-only "$dir/../examples/report/description.xml")
[ "$sniffed" = "application/x-geolrep-description+xml" ] || { echo "description sniffed as $sniffed" >&2; exit 1; }
sniffed=$(XDG_DATA_HOME="$scratch" XDG_DATA_DIRS=/usr/share mimetype --brief --magic-only "$other")
[ "$sniffed" != "application/x-geolrep-description+xml" ] || { echo "another XML file sniffed as a description" >&2; exit 1; }
echo "packaging files valid"
