#!/usr/bin/env bash
# The game survives a killed program: the real program draws automatically at the shortest
# pause on a virtual screen and is killed with SIGKILL at a random moment; at each restart the
# resume question is answered "はい" and the restored game must hold every draw whose journal
# line had been reported durable, in order, no number twice and none invented.
#   kill-test.sh [KILLS] [BUILD_DIR]     (default 30 kills, build/)
# Prints one summary line; exits non-zero at the first fault. Needs Xvfb, openbox and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-30}"
build="$(cd "${2:-build}" && pwd)"
program="$build/bin/zelvo"
[ -x "$program" ] || { echo "kill-test: no program at $program" >&2; exit 2; }
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "kill-test: $tool is missing (tools/setup.sh)" >&2; exit 2; }
done

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
zelvo_pid=""
cleanup() {
    [ -n "$zelvo_pid" ] && kill -9 "$zelvo_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ -z "${KEEP_KILL_TEST:-}" ]; then rm -rf "$work"; else echo "kill-test: kept $work"; fi
}
trap cleanup EXIT

# A screen of our own: Xvfb picks a free display number and tells it.
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    display="$(head -n1 "$work/displayfd" 2>/dev/null || true)"
    [ -n "$display" ] && break
    sleep 0.05
done
[ -n "$display" ] || { echo "kill-test: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$display"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5

# The demo's event folder: range 1 to 9999 (no end in sight), spin of 10 steps, shortest
# pause, sound off, windowed.
event="$work/event"
cp -r demo "$event"
LC_ALL=C sed -i -e '1s/^[0-9]*/1/' -e '2s/^[0-9]*/9999/' -e '10s/^[0-9]*/10/' -e '11s/^[0-9]*/0/' \
    -e '19s/^[0-9]*/0/' -e '20s/^[0-9]*/1/' "$event/def.txt"

export ZELVO_TRACE_DRAWS=1 QT_LOGGING_RULES='qt.multimedia*=false'
unset QT_QPA_PLATFORM

# Waits for a trace line matching a pattern; prints it.
await() {
    local log="$1" pattern="$2" line
    for _ in $(seq 300); do
        line="$(grep -s -m1 -E "$pattern" "$log" || true)"
        if [ -n "$line" ]; then echo "$line"; return 0; fi
        kill -0 "$zelvo_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "kill-test: no \"$pattern\" in $log" >&2
    tail -n 20 "$log" >&2
    return 1
}

known=()          # the game as it stands: every draw seen completing, in order
must=0            # how many of them were durable when the program was killed
lost_in_flight=0  # draws shown but not yet durable at the kill, and not restored
draws_total=0
started="$(date +%s.%N)"
for round in $(seq 0 "$kills"); do
    log="$work/run-$round.log"
    "$program" --folder "$event" 2>"$log" >/dev/null &
    zelvo_pid=$!

    first="$(await "$log" '^(question|ready) ')"
    if [ "${first%% *}" = ready ] && [ "${#known[@]}" -gt 0 ]; then
        # Nothing offered: only draws that never reached the disk may be missing.
        if [ "$must" -gt 0 ]; then
            echo "kill-test: round $round offered nothing; $must draws were durable" >&2
            exit 1
        fi
        lost_in_flight=$((lost_in_flight + ${#known[@]}))
        known=()
    fi
    if [ "${first%% *}" = question ]; then
        # The question box has the keyboard; "はい" is its default button.
        sleep 0.2
        xdotool key --clearmodifiers Return
        resumed="$(await "$log" '^resumed ')"
        read -r _ count list <<<"$resumed"
        IFS=, read -r -a got <<<"$list"
        if [ "$count" -lt "$must" ] || [ "$count" -gt "${#known[@]}" ] || [ "$count" -eq 0 ]; then
            echo "kill-test: round $round restored $count draws; $must were durable, ${#known[@]} completed" >&2
            exit 1
        fi
        for ((i = 0; i < count; i++)); do
            if [ "${got[$i]}" != "${known[$i]}" ]; then
                echo "kill-test: round $round draw $((i + 1)) is ${got[$i]}, was ${known[$i]}" >&2
                exit 1
            fi
        done
        dupes="$(printf '%s\n' "${got[@]}" | sort | uniq -d)"
        if [ -n "$dupes" ]; then
            echo "kill-test: round $round: drawn twice: $dupes" >&2
            exit 1
        fi
        lost_in_flight=$((lost_in_flight + ${#known[@]} - count))
        known=("${got[@]}")
        must=$count
    fi
    [ "$round" -eq "$kills" ] && break

    ready="$(await "$log" '^ready autoBox ')"
    read -r _ _ x y <<<"$ready"
    window="$(xdotool search --sync --onlyvisible --pid "$zelvo_pid" --name '^Zelvo$' | head -n1)"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool mousemove --window "$window" "$x" "$y" click 1
    if [ "${#known[@]}" -eq 0 ]; then
        # Before the first draw the toggle only arms; the start press draws.
        xdotool key --clearmodifiers Return
    fi
    # A random moment within the next two draws or so.
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.3 + 3.2 * r / 32767 }')"
    kill -9 "$zelvo_pid"
    wait "$zelvo_pid" 2>/dev/null || true
    zelvo_pid=""

    # What completed on the stage, and what of it had reached the disk.
    declare -A durable=()
    while read -r _ piece; do durable[$piece]=1; done < <(grep -E '^durable [0-9]+$' "$log" || true)
    while read -r _ k _ piece text; do
        known+=("$text")
        draws_total=$((draws_total + 1))
        if [ -n "${durable[$piece]:-}" ]; then must=${#known[@]}; fi
    done < <(grep -E '^drawn ' "$log" || true)
    unset durable
done
elapsed="$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
echo "kill-test: $kills kills, $draws_total draws completed, ${#known[@]} in the game at the end," \
    "$lost_in_flight lost in flight (shown, not yet durable), ${elapsed} s"
