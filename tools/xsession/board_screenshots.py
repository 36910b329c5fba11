#!/usr/bin/env python3
"""Takes the README's pictures of the board: the window enlarged to twice the
board's size, and the board turned for Black with the file numbers shown.
Each time the game starts on a virtual display with its own settings store,
a few moves are played with the mouse against the computer, and the window is
saved as a PNG file.

    board_screenshots.py <kestrin executable> <large.png> <flipped.png>
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

PANEL_WIDTH = 150
BAND = 20  # each band of file numbers at the picture's size
RED_MOVES = [(8, 8, 5, 8), (8, 10, 7, 8), (2, 10, 3, 8)]


def store(folder, lines):
    config = os.path.join(folder, "config", "kestrin")
    os.makedirs(config)
    with open(os.path.join(config, "kestrin.ini"), "w") as out:
        out.write("\n".join(lines) + "\n")


def shoot(program, output, settings, scale, flipped, band):
    folder = tempfile.mkdtemp(prefix="kestrin_board_shot_")
    store(folder, settings)
    with xsession.Display(1400, 1200) as display:
        config = os.path.join(folder, "config")
        with xsession.running_game(display, program, folder, config) as (_, window):
            time.sleep(1.0)
            x, y, width, height = display.geometry(window)
            board_height = round(515 * scale) + 2 * round(band * scale)
            bar = height - board_height if band else 25

            def centre(file, rank):
                if flipped:
                    file, rank = 10 - file, 11 - rank
                return (x + round((50 * file - 19) * scale),
                        y + bar + round(band * scale) + round((50 * rank - 19) * scale))

            for from_file, from_rank, to_file, to_rank in RED_MOVES:
                for square in ((from_file, from_rank), (to_file, to_rank)):
                    display.click(*centre(*square))
                    time.sleep(0.4)
                time.sleep(6)  # Black answers at its grade's pace
            display.xdotool("mousemove", 0, 0)
            time.sleep(1.0)
            display.capture().crop(x, y, width, height).save_png(output)
    print("saved", output)


def main():
    if xsession.tools_missing():
        sys.exit("Xvfb or xdotool is missing")
    program = os.path.abspath(sys.argv[1])
    shoot(program, os.path.abspath(sys.argv[2]),
          ["[window]", f"width={PANEL_WIDTH + 2 * 462}", "height=1060"], 2.0, False, 0)
    shoot(program, os.path.abspath(sys.argv[3]),
          ["[board]", "orientation=flipped", "coordinates=true"], 1.0, True, BAND)


if __name__ == "__main__":
    main()
