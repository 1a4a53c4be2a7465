#!/usr/bin/env bash
# Installs what building and testing PELHOR needs on a Debian machine (run as root); clang and its
# runtime libraries build the fuzz targets (scripts/fuzz.sh); Ghostscript and hp2xx render the plot
# files in the driver tests; libpng writes the screen's picture dumps, Xlib draws its real windows, and
# Xvfb with xdotool run the window tests; Debian's python3 with numpy runs the guide's response-file reader.
#
# A fresh machine often runs its own package updates at start: while another process holds the package
# manager's locks, this waits for them (PELHOR_LOCK_WAIT seconds, default 600), saying so every
# half-minute, and when they are still held at the end it stops (status 1) naming the lock and its
# holder. PELHOR_PACKAGE_LOCKS (the lock files, blank-separated) and PELHOR_APT_GET (the command run as
# apt-get) may be set to other values, as the script's own test does.
set -euo pipefail

read -r -a package_locks <<<"${PELHOR_PACKAGE_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock \
/var/lib/apt/lists/lock /var/cache/apt/archives/lock}"

# The process holding a lock on the file $1, as "pid (command)", from the kernel's table of locks
# (/proc/locks: either kind, flock or fcntl); nothing when the file is not locked or does not exist.
lock_holder() {
  local file=$1 dev inode major minor key pid
  [ -e "$file" ] || return 0
  read -r dev inode < <(stat -L -c '%D %i' "$file") || return 0
  dev=$((16#$dev))
  major=$(( ((dev >> 8) & 0xfff) | ((dev >> 32) & ~0xfff) ))
  minor=$(( (dev & 0xff) | ((dev >> 12) & ~0xff) ))
  key=$(printf '%02x:%02x:%d' "$major" "$minor" "$inode")
  # a line: "1: POSIX  ADVISORY  WRITE 1234 fe:00:131 0 EOF" (a waiting lock is marked "->")
  pid=$(awk -v key="$key" '$2 != "->" && $6 == key { print $5; exit }' /proc/locks 2>/dev/null || true)
  [ -n "$pid" ] || return 0
  printf '%s (%s)' "$pid" "$(cat "/proc/$pid/comm" 2>/dev/null || echo 'ended')"
}

# The first held lock of package_locks as "file, held by pid (command)"; nothing when none is held.
held_lock() {
  local file holder
  for file in "${package_locks[@]}"; do
    holder=$(lock_holder "$file")
    if [ -n "$holder" ]; then
      printf '%s, held by process %s' "$file" "$holder"
      return 0
    fi
  done
}

# Waits until no lock of package_locks is held, at most $1 seconds; status 1, with the reason on
# standard error, when one is still held then.
wait_for_package_locks() {
  local limit=$1 start now held said=-1
  start=$SECONDS
  while held=$(held_lock) && [ -n "$held" ]; do
    now=$((SECONDS - start))
    if [ "$now" -ge "$limit" ]; then
      echo "install-deps.sh: stopped: the package manager is still busy after ${limit} s of waiting:" \
           "${held}. Run this again when it has finished, or set PELHOR_LOCK_WAIT to wait longer." >&2
      return 1
    fi
    if [ $((now / 30)) -ne "$said" ]; then
      said=$((now / 30))
      echo "install-deps.sh: waiting for the package manager: ${held} (${now} of ${limit} s)" >&2
    fi
    sleep 1
  done
  return 0
}

# apt-get with $@, after the locks are free; apt-get itself waits for the package manager's lock for
# the time left, and a run that fails while another process took a lock meanwhile is run again.
apt_when_free() {
  local left
  while :; do
    left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=0
    wait_for_package_locks "$left" || return 1
    left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=0
    local status=0
    "${apt_get[@]}" -o DPkg::Lock::Timeout="$left" "$@" || status=$?
    [ "$status" -ne 0 ] || return 0
    if [ -z "$(held_lock)" ] || [ $((deadline - SECONDS)) -le 0 ]; then return "$status"; fi
  done
}

main() {
  local pkgs=(cmake g++ make libgtest-dev libgmock-dev liblapack-dev libblas-dev libbenchmark-dev ghostscript
              clang libclang-rt-14-dev hp2xx libpng-dev libx11-dev xvfb xdotool python3 python3-numpy)
  local missing=() p
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    read -r -a apt_get <<<"${PELHOR_APT_GET:-apt-get}"
    deadline=$((SECONDS + ${PELHOR_LOCK_WAIT:-600}))
    apt_when_free update
    apt_when_free install -y --no-install-recommends "${missing[@]}"
  fi
}

# sourced (by the script's test), it only defines the functions above
if [ "${BASH_SOURCE[0]}" = "$0" ]; then main "$@"; fi
