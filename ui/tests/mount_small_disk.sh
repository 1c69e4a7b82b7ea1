#!/bin/sh
# Mounts a 512 KB tmpfs at $1 for the full-disk test. Where mounting is
# refused (a run without the right to mount), it writes why to $2, which the
# test reports as the reason it was skipped, and still succeeds: the test, not
# this step, is what did not run.
disk=$1 refusal=$2
mkdir -p "$disk" && rm -f "$refusal" || exit 1
mountpoint -q "$disk" && exit 0
if ! why=$(mount -t tmpfs -o size=512k vxsmalldisk "$disk" 2>&1); then
    echo "mounting a tmpfs was refused ($(echo "$why" | head -n 1))" > "$refusal"
    cat "$refusal"
fi
exit 0
