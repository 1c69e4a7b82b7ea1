#!/usr/bin/env bash
# Veltrix.exe on the caller's X display, for clicking through it: a portable
# copy of dist/ in .runtime/gui/Veltrix with the example profiles and the
# sample plug-in behind them. Profiles and settings changed there are kept for
# the next run; everything else is copied afresh. Waits until the program ends.
set -euo pipefail
dist="$1"
build="$2"
run="$VX_ROOT/.runtime/gui/Veltrix"
mkdir -p "$run"
kept=$(mktemp -d)
for file in configs.xml backups.xml settings.xml; do
    [ -e "$run/$file" ] && cp "$run/$file" "$kept/"
done
rm -rf "$run"
cp -r "$dist" "$run"
touch "$run/portable"
mkdir -p "$run/plugins"
cp "$build/tests/test_plugin/vx_test_plugin.dll" "$run/plugins/vx_sample.dll"
# The sample plug-in's own texts, English and Russian, beside the program's.
cp -r "$VX_ROOT/tests/test_plugin/sample_lang/." "$run/lang/"
cat > "$run/plugins/vx_sample.answers.xml" <<'XML'
<answers><pid>{5A3B1C00-0000-4000-8000-00000000F00D}</pid><name>Sample plug-in</name><delay_ms>800</delay_ms>
<backup><![CDATA[<plugin><greeting>as it was</greeting></plugin>]]></backup></answers>
XML
cp "$dist/examples/configs.xml" "$run/configs.xml"
cp "$kept"/* "$run/" 2>/dev/null || true
rm -rf "$kept"
echo "vx: Veltrix.exe in $run on display $DISPLAY; close it (Exit in its tray menu, or Esc) to end"
wine "$run/Veltrix.exe" </dev/null
