#!/usr/bin/env python3
"""Takes the picture of the window in a timed game: the store chooses
10 minutes + 5 seconds, a few moves are played with the mouse against the
computer, and the window, both clocks in its panel, is saved as a PNG file.

    screenshot_clocks.py <kestrin executable> <output.png>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from screenshot import BOARD_HEIGHT, MAGENTA, RED_MOVES, centre, wait_for  # noqa: E402


def write_settings(config):
    os.makedirs(os.path.join(config, "kestrin"))
    with open(os.path.join(config, "kestrin", "kestrin.ini"), "w", encoding="utf-8") as ini:
        ini.write("[clock]\nminutes=10\nincrement=5\n")


def main():
    program, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="kestrin_screenshot_")
    config = os.path.join(folder, "config")
    write_settings(config)
    with xsession.Display() as display:
        env = display.env()
        env["XDG_CONFIG_HOME"] = config
        game = subprocess.Popen([program], cwd=folder, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = display.find_window("Kestrin", timeout=30)
            if window is None:
                sys.exit("the window did not appear")
            x, y, width, height = display.geometry(window)
            top = y + height - BOARD_HEIGHT
            time.sleep(0.5)
            for from_file, from_rank, to_file, to_rank in RED_MOVES:
                for file, rank in ((from_file, from_rank), (to_file, to_rank)):
                    cx, cy = centre(file, rank)
                    display.click(x + cx, top + cy)
                    time.sleep(0.3)
                tx, ty = centre(to_file, to_rank)
                corner = (x + tx - 21, top + ty - 21)
                if not wait_for(lambda: display.capture().at(*corner) == MAGENTA, 10):
                    sys.exit(f"the move to ({to_file}, {to_rank}) was not played")
                if not wait_for(lambda: display.capture().at(*corner) != MAGENTA, 60):
                    sys.exit("Black did not answer")
                time.sleep(1.5)
            display.xdotool("mousemove", 0, 0)
            time.sleep(2.2)  # Red's clock has visibly run
            display.capture().crop(x, y, width, height).save_png(output)
            display.key(window, "Escape")
            game.wait(timeout=10)
        finally:
            if game.poll() is None:
                game.kill()
            shutil.rmtree(folder, ignore_errors=True)
    print("saved", output)


if __name__ == "__main__":
    main()
