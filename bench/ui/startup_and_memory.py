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
  * resident memory while the analysis panel (游戏 → 分析) thinks on the
    opening position, once with our own engine and once with an external
    engine listed and chosen for the analysis: the window's, and the external
    engine's process's apart from it;
  * optionally, the board-drawing benchmark on the X server itself.

    startup_and_memory.py <kestrin executable> [<bench_ui executable>]

KESTRIN_BENCH_ENGINE names the external engine (default: Debian's
fairy-stockfish); KESTRIN_BENCH_PICTURES names a folder where the window is
saved at the end of each analysis run, to see that the panel showed its lines.
"""

import os
import shutil
import signal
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
# Red is the person and moves first: nothing the computer does pauses the
# analysis, which thinks on the opening position all the time.
PERSON_AGAINST_COMPUTER_AT_LEVEL_3 = b"".join(
    v.to_bytes(4, "little") for v in (0, 1, 0, 1, 3, 1))
DEFAULT_ENGINE = "/usr/games/fairy-stockfish"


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
    # A store of its own, so engines the user listed do not play instead of ours.
    config = os.path.join(folder, "config")
    game = subprocess.Popen([program], cwd=folder, env=display.env(XDG_CONFIG_HOME=config),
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


def list_analysis_engine(config, engine):
    """A settings store that lists the engine and chooses it for the analysis,
    as the engine list and the 分析引擎 menu would have written it."""
    os.makedirs(os.path.join(config, "kestrin"))
    with open(os.path.join(config, "kestrin", "kestrin.ini"), "w", encoding="utf-8") as ini:
        ini.write("[engines]\nids\\count=1\nids\\1=1\n\n[analysis]\nengine=1\n\n"
                  f"[engine]\n1\\label={os.path.basename(engine)}\n1\\program={engine}\n")


def started_engine(pid, engine):
    """The id of the engine's process the program started, or None before it is."""
    wanted = os.path.realpath(engine)
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as listed:
            for child in listed.read().split():
                try:
                    if os.path.realpath(f"/proc/{child}/exe") == wanted:
                        return int(child)
                except OSError:  # it has just ended
                    pass
    return None


def open_analysis(display, window, pid):
    """Opens 游戏 → 分析 from the keyboard and waits for the window to grow by
    the panel."""
    height = display.geometry(window)[3]
    display.choose_menu_item(window, pid, "alt+g", "a")
    deadline = time.monotonic() + 5
    while display.geometry(window)[3] <= height:
        if time.monotonic() > deadline:
            raise RuntimeError("the analysis panel did not open")
        time.sleep(0.05)
    time.sleep(0.2)  # the window settles at its new height


def memory_while_analysing(display, program, engine=None, seconds=15, picture=None):
    """Resident memory of the window, and of the engine's own process when the
    analysis engine is an external one, over the seconds the panel thinks.
    Gives the window's resident set before the panel opened, its largest,
    median and peak, and the engine's largest, median and peak (None for our
    engine, which thinks in the window's process)."""
    folder = tempfile.mkdtemp(prefix="kestrin_bench_")
    shutil.copy(MUSIC, folder)
    with open(os.path.join(folder, "Chess.set"), "wb") as f:
        f.write(PERSON_AGAINST_COMPUTER_AT_LEVEL_3)
    config = os.path.join(folder, "config")
    if engine:
        list_analysis_engine(config, engine)
    game = subprocess.Popen([program], cwd=folder, env=display.env(XDG_CONFIG_HOME=config),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    engine_pid = None
    try:
        window = display.find_window("Kestrin", timeout=30)
        if window is None:
            raise RuntimeError("the window did not appear")
        time.sleep(1.0)  # the first paint and the music settle
        before = resident_kib(game.pid)
        open_analysis(display, window, game.pid)
        window_samples, engine_samples = [], []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            window_samples.append(resident_kib(game.pid))
            if engine and engine_pid is None:
                engine_pid = started_engine(game.pid, engine)
            if engine_pid is not None:
                engine_samples.append(resident_kib(engine_pid))
            time.sleep(0.05)
        if engine and not engine_samples:
            raise RuntimeError("the analysis engine was never started")
        if picture:
            display.xdotool("mousemove", 0, 0)
            x, y, width, height = display.geometry(window)
            display.capture().crop(x, y, width, height).save_png(picture)
        window_figures = (max(window_samples), statistics.median(window_samples),
                          resident_kib(game.pid, "VmHWM"))
        engine_figures = None
        if engine_samples:
            engine_figures = (max(engine_samples), statistics.median(engine_samples),
                              resident_kib(engine_pid, "VmHWM"))
        return before, window_figures, engine_figures
    finally:
        game.terminate()
        game.wait()
        if engine_pid is not None:
            end_process(engine_pid)
        shutil.rmtree(folder, ignore_errors=True)


def end_process(pid):
    """The engine goes when its standard input closes with the window; one
    that lingers is ended, so no run leaves a search behind."""
    deadline = time.monotonic() + 3
    while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
        time.sleep(0.05)
    if os.path.exists(f"/proc/{pid}"):
        os.kill(pid, signal.SIGKILL)


def megabytes(figures):
    return "largest %.1f MB, median %.1f MB, peak %.1f MB" % tuple(f / 1024 for f in figures)


def report_analysis(display, program, label, engine, pictures):
    name = "analysis-" + ("-".join(label.split()) if engine is None else os.path.basename(engine))
    picture = os.path.join(os.path.abspath(pictures), name + ".png") if pictures else None
    before, window, engine_figures = memory_while_analysing(display, program, engine,
                                                            picture=picture)
    print("resident memory, analysis panel with %s: window %s (%.1f MB before it opened)" % (
        label, megabytes(window), before / 1024))
    if engine_figures:
        print("  the engine's own process: %s" % megabytes(engine_figures))
    if picture:
        print("  saved", picture)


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
        engine = os.environ.get("KESTRIN_BENCH_ENGINE", DEFAULT_ENGINE)
        pictures = os.environ.get("KESTRIN_BENCH_PICTURES")
        report_analysis(display, program, "our engine", None, pictures)
        report_analysis(display, program, os.path.basename(engine), engine, pictures)
        if bench:
            print("board drawing on the X server (xcb):")
            subprocess.run([bench, "--benchmark_min_time=0.5"], env=display.env(), check=True)


if __name__ == "__main__":
    main()
