#!/usr/bin/env bash
# The program's main job under Wine: a portable copy of dist/ installs and
# starts its service, VXService.exe, through Wine's service control manager,
# then applies the example profile "Sample - Home" from the command line, as a
# profile shortcut or a script would, with its profile file in a folder whose
# name has spaces. Veltrix.exe hands the plug-ins that run as SYSTEM (hosts,
# registry) to the service and applies the rest itself: the sample plug-in
# (the test suite's scriptable plug-in) reports every call. The folder's name
# holds "release", so the program also serves its debug log, where the
# service's lines ("VSVC: ...") land too. The service is stopped and
# uninstalled at the end, also when something fails. Then the same copy opens
# its main window on the example profiles: a picture of it is saved into the
# build folder and the program is ended with its exit message.
set -euo pipefail
dist="$1"
build="$2"
run="$VX_ROOT/.runtime/run/Veltrix-release"
profiles_dir="$run/My Profiles - sample"
hosts="$WINEPREFIX/drive_c/windows/system32/drivers/etc/hosts"
sample_key='HKLM\Software\Veltrix Sample'

quiet() { "$@" >/dev/null 2>&1 </dev/null; }
# The service's state as the service control manager tells it ("RUNNING", ...);
# empty when no service VXSvc is installed.
service_state() { wine sc query VXSvc 2>/dev/null </dev/null | tr -d '\r' | sed -n 's/^\s*STATE\s*:\s*[0-9]*\s*//p'; }
# Waits (at most 30 s) while the state is one of the given ones.
wait_service_while() {
    local i
    for i in $(seq 1 150); do
        case " $* " in *" $(service_state) "*) sleep 0.2 ;; *) return 0 ;; esac
    done
}
# Stops and uninstalls the service, and waits until it is gone: a service left
# installed would start with the prefix on the next run, tests included.
remove_service() {
    [ -n "$(service_state)" ] || return 0
    wait_service_while START_PENDING STOP_PENDING
    [ "$(service_state)" = RUNNING ] && { wine net stop VXSvc </dev/null 2>&1 | tr -d '\r' || true; }
    wait_service_while STOP_PENDING RUNNING
    quiet wine "$dist/VXService.exe" -uninstall || true
    wait_service_while STOPPED
    [ -z "$(service_state)" ] || echo "vx: the service VXSvc could not be removed" >&2
}

# A service left by an interrupted run goes first.
[ -n "$(service_state)" ] && echo "vx: removing the service VXSvc left by an earlier run"
remove_service
rm -rf "$run"
mkdir -p "$(dirname "$run")"
cp -r "$dist" "$run"
touch "$run/portable"
mkdir -p "$run/plugins" "$profiles_dir"
cp "$build/tests/test_plugin/vx_test_plugin.dll" "$run/plugins/vx_sample.dll"
# The sample plug-in's own texts, English and Russian, beside the program's.
cp -r "$VX_ROOT/tests/test_plugin/sample_lang/." "$run/lang/"
cat > "$run/plugins/vx_sample.answers.xml" <<'XML'
<answers><pid>{5A3B1C00-0000-4000-8000-00000000F00D}</pid><name>Sample plug-in</name>
<backup><![CDATA[<plugin><greeting>as it was</greeting></plugin>]]></backup></answers>
XML
cp "$dist/examples/configs.xml" "$profiles_dir/configs.xml"
utf8() { iconv -f "$(head -c 2 "$1" | od -An -tx1 | grep -q 'ff fe' && echo UTF-16 || echo UTF-8)" -t UTF-8 "$1"; }
# The profiles' own name, hits and last-applied time (two tabs deep).
stamps() { utf8 "$1" | grep -P '^\t\t<(name|hits|applied)>' | sed 's/^\s*//'; }
sample_registry() {
    local values
    if values=$(wine reg query "$sample_key" 2>/dev/null </dev/null); then
        echo "$values" | tr -d '\r' | grep -v '^\s*$'
    else
        echo "(no key $sample_key)"
    fi
}

# What an earlier run applied goes first, so this run shows its changes: the
# sample's hosts entry and its registry key.
if [ -e "$hosts" ] && grep -q 'sample\.veltrix\.test' "$hosts"; then
    grep -v 'sample\.veltrix\.test' "$hosts" > "$hosts.vx-run" || true
    mv "$hosts.vx-run" "$hosts"
fi
quiet wine reg delete "$sample_key" /f || true
trap remove_service EXIT

before_profiles=$(stamps "$profiles_dir/configs.xml")
before_hosts=$(cat "$hosts" 2>/dev/null || true)
before_registry=$(sample_registry)
config=$(winepath -w "$profiles_dir/configs.xml")

echo "vx: VXService.exe -install; net start VXSvc"
wine "$run/VXService.exe" -install </dev/null
wine net start VXSvc </dev/null 2>&1 | tr -d '\r'
echo "vx: plug-ins in $run/plugins: $(cd "$run/plugins" && ls *.dll | tr '\n' ' ')"
echo "vx: Veltrix.exe -apply \"Sample - Home\" -config \"$config\""
status=0
wine "$run/Veltrix.exe" -apply "Sample - Home" -config "$config" || status=$?
echo "vx: Veltrix.exe exited with $status"
echo "vx: net stop VXSvc; VXService.exe -uninstall"
remove_service
trap - EXIT

echo "--- what the sample plug-in was asked (plugins/vx_sample.log)"
cat "$run/plugins/vx_sample.log"
echo "--- what changed in the profile file (hits and last-applied time)"
diff -u <(echo "$before_profiles") <(stamps "$profiles_dir/configs.xml") | tail -n +4 || true
echo "--- what changed in the hosts file"
diff <(echo "$before_hosts") <(cat "$hosts" 2>/dev/null || true) || true
echo "--- what changed in the registry ($sample_key)"
diff <(echo "$before_registry") <(sample_registry) || true
[ -e "$run/backups.xml" ] && echo "vx: unexpected backups.xml" || echo "--- no backups.xml: an apply at start makes no backup"
log=$(find "$WINEPREFIX/drive_c/users" -path '*Vorlask/debug_log.txt' | head -n 1)
if [ -n "$log" ]; then
    echo "--- debug log ($log)"
    cat "$log"
    if grep -q 'VSVC: Request processed\.' "$log" && ! grep -q 'VX: Calling service FAILED\.' "$log"; then
        echo "vx: the service applied the profile's SYSTEM plug-ins (hosts, registry)"
    else
        echo "vx: the service did not apply the profile" >&2
        status=1
    fi
fi

echo "--- the main window on the example profiles (configs.xml beside Veltrix.exe)"
cp "$dist/examples/configs.xml" "$run/configs.xml"
shots="$build/tests/programs"
if wine "$shots/vx_show_main_window.exe" "$(winepath -w "$run/Veltrix.exe")" main_window.png </dev/null | tr -d '\r'; then
    echo "vx: picture of the main window: $shots/main_window.png"
else
    echo "vx: the main window did not show" >&2
    status=1
fi
exit "$status"
