#!/usr/bin/env python3
"""Takes the picture of the window for the README: the game is started on a
virtual display, a few moves are played with the mouse against the computer,
and the window is saved as a PNG file.

    screenshot.py <kestrin executable> <output.png>
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

BOARD_HEIGHT = 515
MAGENTA = 0xFF00FF

# Red's moves as (from file, from rank, to file, to rank); Black answers each.
RED_MOVES = [(8, 8, 5, 8), (8, 10, 7, 8), (9, 10, 8, 10)]


def centre(file, rank):
    return 50 * file - 19, 50 * rank - 19


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return False


def play_red_moves(display, x, top):
    """Plays Red's moves with the mouse on the board whose top left corner is
    at (x, top), each time until Black's answer has been set down."""
    for from_file, from_rank, to_file, to_rank in RED_MOVES:
        for file, rank in ((from_file, from_rank), (to_file, to_rank)):
            cx, cy = centre(file, rank)
            display.click(x + cx, top + cy)
            time.sleep(0.3)
        # The move is on the board once its target carries the large
        # mark; Black has answered once that mark has moved on.
        tx, ty = centre(to_file, to_rank)
        corner = (x + tx - 21, top + ty - 21)
        if not wait_for(lambda: display.capture().at(*corner) == MAGENTA, 10):
            sys.exit(f"the move to ({to_file}, {to_rank}) was not played")
        if not wait_for(lambda: display.capture().at(*corner) != MAGENTA, 60):
            sys.exit("Black did not answer")
        time.sleep(1.5)  # the answer's travel ends


def main():
    program, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="kestrin_screenshot_")
    with xsession.Display() as display:
        with xsession.running_game(display, program, folder) as (_, window):
            x, y, width, height = display.geometry(window)
            time.sleep(0.5)
            play_red_moves(display, x, y + height - BOARD_HEIGHT)
            display.xdotool("mousemove", 0, 0)  # keep the pointer out of the picture
            time.sleep(1.2)
            display.capture().crop(x, y, width, height).save_png(output)
    print("saved", output)


if __name__ == "__main__":
    main()
