#!/usr/bin/env python3
"""Takes the picture of a game against an external engine for the README: the
Debian engine is listed and plays Black, the analysis panel is opened from the
游戏 menu, Red plays a few moves with the mouse, and the window is saved.

    screenshot_engine.py <kestrin executable> <output.png> [engine]
"""

import os
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402

RED_MOVES = [(8, 8, 5, 8), (8, 10, 7, 8), (9, 10, 8, 10)]
MENU_HEIGHT_GUESS = 30


def centre(file, rank):
    return 50 * file - 19, 50 * rank - 19


def write_settings(folder, config, engine):
    # Player 2 is the computer, and the store names the engine that plays for it.
    with open(os.path.join(folder, "Chess.set"), "wb") as out:
        out.write(struct.pack("<6i", 0, 1, 0, 1, 3, 1))
    os.makedirs(os.path.join(config, "kestrin"))
    with open(os.path.join(config, "kestrin", "kestrin.ini"), "w", encoding="utf-8") as ini:
        ini.write("[engines]\nids\\count=1\nids\\1=1\n\n[players]\nplayer2engine=1\n\n[analysis]\nengine=1\n\n"
                  f"[engine]\n1\\label=Fairy-Stockfish\n1\\program={engine}\n"
                  "1\\limit=movetime\n1\\limit\\value=1500\n")


def main():
    program, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    engine = sys.argv[3] if len(sys.argv) > 3 else "/usr/games/fairy-stockfish"
    folder = tempfile.mkdtemp(prefix="kestrin_screenshot_")
    config = os.path.join(folder, "config")
    write_settings(folder, config, engine)
    with xsession.Display() as display:
        with xsession.running_game(display, program, folder, config) as (game, window):
            time.sleep(0.5)
            display.choose_menu_item(window, game.pid, "alt+g", "a")
            time.sleep(1.0)
            x, y, width, height = display.geometry(window)
            top = y + MENU_HEIGHT_GUESS
            for from_file, from_rank, to_file, to_rank in RED_MOVES:
                for file, rank in ((from_file, from_rank), (to_file, to_rank)):
                    cx, cy = centre(file, rank)
                    display.click(x + cx, top + cy)
                    time.sleep(0.3)
                time.sleep(4.0)  # the engine's answer and its travel
            display.xdotool("mousemove", 0, 0)
            time.sleep(3.0)  # the analysis deepens on the position reached
            display.capture().crop(x, y, width, height).save_png(output)
    print("saved", output)


if __name__ == "__main__":
    main()
