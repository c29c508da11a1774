#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a user gets: the files in their places,
# a launcher entry and AppStream data the desktop accepts, and a command line that answers
# without a display. Last, the installed program starts as a new user and dresses its folder.
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: install_test.sh BUILD_DIR SOURCE_DIR}
id=io.github.zelvo_bingo.Zelvo

scratch=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
prefix=$scratch/prefix
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" > /dev/null

# The installed tree.
expected=(
    bin/zelvo
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/man/man1/zelvo.1
    share/icons/hicolor/scalable/apps/$id.svg
    share/zelvo/help/howto.html
    share/zelvo/help/howmake.html
    share/zelvo/help/deffile.html
    share/zelvo/help/contact.html
    share/zelvo/help/help.css
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/zelvo" ] || fail "bin/zelvo is not executable"
# Sound and movies: a module the program loads once its stage is on screen; the program itself
# does not need Qt Multimedia to start.
module=$(find "$prefix" -name zelvo-media.so)
[ "$(echo "$module" | wc -w)" -eq 1 ] || fail "not one media module installed: $module"
[[ $module == "$prefix"/lib*/zelvo/zelvo-media.so ]] || fail "media module in an unexpected place: $module"
if readelf -d "$prefix/bin/zelvo" | grep NEEDED | grep -q Multimedia; then
    fail "bin/zelvo links Qt Multimedia itself"
fi
# The demo that dresses a first event folder, whole and unchanged.
(cd "$source/demo" && find . -type f) | while IFS= read -r f; do
    cmp -s "$source/demo/$f" "$prefix/share/zelvo/demo/$f" || fail "demo file not installed as is: $f"
done

# What the desktop reads.
out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$scratch/appstream.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$scratch/appstream.txt")"

# The command line, with no display and a home of its own.
home=$scratch/home
mkdir -p "$home"
zelvo() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$home" \
        "$prefix/bin/zelvo" "$@" > "$scratch/out" 2> "$scratch/err"
}
expect() { # exit status (0 or "fail"), stream, text
    local status=$1 stream=$2 text=$3
    shift 3
    local rc=0
    zelvo "$@" || rc=$?
    if [ "$status" = 0 ] && [ "$rc" -ne 0 ]; then fail "zelvo $* exits $rc: $(cat "$scratch/err")"; fi
    if [ "$status" = fail ] && [ "$rc" -eq 0 ]; then fail "zelvo $* exits 0"; fi
    grep -qF -- "$text" "$scratch/$stream" || fail "zelvo $*: no \"$text\" in: $(cat "$scratch/$stream")"
}
expect 0 out "Usage: zelvo" --help
expect 0 out "--folder <dir>" -h
expect 0 out "Zelvo 1." --version
expect 0 out "Zelvo 1." -v
expect fail err "フォルダ「/nonexistent」が見つかりません" --folder /nonexistent
expect fail err 'The folder "/nonexistent" does not exist.' --folder /nonexistent
expect fail err "is not a folder" --folder "$prefix/bin/zelvo"
expect fail err "Unknown option --nonsense." --nonsense
expect fail err "no display" --folder "$home"
[ "$(wc -l < "$scratch/err")" -eq 1 ] || fail "no display: more than one line: $(cat "$scratch/err")"
[ -z "$(ls -A "$home")" ] || fail "a start that failed made files: $(ls -A "$home")"

# A new user's first start from the installed place: its folder is made and dressed with the
# demo, and nothing is written beside the program.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u DBUS_SESSION_BUS_ADDRESS HOME="$home" \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/zelvo" > "$scratch/out" 2> "$scratch/err" &
pid=$!
user=$home/.local/share/Zelvo
# The folder appears whole (it is dressed aside and renamed into place), then the window opens.
for _ in $(seq 600); do
    [ -d "$user" ] && break
    kill -0 "$pid" 2> /dev/null || fail "zelvo ended at start: $(cat "$scratch/err")"
    sleep 0.1
done
[ -d "$user" ] || fail "no first event folder $user"
(cd "$source/demo" && find . -type f) | while IFS= read -r f; do
    cmp -s "$source/demo/$f" "$user/$f" || fail "first event folder lacks the demo's $f"
done
# The demo's sounds load the media module from where it was installed.
for _ in $(seq 600); do
    grep -q zelvo-media.so "/proc/$pid/maps" 2> /dev/null && break
    sleep 0.1
done
grep -q "$module" "/proc/$pid/maps" || fail "the media module was not loaded: $(cat "$scratch/err")"
kill "$pid"
wait "$pid" 2> /dev/null || true
pid=""

# Without its media module the program says so once and goes on, silent.
mv "$module" "$module.away"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u DBUS_SESSION_BUS_ADDRESS HOME="$home" \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/zelvo" > "$scratch/out" 2> "$scratch/err" &
pid=$!
for _ in $(seq 600); do
    grep -q "sound and movies are off" "$scratch/err" && break
    kill -0 "$pid" 2> /dev/null || fail "zelvo without its media module ended: $(cat "$scratch/err")"
    sleep 0.1
done
[ "$(grep -c "sound and movies are off" "$scratch/err")" -eq 1 ] ||
    fail "without the media module: not one line saying so: $(cat "$scratch/err")"
sleep 0.5
kill -0 "$pid" 2> /dev/null || fail "zelvo without its media module ended: $(cat "$scratch/err")"
kill "$pid"
wait "$pid" 2> /dev/null || true
pid=""
mv "$module.away" "$module"
[ "$(ls -A "$prefix/bin")" = zelvo ] || fail "files written beside the installed program: $(ls -A "$prefix/bin")"
echo "Installed tree, media module, desktop files, command line and first start: all as expected."
