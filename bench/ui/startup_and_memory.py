#!/usr/bin/env python3
"""Measures the built program in a real window on a virtual display:

  * start-up to the first painted board: from starting the process until the
    board's column through the kings shows the picture (median of five runs),
    at the window's own size, with the window kept at the whole screen's
    size (full HD), where the board and pieces are drawn for that size, and
    at the window's own size in a folder with the music, which loads the
    system's soundfont;
  * resident memory while the computer thinks at "中级": both players are the
    computer, so it thinks without a pause; the largest resident set seen over
    the sampling time, and the process's own peak;
  * optionally, the board-drawing benchmark on the X server itself.

    startup_and_memory.py <kestrin executable> [<bench_ui executable>]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "xsession"))
import xsession  # noqa: E402

MUSIC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "resources",
                     "chess.mid")
WINDOW_PLACE = (100, 2)
KING_COLUMN = 231  # board x of the file of both kings
COMPUTER_AGAINST_COMPUTER_AT_LEVEL_3 = b"".join(
    v.to_bytes(4, "little") for v in (1, 1, 0, 1, 3, 1))


def board_painted(display):
    """Whether the column through the kings shows the board: nearly all of it
    lit, where before the window is there the screen is black."""
    x, y = WINDOW_PLACE
    column = display.capture((x + KING_COLUMN, y + 30, 1, 500)).pixels
    return sum(1 for p in column if p != 0) > 0.95 * len(column)


def keep_window_size(folder, width, height):
    """A settings store in the folder that keeps the window at this size."""
    config = os.path.join(folder, "config", "kestrin")
    os.makedirs(config)
    with open(os.path.join(config, "kestrin.ini"), "w") as out:
        out.write(f"[window]\nwidth={width}\nheight={height}\n")
    return os.path.join(folder, "config")


def start_up_time(display, program, screen_size=None, music=False):
    folder = tempfile.mkdtemp(prefix="kestrin_bench_")
    if music:
        shutil.copy(MUSIC, folder)
    config = keep_window_size(folder, *screen_size) if screen_size else os.path.join(folder, "c")
    started = time.monotonic()
    game = subprocess.Popen([program], cwd=folder, env=display.env(XDG_CONFIG_HOME=config),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not board_painted(display):
            if time.monotonic() - started > 30:
                raise RuntimeError("the board was never painted")
            time.sleep(0.002)
        return time.monotonic() - started
    finally:
        game.terminate()
        game.wait()
        shutil.rmtree(folder, ignore_errors=True)


def resident_kib(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def memory_while_thinking(display, program, seconds=15):
    folder = tempfile.mkdtemp(prefix="kestrin_bench_")
    # The music plays as in a real game, where a sound device answers.
    shutil.copy(MUSIC, folder)
    with open(os.path.join(folder, "Chess.set"), "wb") as f:
        f.write(COMPUTER_AGAINST_COMPUTER_AT_LEVEL_3)
    game = subprocess.Popen([program], cwd=folder, env=display.env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if display.find_window("Kestrin", timeout=30) is None:
            raise RuntimeError("the window did not appear")
        samples = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            samples.append(resident_kib(game.pid))
            time.sleep(0.05)
        return max(samples), statistics.median(samples), resident_kib(game.pid, "VmHWM")
    finally:
        game.terminate()
        game.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program = os.path.abspath(sys.argv[1])
    bench = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    missing = xsession.tools_missing()
    if missing:
        sys.exit("not installed: " + " ".join(missing))
    with xsession.Display(1920, 1080) as display:
        for label, size, music in (("default size", None, False),
                                   ("whole screen", (1920 - 100, 1080 - 2), False),
                                   ("default size with the music", None, True)):
            times = [start_up_time(display, program, size, music) for _ in range(5)]
            print("start-up to first painted board, %s: median %.0f ms (runs: %s)" % (
                label, 1000 * statistics.median(times),
                ", ".join("%.0f" % (1000 * t) for t in times)))
        largest, median, peak = memory_while_thinking(display, program)
        print("resident memory, computer thinking at level 3: largest %.1f MB, median %.1f MB, "
              "peak %.1f MB" % (largest / 1024, median / 1024, peak / 1024))
        if bench:
            print("board drawing on the X server (xcb):")
            subprocess.run([bench, "--benchmark_min_time=0.5"], env=display.env(), check=True)


if __name__ == "__main__":
    main()
