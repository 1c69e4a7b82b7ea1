#!/usr/bin/env bash
# How ./vx ends a run (vx_stop_started): what it started ends, and so does a
# Wine process of its prefix; a process that only carries the prefix in its
# environment, and a Wine process of another prefix, live on. It runs on a
# prefix of its own, so that the server of the run it is part of is untouched.
set -uo pipefail
VX_ROOT=$1
scratch=$(mktemp -d)
pids=()
trap '{ kill -9 "${pids[@]}"; wait; } 2>/dev/null; rm -rf "$scratch"' EXIT

source "$VX_ROOT/scripts/wine-env.sh"
export WINEPREFIX="$scratch/prefix"
mkdir -p "$WINEPREFIX"
# A program named as Wine's loader stands for a Wine helper that outlived its server.
cp "$(command -v sleep)" "$scratch/wine"

sleep 300 &
bystander=$!
sleep 300 &
started=$!
vx_started_pids+=("$started")
"$scratch/wine" 300 &
helper=$!
WINEPREFIX="$scratch/other" "$scratch/wine" 300 &
otherPrefix=$!
pids+=("$bystander" "$started" "$helper" "$otherPrefix")

vx_stop_started

# A process that was ended is reaped here, so that it no longer shows in /proc.
wait "$helper" 2>/dev/null
alive() { [ -d "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
failed=0
expect() {
    local what=$1 pid=$2 want=$3 now=ended
    alive "$pid" && now=alive
    if [ "$now" != "$want" ]; then
        echo "FAIL: $what is $now, expected $want"
        failed=1
    else
        echo "ok: $what is $now"
    fi
}
expect "a process carrying the prefix that the harness did not start" "$bystander" alive
expect "a process the harness started" "$started" ended
expect "a Wine process of the prefix" "$helper" ended
expect "a Wine process of another prefix" "$otherPrefix" alive
exit $failed
