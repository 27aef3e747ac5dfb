#!/usr/bin/env bash
# Fetches Debian's current amd64 kernel into a cache directory without
# installing it (apt-get download, dpkg-deb -x) and prints the path of its
# vmlinuz. Modules are not kept: the test machine needs none.
# Usage: fetch-kernel.sh CACHE_DIR
# Exit status 2 when no kernel can be had (no package lists, no network
# and nothing cached).
set -euo pipefail
cache="${1:?usage: fetch-kernel.sh CACHE_DIR}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"

kernel_package() {
  apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}'
}
package="$(kernel_package)"
if [[ -z "$package" ]] && (($(id -u) == 0)) && [[ -z "$(compgen -G "$cache/linux-image-*/boot/vmlinuz-*")" ]]; then
  apt-get update -q >&2 || true  # a fresh machine has no package lists yet
  package="$(kernel_package)"
fi

cached_kernel() {
  local dir="$1"
  compgen -G "$dir/boot/vmlinuz-*" | head -n1
}

if [[ -n "$package" ]]; then
  if [[ -z "$(cached_kernel "$cache/$package")" ]]; then
    work="$(mktemp -d "$cache/download.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    if (cd "$work" && apt-get download -q "$package" >&2 2>"$work/apt.log"); then
      deb="$(compgen -G "$work/*.deb" | head -n1)"
      dpkg-deb -x "$deb" "$work/unpacked"
      mkdir -p "$cache/$package/boot"
      cp "$work"/unpacked/boot/vmlinuz-* "$cache/$package/boot/"
    else
      echo "fetch-kernel: apt-get download $package failed:" >&2
      cat "$work/apt.log" >&2 || true
    fi
  fi
  kernel="$(cached_kernel "$cache/$package")"
  if [[ -n "$kernel" ]]; then
    echo "$kernel"
    exit 0
  fi
fi

# Offline: any kernel fetched before will do.
kernel="$(compgen -G "$cache/linux-image-*/boot/vmlinuz-*" | head -n1 || true)"
if [[ -n "$kernel" ]]; then
  echo "$kernel"
  exit 0
fi
echo "fetch-kernel: no Debian kernel package available (apt-get update run? network?)" >&2
exit 2
