#!/usr/bin/env bash
# Validates the desktop entry, the AppStream data, the MIME type and the icon:
# validate.sh PACKAGING_DIR [BUILD_DIR]; with a build directory, also what its install tree holds.
set -euo pipefail
dir=$1
build=${2:-}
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
# A description is one and another XML file is not, as the desktop's own query tells them
# apart: through File::MimeInfo (no desktop set) and through GIO (GNOME).
other="$scratch/other.xml"
printf '<?xml version="1.0"?>\n<Report/>\n' > "$other"
description="$dir/../examples/report/description.xml"
for desktop in "" GNOME; do
  query() { XDG_DATA_HOME="$scratch" XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP="$desktop" xdg-mime query filetype "$1"; }
  found=$(query "$description")
  [ "$found" = "application/x-geolrep-description+xml" ] || { echo "${desktop:-generic}: description taken for $found" >&2; exit 1; }
  found=$(query "$other")
  [ "$found" = "application/xml" ] || { echo "${desktop:-generic}: another XML file taken for $found" >&2; exit 1; }
done
if [ -n "$build" ]; then
  tree="$scratch/tree"
  cmake --install "$build" --prefix "$tree" >/dev/null
  for file in bin/geolrep bin/geolrep-office bin/geolrep-editor bin/geolrep-imagedecoder bin/GeolRep7.xsd \
              share/applications/geolrep-editor.desktop share/mime/packages/geolrep-description.xml \
              share/metainfo/geolrep-editor.metainfo.xml share/icons/hicolor/scalable/apps/geolrep-editor.svg; do
    [ -e "$tree/$file" ] || { echo "install tree lacks $file" >&2; exit 1; }
  done
  find "$tree" -name libgeolrep-hook.so | grep -q . || { echo "install tree lacks the hook library" >&2; exit 1; }
  for size in 16 22 24 32 48 64 128 256; do
    file "$tree/share/icons/hicolor/${size}x${size}/apps/geolrep-editor.png" | grep -q "PNG image data, $size x $size" \
      || { echo "no $size px icon in the install tree" >&2; exit 1; }
  done
  desktop-file-validate "$tree/share/applications/geolrep-editor.desktop"
fi
echo "packaging files valid"
