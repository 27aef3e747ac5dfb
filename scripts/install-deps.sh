#!/usr/bin/env bash
# Installs, from Debian's packages, whatever of kalvix's build and test
# dependencies is missing. Safe to run again; does nothing when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev libpng-dev libsdl2-dev nlohmann-json3-dev
  libncurses-dev libvterm-dev ncurses-term
  xvfb xauth xdotool x11-apps
  libx86emu-dev
  qemu-system-x86 busybox-static cpio python3
  clang-format clang-tidy
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
