#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(g++ cmake make pkg-config qt6-base-dev libqt6sql6-sqlite liblitehtml-dev mdbtools-dev
          libsqlite3-dev xvfb xauth fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-wine poppler-utils
          qt6-translations-l10n breeze-icon-theme qt6-svg-dev libqscintilla2-qt6-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
