#!/usr/bin/env bash
# Builds the test machine's initramfs: busybox-static, the given programs
# with their shared libraries (found with ldd) under /kalvix, and an init
# that runs each line of COMMANDS_FILE as a shell command with the serial
# line as its terminal, marks its start and its status on the console,
# and powers the machine off.
# Usage: make-initramfs.sh OUTPUT.cpio.gz COMMANDS_FILE PROGRAM...
set -euo pipefail
output="${1:?usage: make-initramfs.sh OUTPUT COMMANDS_FILE PROGRAM...}"
commands="${2:?missing COMMANDS_FILE}"
shift 2

busybox=""
for candidate in /bin/busybox /usr/bin/busybox "$(command -v busybox || true)"; do
  if [[ -x "$candidate" ]] && [[ "$(ldd "$candidate" 2>&1 || true)" == *"not a dynamic"* ]]; then
    busybox="$candidate"
    break
  fi
done
if [[ -z "$busybox" ]]; then
  echo "make-initramfs: needs a static busybox (Debian package busybox-static)" >&2
  exit 2
fi

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/{bin,dev,proc,sys,run,tmp,kalvix}
cp "$busybox" "$root/bin/busybox"

copy_with_libraries() {
  local program="$1"
  cp "$program" "$root/kalvix/"
  ldd "$program" | awk '
    $2 == "=>" && $3 ~ /^\// { print $3 }
    $1 ~ /^\// { print $1 }' | while read -r library; do
      mkdir -p "$root$(dirname "$library")"
      cp -L "$library" "$root$library"
    done
}
for program in "$@"; do copy_with_libraries "$program"; done
cp "$commands" "$root/kalvix/commands"

cat > "$root/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/kalvix:/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mkdir -p /run/kalvix
cd /run/kalvix
n=0
while IFS= read -r line; do
  [ -z "$line" ] && continue
  n=$((n + 1))
  echo "=== RUN $n: $line"
  sh -c "$line" </dev/ttyS0 >/dev/ttyS0 2>&1
  echo "=== END $n: status $?"
done < /kalvix/commands
echo "=== ALL DONE"
poweroff -f
INIT
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) > "$output"
