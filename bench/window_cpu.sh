#!/bin/sh
# Prints the CPU the game's window costs: the game runs under a virtual display (Xvfb, drawn by
# Mesa's software GL as on a machine without a GPU driver) on a temporary data folder, and for
# each renderer the script reads the process's CPU time over 10 s on the loading screen.
# Usage: bench/window_cpu.sh [game executable] [renderer...]; a renderer is an SDL render driver
# name, "default" lets the game choose, "software-x11" is SDL's software renderer shown through
# X11 directly (SDL otherwise shows its surface through a GL texture on X11).
# Never fails the build: a missing Xvfb or game only prints so.
game=${1:-build/app/ostrelfane}
[ $# -gt 0 ] && shift
renderers=${*:-default opengl opengles2 software software-x11}
settle=${WINDOW_CPU_SETTLE:-3}
span=${WINDOW_CPU_SECONDS:-10}

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "window_cpu: Xvfb is not installed (make deps installs it); skipped"
    exit 0
fi
if [ ! -x "$game" ]; then
    echo "window_cpu: $game is not built; skipped"
    exit 0
fi

display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
work=$(mktemp -d)
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT INT TERM
sleep 1

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/PID/stat, counted after
# the command name, which may hold spaces).
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

for renderer in $renderers; do
    rm -rf "$work/data"
    mkdir -p "$work/data"
    case $renderer in
    default) hints="" ;;
    software-x11) hints="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0" ;;
    *) hints="SDL_RENDER_DRIVER=$renderer" ;;
    esac
    # $hints splits into its NAME=value words on purpose.
    # shellcheck disable=SC2086
    env DISPLAY=":$display" OSTRELFANE_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy $hints \
        "$game" >"$work/game.log" 2>&1 &
    pid=$!
    sleep "$settle"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "window_cpu: $renderer: the game stopped early:"
        tail -n 5 "$work/game.log"
        continue
    fi
    before=$(cpu_ticks "$pid")
    sleep "$span"
    after=$(cpu_ticks "$pid")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    awk -v r="$renderer" -v t=$((after - before)) -v hz="$ticks" -v s="$span" \
        'BEGIN { cpu = t / hz; printf "window_cpu: %-12s %6.2f s CPU in %d s = %5.1f%% of one core\n", r, cpu, s, 100 * cpu / s }'
done
exit 0
