#!/usr/bin/env bash
# Builds the Debian package from build/ and, run as root (as on the CI machine), installs
# it and runs the installed tool: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
(cd build && cpack -G DEB)
package=$(ls build/geolrep_*.deb)
echo "package: $package"
if [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package"
  /usr/bin/geolrep --version
  test -f /usr/share/applications/geolrep-editor.desktop
  for size in 16 22 24 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/geolrep-editor.png
    file "$icon" | grep -q "PNG image data, $size x $size" || { echo "icon $icon missing or not $size px" >&2; exit 1; }
  done
  test -x /usr/bin/geolrep-editor
  /usr/bin/geolrep-editor --version
fi
