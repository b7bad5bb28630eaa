#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev  # lupdate, lrelease and the CMake module that runs them
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core locales
  xvfb xauth xdotool x11-utils imagemagick
  clang-14 libclang-rt-14-dev clang-tidy-14 cppcheck
  lintian appstream desktop-file-utils ccache
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev  # animations written as videos
  ffmpeg  # ffprobe counts a video's frames in the tests
  libxml2-utils shared-mime-info  # the MIME package checked with xmllint and built into a database
  zlib1g-dev  # a PNG's compressed text chunk (zTXt, iTXt) holding the figure is inflated with it
  flam3-utils  # tests only: a fractal-flame renderer draws the flame files both ways, as a peer to compare with
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests read numbers under an Italian locale (comma as decimal separator).
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  as_root sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
