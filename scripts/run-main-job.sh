#!/usr/bin/env bash
# The program's main job under Wine, from the staged dist/ folder.
set -euo pipefail
dist="$1"
echo "vx: running Veltrix.exe from $dist"
wine "$dist/Veltrix.exe"
echo "vx: Veltrix.exe exited with $?"
