#!/usr/bin/env bash
# The one list of Debian packages the project builds, runs and tests with.
# Quick when everything is there: dpkg is asked first, apt-get only for what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache lld pkg-config make dos2unix
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev libocct-ocaf-dev libocct-visualization-dev libtbb-dev
  libwxgtk3.2-dev fonts-liberation
  libgl-dev libglu1-mesa-dev libglew-dev
  libclhep-dev libtinyxml-dev libsqlite3-dev libxml2-utils libembree-dev libvgdml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils openbox libgl1-mesa-dri mesa-utils xdotool xclip imagemagick ghostscript
  python3 python3-xraylib python3-periodictable
  gnumeric
  clang
  assimp-utils assimp-testmodels
  gmsh python3-gmsh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
