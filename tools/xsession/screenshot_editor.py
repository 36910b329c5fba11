#!/usr/bin/env python3
"""Takes the picture of the position editor for the README: the game is
started on a virtual display, 摆棋 is opened from the game menu, a few pieces
are taken off and one is dragged in from the palette, and the editor's window
is saved as a PNG file.

    screenshot_editor.py <kestrin executable> <output.png>
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

# The editor's board sits inside the dialog's layout margin.
MARGIN = 11
PIECES_TAKEN_OFF = [(2, 1), (8, 1), (1, 4), (3, 10), (2, 10), (7, 4)]
PALETTE_TOP = 515 + 8
PALETTE_PITCH = 56
PALETTE_LEFT = (462 - 7 * PALETTE_PITCH) // 2


def centre(file, rank):
    return 50 * file - 19, 50 * rank - 19


def palette_cell(index):
    return (PALETTE_LEFT + (index % 7) * PALETTE_PITCH + 24,
            PALETTE_TOP + (index // 7) * PALETTE_PITCH + 24)


def main():
    program, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="kestrin_screenshot_")
    with xsession.Display() as display:
        with xsession.running_game(display, program, folder) as (_, window):
            time.sleep(0.5)
            display.key(window, "alt+g")
            time.sleep(0.5)
            display.xdotool("key", "e")
            editor = display.find_window("摆棋", timeout=10)
            if editor is None:
                sys.exit("the editor did not appear")
            time.sleep(0.5)
            x, y, width, height = display.geometry(editor)
            left, top = x + MARGIN, y + MARGIN
            for file, rank in PIECES_TAKEN_OFF:
                cx, cy = centre(file, rank)
                display.xdotool("mousemove", "--sync", left + cx, top + cy)
                display.xdotool("click", 3)
                time.sleep(0.2)
            # A red horse from the palette onto the river bank.
            px, py = palette_cell(3)
            tx, ty = centre(7, 6)
            display.xdotool("mousemove", "--sync", left + px, top + py)
            display.xdotool("mousedown", 1)
            display.xdotool("mousemove", "--sync", left + tx, top + ty)
            time.sleep(0.2)
            display.xdotool("mouseup", 1)
            display.xdotool("mousemove", 0, 0)
            time.sleep(0.8)
            display.capture().crop(x, y, width, height).save_png(output)
            display.key(editor, "Escape")
            time.sleep(0.3)
    print("saved", output)


if __name__ == "__main__":
    main()
