#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the README's two commands on a fresh Debian 12 machine, whatever this machine has
# installed: builds a minimal bookworm root (git and ca-certificates only) in a temporary
# folder from the mirror that this machine's apt sources name, clones the committed
# checkout into it (what is not committed is not seen), and runs there, as root:
#   1. scripts/dev test  -- must install what it needs, build and pass;
#   2. scripts/dev run   -- must build and start the program to its main menu on a virtual
#      display inside the root; the program is then ended with the menu's End button.
# The virtual display (xvfb, xauth, xdotool) is installed into the root only after step 1
# has proved the install step, so that it cannot hide a missing package.
# Everything happens under the temporary folder, which is removed at the end, also on a
# failure or Ctrl-C: the processes left in the root are killed and its mounts undone first.
# Kept between runs in $LURDO_FRESH_CACHE (default /var/cache/lurdo-fresh-machine, root's
# alone): debootstrap's download of the base (made again when two weeks old) and the
# packages apt fetched (apt checks each against the signed indexes before it uses it).
# Needs root and debootstrap (scripts/install-deps.sh fresh-machine).
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm
cache=${LURDO_FRESH_CACHE:-/var/cache/lurdo-fresh-machine}

refuse() {
  echo "fresh-machine.sh: $*" >&2
  exit 1
}

# Candidate mirrors from the apt sources, best first: "0 URI" for an entry of this suite,
# "1 URI" for another plain suite (one that is no -updates, -security or path).
mirrors_from_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        if ($(i + 1) == suite) print 0, $i
        else if ($(i + 1) !~ /[-\/]/) print 1, $i
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '
      BEGIN { RS = ""; FS = "\n" }
      {
        types = uris = suites = ""; enabled = "yes"
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^[ \t]*#/ || index($i, ":") == 0) continue
          key = tolower(substr($i, 1, index($i, ":") - 1))
          value = substr($i, index($i, ":") + 1)
          gsub(/^[ \t]+|[ \t]+$/, "", value)
          if (key == "types") types = value
          else if (key == "uris") uris = value
          else if (key == "suites") suites = value
          else if (key == "enabled") enabled = tolower(value)
        }
        if (enabled == "no" || (" " types " ") !~ / deb /) next
        split(uris, u, /[ \t]+/)
        n = split(suites, s, /[ \t]+/)
        for (j = 1; j <= n; j++)
          if (s[j] == suite) print 0, u[1]; else if (s[j] !~ /[-\/]/) print 1, u[1]
      }' "$f"
  done
}

[ "$(id -u)" -eq 0 ] || refuse "Needs root (debootstrap, chroot and mounts): run it with sudo."
command -v debootstrap >/dev/null ||
  refuse "Needs debootstrap: install it with scripts/install-deps.sh fresh-machine."
command -v wget >/dev/null || refuse "Needs wget (which debootstrap uses): install debootstrap again."
mirror=$(mirrors_from_sources | sort -n -s | head -n 1 | cut -d' ' -f2-)
mirror=${mirror%/}
[ -n "$mirror" ] ||
  refuse "No Debian mirror named in /etc/apt/sources.list or /etc/apt/sources.list.d/."
wget -q --spider --timeout=20 --tries=2 "$mirror/dists/$suite/Release" ||
  refuse "The mirror $mirror cannot be reached (or has no $suite)."
git -C "$checkout" rev-parse -q --verify HEAD >/dev/null ||
  refuse "$checkout has no commit to clone."

# The cache is trusted only while no one but root can have put anything in it.
mkdir -p -m 700 "$cache"
[ "$(stat -c %u "$cache")" = 0 ] && [ -z "$(find "$cache" -maxdepth 0 -perm /022)" ] ||
  refuse "The cache $cache must belong to root and be writable by root alone."
# Two runs at once would share apt's download folder: the second waits.
exec 9>>"$cache/lock"
if ! flock -n 9; then
  echo "fresh-machine.sh: Waiting for the other run that uses $cache." >&2
  flock 9
fi

work=$(mktemp -d "${TMPDIR:-/var/tmp}/lurdo-fresh-machine.XXXXXX")
root=$work/root

