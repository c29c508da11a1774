#!/usr/bin/env bash
# Installs what Zelvo needs on Debian 12 (only what is missing) and builds it.
#   setup.sh [TARGET...]  builds into build/ with the tests and benchmarks (default: everything)
#   setup.sh --demo       builds only the program, into build-demo/ (Release)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build clang-format
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 libfontconfig-dev
    qt6-wayland qt6-translations-l10n
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
    fonts-noto-cjk xvfb xauth
    openbox xdotool
    desktop-file-utils appstream
    # The sanitizer build and the fuzz targets (tools/sanitize.sh); llvm-14 for llvm-symbolizer.
    clang libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = "--demo" ]; then
    # The program alone: no test or benchmark is configured, so none is compiled; no debug
    # information either, which saves a fifth of the compile time.
    cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZELVO_BENCHMARKS=OFF
    cmake --build build-demo --parallel "$(nproc)" --target zelvo
    exit 0
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_BENCHMARKS=ON
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
