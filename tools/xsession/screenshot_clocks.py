#!/usr/bin/env python3
"""Takes the picture of the window in a timed game: the store chooses
10 minutes + 5 seconds, a few moves are played with the mouse against the
computer, and the window, both clocks in its panel, is saved as a PNG file.

    screenshot_clocks.py <kestrin executable> <output.png>
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from screenshot import BOARD_HEIGHT, play_red_moves  # noqa: E402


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
        with xsession.running_game(display, program, folder, config) as (_, window):
            x, y, width, height = display.geometry(window)
            time.sleep(0.5)
            play_red_moves(display, x, y + height - BOARD_HEIGHT)
            display.xdotool("mousemove", 0, 0)
            time.sleep(2.2)  # Red's clock has visibly run
            display.capture().crop(x, y, width, height).save_png(output)
    print("saved", output)


if __name__ == "__main__":
    main()
