#!/usr/bin/env bash
# The program's main job under Wine: a portable copy of dist/ applies a sample
# profile from the command line, as a profile shortcut or a script would.
# The folder's name holds "release", so the program also serves its debug log.
set -euo pipefail
dist="$1"
build="$2"
run="$VX_ROOT/.runtime/run/Veltrix-release"

rm -rf "$run"
mkdir -p "$(dirname "$run")"
cp -r "$dist" "$run"
touch "$run/portable"
mkdir -p "$run/plugins"
# A sample plug-in (the test suite's scriptable plug-in) that reports every call.
cp "$build/tests/test_plugin/vx_test_plugin.dll" "$run/plugins/vx_sample.dll"
cat > "$run/plugins/vx_sample.answers.xml" <<'XML'
<answers><pid>{5A3B1C00-0000-4000-8000-00000000F00D}</pid><name>Sample plug-in</name>
<backup><![CDATA[<plugin><greeting>as it was</greeting></plugin>]]></backup></answers>
XML
cat > "$run/configs.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<profiles>
	<config>
		<name>Sample</name>
		<id>0</id>
		<plugins>
			<plugin>
				<pid>{5A3B1C00-0000-4000-8000-00000000F00D}</pid>
				<enabled>1</enabled>
				<greeting>hello from the Sample profile</greeting>
			</plugin>
		</plugins>
	</config>
</profiles>
XML

echo "vx: Veltrix.exe -apply \"Sample\" in $run"
status=0
wine "$run/Veltrix.exe" -apply "Sample" || status=$?
echo "vx: Veltrix.exe exited with $status"
echo "--- what the sample plug-in was asked (plugins/vx_sample.log)"
cat "$run/plugins/vx_sample.log"
echo "--- the profile after the apply (configs.xml: hits and last-applied time)"
iconv -f UTF-16 -t UTF-8 "$run/configs.xml" | grep -E '<(name|hits|applied)>'
log=$(find "$WINEPREFIX/drive_c/users" -path '*Vorlask/debug_log.txt' | head -n 1)
if [ -n "$log" ]; then
    echo "--- debug log ($log)"
    cat "$log"
fi
exit "$status"
