# Sourced by ./vx: prepares the project's Wine prefix, a persistent wineserver
# and an X display, and stops exactly the processes it started.

VX_RUNTIME_DIR="$VX_ROOT/.runtime"
export WINEPREFIX="$VX_RUNTIME_DIR/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine sees no font of the machine's own (see wine-fonts.conf): only the fonts
# the prefix holds, so every face resolves the same wherever the tests run.
export FONTCONFIG_FILE="$VX_ROOT/scripts/wine-fonts.conf"
# Wine's own fonts, and DejaVu Sans for the engine tests that compare a page
# with a browser's layout in that font.
VX_PREFIX_FONTS=(/usr/share/wine/fonts/* /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# Raised whenever a prefix made by an older version of vx_start_wine must be
# made again.
VX_PREFIX_VERSION=3

vx_started_pids=()

vx_start_display() {
    # Xvfb picks a free display itself and reports its number.
    local numberFile="$VX_RUNTIME_DIR/display.$$"
    mkdir -p "$VX_RUNTIME_DIR"
    rm -f "$numberFile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    vx_started_pids+=($!)
    local i
    for i in $(seq 1 100); do
        if [ -s "$numberFile" ]; then
            export DISPLAY=":$(tr -d '[:space:]' < "$numberFile")"
            rm -f "$numberFile"
            return 0
        fi
        sleep 0.1
    done
    echo "vx: Xvfb did not start" >&2
    return 1
}

vx_start_wine() {
    mkdir -p "$VX_RUNTIME_DIR"
    local font
    for font in "${VX_PREFIX_FONTS[@]}"; do
        if [ ! -f "$font" ]; then
            echo "vx: $font is missing (run ./vx setup)" >&2
            return 1
        fi
    done
    # An older prefix registered the machine's fonts, which Wine then keeps
    # loading from its registry: such a prefix is made again.
    if [ -f "$WINEPREFIX/system.reg" ] &&
        [ "$(cat "$WINEPREFIX/vx-prefix-version" 2>/dev/null)" != "$VX_PREFIX_VERSION" ]; then
        echo "vx: making the Wine prefix again for this version of the harness"
        rm -rf "$WINEPREFIX"
    fi
    # The fonts sit where Windows keeps its fonts: Tahoma, which Wine gives "MS
    # Shell Dlg" and "MS Shell Dlg 2", Marlett for caption buttons, the bitmap
    # system fonts. Debian's Wine does not find them where the package puts them.
    # They are in place before the prefix boots: the boot measures the menu,
    # caption and message fonts into the window metrics it stores, and without
    # a font it stores nonsense (a menu item some two billion pixels high).
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -u "${VX_PREFIX_FONTS[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "vx: creating the Wine prefix (first run takes a while)"
        wineboot -i >/dev/null 2>&1 </dev/null
        # Let wineboot's own server write the new registry to disk and end.
        timeout 60 wineserver -w >/dev/null 2>&1 </dev/null || true
        vx_check_window_metrics || return 1
        echo "$VX_PREFIX_VERSION" > "$WINEPREFIX/vx-prefix-version"
    fi
    vx_start_server
    if vx_add_missing_settings; then
        # Every Wine process reads these settings as it starts, the desktop
        # process (explorer, which keeps the tray) among them, and that one
        # started before they were written: it starts again with them. Left
        # managed, its tray window made each program that took its tray icon
        # away wait two seconds for a window manager that never answers.
        timeout 10 wineserver -k >/dev/null 2>&1 </dev/null || true
        timeout 10 wineserver -w >/dev/null 2>&1 </dev/null || true
        vx_start_server
    fi
}

# A persistent server that we own by pid; helpers started below attach to
# it with their output sent nowhere, so they never hold a caller's pipes.
vx_start_server() {
    wineserver -f -p >/dev/null 2>&1 </dev/null &
    vx_started_pids+=($!)
    wine cmd /c exit >/dev/null 2>&1 </dev/null
}

# Writes the prefix's settings it lacks; succeeds when it wrote any.
vx_add_missing_settings() {
    local added=1
    # Xvfb runs no window manager: Wine would wait seconds for one each time it
    # hides or destroys a top-level window, so it places the windows itself.
    if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
        added=0
    fi
    # Arial, the sans-serif face every Windows has, is Tahoma here; Wine then
    # also draws any face it lacks in Tahoma.
    if ! grep -q '^"Arial"="Tahoma"' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d Tahoma /f >/dev/null 2>&1 </dev/null
        added=0
    fi
    # A program that crashes is reported and ends; Wine's crash dialog would
    # wait for a click that never comes and hold the test run.
    if ! grep -q '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
        added=0
    fi
    return $added
}

# The sizes the boot stored in the prefix (menu and caption heights, scroll
# bars, borders) are a few pixels each; anything else would draw every window
# of the run wrong, so the prefix is refused with what was found.
vx_check_window_metrics() {
    local wrong
    wrong=$(sed -n '/^\[Control Panel\\\\Desktop\\\\WindowMetrics\]/,/^$/p' "$WINEPREFIX/user.reg" |
        grep -E '^"(Border|Caption|SmCaption|Menu|Scroll)(Width|Height)"=' |
        grep -vE '="([0-9]|[1-9][0-9])"$' || true)
    if [ -n "$wrong" ]; then
        echo "vx: the new Wine prefix stored window metrics out of bounds:" >&2
        echo "$wrong" >&2
        return 1
    fi
}

vx_stop_started() {
    local pid
    # The server ends the processes it serves and saves the registry; a server
    # killed outright would lose every registry change since it started.
    timeout 10 wineserver -k >/dev/null 2>&1 </dev/null || true
    timeout 10 wineserver -w >/dev/null 2>&1 </dev/null || true
    # A process that has already ended, or the status of one just ended, is no
    # failure of the run: ./vx keeps the exit status of its own command.
    for pid in "${vx_started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${vx_started_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    vx_started_pids=()
    # Wine's helpers (winedevice.exe and the like) that our commands started
    # can outlive the server: they are Wine's programs running in this
    # project's prefix. Any other process that only carries the prefix in its
    # environment (a user's shell, an editor) is not ours and is left alone.
    for pid in $(vx_prefix_wine_pids); do
        kill -9 "$pid" 2>/dev/null || true
    done
}

# Wine's own processes (its loader, its server) running under this project's
# Wine prefix.
vx_prefix_wine_pids() {
    local environ pid program
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        program=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
        vx_is_wine_program "${program##*/}" || continue
        if { tr '\0' '\n' < "$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
        fi
    done
}

# Wine runs every Windows program in a process of its loader (wine, wine64,
# or their preloaders); its server is wineserver.
vx_is_wine_program() {
    case "$1" in
        wine | wine64 | wine-preloader | wine64-preloader | wineserver | wineserver32 | wineserver64) return 0 ;;
        *) return 1 ;;
    esac
}
