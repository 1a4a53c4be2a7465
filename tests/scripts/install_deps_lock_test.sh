#!/usr/bin/env bash
# scripts/install-deps.sh while another process holds the package manager's lock: it waits, then goes
# on once the lock is let go; held longer than it waits, it stops with a message naming the lock and
# its holder. Lock files of a scratch folder of its own stand for the package manager's (the real ones
# are never touched), held by flock(1) and by an fcntl lock as dpkg takes it; a stand-in for apt-get
# records what it was asked. Nothing is installed.
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d)
holders=()
finish() {
  local pid
  for pid in "${holders[@]}"; do
    pkill -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

frontend=$scratch/lock-frontend lists=$scratch/lists-lock
touch "$frontend" "$lists"
export PELHOR_PACKAGE_LOCKS="$frontend $lists"
# shellcheck source=/dev/null
source "$source_dir/scripts/install-deps.sh"
set +e

# Holds the lock on $1 for $2 seconds in the background, by flock(1) or (kind "fcntl") by an fcntl lock
# as dpkg holds its own; returns once the lock is taken. flock(1) keeps the lock to itself (-o), so
# that ending it lets the lock go.
hold() {
  local file=$1 seconds=$2 kind=${3:-flock} ready=$scratch/ready.$RANDOM
  if [ "$kind" = fcntl ]; then
    python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "w"); fcntl.lockf(f, fcntl.LOCK_EX); open(sys.argv[2], "w").close(); time.sleep(float(sys.argv[3]))' \
      "$file" "$ready" "$seconds" &
  else
    flock -o "$file" sleep "$seconds" &
  fi
  holders+=($!)
  for _ in $(seq 200); do
    if [ "$kind" = fcntl ]; then [ -e "$ready" ] && break; else flock -n "$file" true || break; fi
    sleep 0.05
  done
  [ "$kind" != fcntl ] || [ -e "$ready" ] || fail "the lock on $file was not taken"
}

# 1. No lock held: no wait at all.
start=$SECONDS
wait_for_package_locks 5 2>"$scratch/err0" || fail "free locks: status $?"
[ ! -s "$scratch/err0" ] || fail "free locks: said $(cat "$scratch/err0")"

# 2. The lists' lock held for 3 s by flock: the wait lasts until it is let go, and says what it waits for.
hold "$lists" 3
start=$SECONDS
wait_for_package_locks 20 2>"$scratch/err1" || fail "held 3 s, waiting 20 s: status $?"
waited=$((SECONDS - start))
{ [ "$waited" -ge 2 ] && [ "$waited" -le 15 ]; } || fail "held 3 s: waited $waited s"
grep -q "waiting for the package manager: $lists, held by process ${holders[-1]} (" "$scratch/err1" ||
  fail "held 3 s: said $(cat "$scratch/err1")"

# 3. The front-end lock held by an fcntl lock (as dpkg and apt hold theirs) longer than the wait: it
#    stops after its 2 s, status 1, naming the lock, its holder and what to do.
hold "$frontend" 30 fcntl
holder=${holders[-1]}
start=$SECONDS
wait_for_package_locks 2 2>"$scratch/err2"
status=$?
waited=$((SECONDS - start))
[ "$status" -eq 1 ] || fail "held 30 s, waiting 2 s: status $status"
{ [ "$waited" -ge 2 ] && [ "$waited" -le 15 ]; } || fail "held 30 s, waiting 2 s: waited $waited s"
grep -q "stopped: the package manager is still busy after 2 s of waiting: $frontend, held by process $holder (python3)" \
  "$scratch/err2" || fail "held 30 s: said $(cat "$scratch/err2")"
grep -q "set PELHOR_LOCK_WAIT to wait longer" "$scratch/err2" || fail "held 30 s: no advice: $(cat "$scratch/err2")"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

# 4. The whole script's apt-get steps, with a stand-in for apt-get: run once the lock is let go, given
#    the time left to wait for dpkg's own lock; stopped, the script ends with status 1 and apt-get is
#    not run.
cat >"$scratch/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$(dirname "$0")/asked"
STUB
chmod +x "$scratch/apt-get"
# shellcheck disable=SC2034  # read by apt_when_free
apt_get=("$scratch/apt-get")
hold "$frontend" 3
# shellcheck disable=SC2034
deadline=$((SECONDS + 20))
start=$SECONDS
apt_when_free install -y something 2>/dev/null || fail "apt step after a 3 s lock: status $?"
[ $((SECONDS - start)) -ge 2 ] || fail "apt step ran before the lock was let go"
grep -Eq '^-o DPkg::Lock::Timeout=(1[0-9]|20) install -y something$' "$scratch/asked" ||
  fail "apt step asked: $(cat "$scratch/asked" 2>/dev/null)"
rm -f "$scratch/asked"
hold "$lists" 30
PELHOR_LOCK_WAIT=1 PELHOR_APT_GET="$scratch/apt-get" bash -c '
  source "$1/scripts/install-deps.sh"
  read -r -a apt_get <<<"$PELHOR_APT_GET"; deadline=$((SECONDS + PELHOR_LOCK_WAIT))
  apt_when_free update' run "$source_dir" 2>"$scratch/err3"
status=$?
[ "$status" -eq 1 ] || fail "apt step under a held lock: status $status"
[ ! -e "$scratch/asked" ] || fail "apt-get was run under a held lock"
grep -q "stopped: the package manager is still busy after 1 s of waiting: $lists" "$scratch/err3" ||
  fail "apt step under a held lock said $(cat "$scratch/err3")"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "install-deps.sh lock waits: all passed"
