#!/usr/bin/env bash
# Installs what building and testing PELHOR needs on a Debian machine (run as root); clang and its
# runtime libraries build the fuzz targets (scripts/fuzz.sh); Ghostscript and hp2xx render the plot
# files in the driver tests; libpng writes the screen's picture dumps, Xlib draws its real windows, and
# Xvfb with xdotool run the window tests; Debian's python3 with numpy runs the guide's response-file reader.
set -euo pipefail
pkgs=(cmake g++ make libgtest-dev libgmock-dev liblapack-dev libblas-dev libbenchmark-dev ghostscript clang
      libclang-rt-14-dev hp2xx libpng-dev libx11-dev xvfb xdotool python3 python3-numpy)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