# Every mount under the work folder, deepest first.
mounts_under_work() {
  awk -v work="$work/" 'index($5 "/", work) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

cleanup() {
  local status=$? pid left
  trap - EXIT INT TERM
  # The processes whose root is the new root: the program, its X server, builds.
  for signal in TERM KILL; do
    left=0
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      if [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ]; then
        kill -s "$signal" "$pid" 2>/dev/null && left=1
      fi
    done
    [ "$left" = 0 ] && break
    sleep 2
  done
  for mount_point in $(mounts_under_work); do
    umount "$mount_point" 2>/dev/null || umount -l "$mount_point" || true
  done
  if [ -n "$(mounts_under_work)" ]; then
    echo "fresh-machine.sh: Mounts are left under $work; it is not removed." >&2
    status=1
  else
    # A mount that appeared after all the same stays untouched.
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Each stage's time, and the processor time that it took (what a machine with fewer cores
# waits for, shared out over its cores).
current_stage=
timings=()
# The processor seconds of this script's children so far (`times` itself must run in this
# shell, not in a subshell, to see them).
cpu_of_children() {
  tail -n 1 "$work/times" | awk '{ for (i = 1; i <= 2; i++) { split($i, t, "m"); cpu += t[1] * 60 + t[2] } } END { printf "%d", cpu }'
}
stage() {
  [ -z "$current_stage" ] || finish_stage
  current_stage=$1
  stage_started=$SECONDS
  times >"$work/times"
  stage_cpu=$(cpu_of_children)
  echo "== fresh-machine: $1"
}
finish_stage() {
  times >"$work/times"
  timings+=("$(printf '%6ds %8ds  %s' $((SECONDS - stage_started)) \
    $(($(cpu_of_children) - stage_cpu)) "$current_stage")")
}

# Runs a command inside the root as root, with a plain environment. It runs in the
# background and is waited for, so that a signal to this script is handled at once (the
# cleanup ends what runs in the root), not when the command is done.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" </dev/null &
  wait $!
}

arch=$(dpkg --print-architecture)
base=$cache/base-$suite-$arch-$(echo "$mirror" | md5sum | cut -c1-12).tar.gz
debootstrap_options=(--variant=minbase --include=git,ca-certificates --arch="$arch")
[ -n "$(find "$base" -mtime +13 2>/dev/null)" ] && rm -f "$base"
if [ ! -f "$base" ]; then
  stage "download of the base system ($mirror)"
  debootstrap "${debootstrap_options[@]}" --make-tarball="$work/base.tar.gz" \
    "$suite" "$work/download" "$mirror"
  mv "$work/base.tar.gz" "$base"
  rm -rf --one-file-system "$work/download"
fi

stage "minimal $suite root"
debootstrap "${debootstrap_options[@]}" --unpack-tarball="$base" "$suite" "$root" "$mirror"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mkdir -p "$root/dev/pts"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
# Terminals opened in the root come from its own instance.
rm -f "$root/dev/ptmx"
ln -s pts/ptmx "$root/dev/ptmx"
mkdir -p "$root/dev/shm"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mkdir -p "$cache/archives"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"

stage "clone of the committed checkout ($(git -C "$checkout" rev-parse --short HEAD))"
# Only what is committed goes into the bundle.
git -C "$checkout" bundle create -q "$root/root/lurdo.bundle" HEAD
in_root git -c advice.detachedHead=false clone -q /root/lurdo.bundle /root/lurdo
rm "$root/root/lurdo.bundle"

stage "scripts/dev test (install, build, every test)"
in_root bash -c 'cd /root/lurdo && scripts/dev test'

stage "virtual display for the check (xvfb, xauth, xdotool)"
in_root bash -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  xvfb xauth xdotool >/dev/null'

stage "scripts/dev run (build, start to the main menu, End)"
cat >"$root/root/check-run.sh" <<'EOF'
set -euo pipefail
cd /root/lurdo
scripts/dev run >/root/run.log 2>&1 & app=$!
# The main menu's title ends with the lesson; the splash's and the background's do not.
deadline=$((SECONDS + 600))
until menu=$(xdotool search --onlyvisible --name '7\. lecke$' 2>/dev/null | head -n 1) &&
  [ -n "$menu" ]; do
  if ! kill -0 "$app" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "The program did not reach its main menu:"; cat /root/run.log; exit 1
  fi
  sleep 0.5
done
echo "main menu shown (window $menu)"
sleep 1
xdotool windowfocus --sync "$menu" key alt+e
for _ in $(seq 60); do kill -0 "$app" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$app" 2>/dev/null; then
  echo "The program did not end after End:"; cat /root/run.log; exit 1
fi
status=0; wait "$app" || status=$?
[ "$status" = 0 ] || { echo "The program ended with status $status:"; cat /root/run.log; exit 1; }
echo "ended by End, status 0"
EOF
in_root xvfb-run -a -s "-screen 0 1280x800x24" bash /root/check-run.sh
finish_stage
current_stage=

echo "== fresh-machine: the README's two commands work on a fresh $suite root"
echo "stage times on $(nproc) cores (elapsed, processor time):"
printf '%s\n' "${timings[@]}"
