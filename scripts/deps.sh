#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-dev pkg-config
  qt6-base-dev qt6-translations-l10n libxml2-dev libxml2-utils
  libfreeimage-dev libtiff-dev libpoppler-cpp-dev
  libx11-dev libxi-dev libxtst-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool openbox x11-utils python3
  libreoffice-writer libreoffice-calc libreoffice-dev
  weston libreoffice-gtk3 chromium parallel
  desktop-file-utils appstream shared-mime-info libfile-mimeinfo-perl xdg-utils libglib2.0-bin librsvg2-bin file
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
