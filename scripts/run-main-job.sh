#!/usr/bin/env bash
# The program's main job under Wine: a portable copy of dist/ applies the
# example profile "Sample - Home" from the command line, as a profile shortcut
# or a script would, with its profile file in a folder whose name has spaces.
# The sample plug-in (the test suite's scriptable plug-in) reports every call;
# the real plug-ins in dist/plugins/ apply their part of the profile as they
# land. The folder's name holds "release", so the program also serves its
# debug log.
set -euo pipefail
dist="$1"
build="$2"
run="$VX_ROOT/.runtime/run/Veltrix-release"
profiles_dir="$run/My Profiles - sample"
hosts="$WINEPREFIX/drive_c/windows/system32/drivers/etc/hosts"

rm -rf "$run"
mkdir -p "$(dirname "$run")"
cp -r "$dist" "$run"
touch "$run/portable"
mkdir -p "$run/plugins" "$profiles_dir"
cp "$build/tests/test_plugin/vx_test_plugin.dll" "$run/plugins/vx_sample.dll"
cat > "$run/plugins/vx_sample.answers.xml" <<'XML'
<answers><pid>{5A3B1C00-0000-4000-8000-00000000F00D}</pid><name>Sample plug-in</name>
<backup><![CDATA[<plugin><greeting>as it was</greeting></plugin>]]></backup></answers>
XML
cp "$dist/examples/configs.xml" "$profiles_dir/configs.xml"
utf8() { iconv -f "$(head -c 2 "$1" | od -An -tx1 | grep -q 'ff fe' && echo UTF-16 || echo UTF-8)" -t UTF-8 "$1"; }
# The profiles' own name, hits and last-applied time (two tabs deep).
stamps() { utf8 "$1" | grep -P '^\t\t<(name|hits|applied)>' | sed 's/^\s*//'; }

before_profiles=$(stamps "$profiles_dir/configs.xml")
before_hosts=$(cat "$hosts" 2>/dev/null || true)
config=$(winepath -w "$profiles_dir/configs.xml")

echo "vx: plug-ins in $run/plugins: $(cd "$run/plugins" && ls *.dll | tr '\n' ' ')"
echo "vx: Veltrix.exe -apply \"Sample - Home\" -config \"$config\""
status=0
wine "$run/Veltrix.exe" -apply "Sample - Home" -config "$config" || status=$?
echo "vx: Veltrix.exe exited with $status"

echo "--- what the sample plug-in was asked (plugins/vx_sample.log)"
cat "$run/plugins/vx_sample.log"
echo "--- what changed in the profile file (hits and last-applied time)"
diff -u <(echo "$before_profiles") <(stamps "$profiles_dir/configs.xml") | tail -n +4 || true
echo "--- what changed in the hosts file"
if [ -e "$run/plugins/vx_hosts.dll" ]; then
    diff <(echo "$before_hosts") <(cat "$hosts" 2>/dev/null || true) || true
else
    echo "(vx_hosts is not installed yet: the profile's hosts entry waits for it)"
fi
[ -e "$run/backups.xml" ] && echo "vx: unexpected backups.xml" || echo "--- no backups.xml: an apply at start makes no backup"
log=$(find "$WINEPREFIX/drive_c/users" -path '*Vorlask/debug_log.txt' | head -n 1)
if [ -n "$log" ]; then
    echo "--- debug log ($log)"
    cat "$log"
fi
exit "$status"
