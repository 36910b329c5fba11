#!/usr/bin/env python3
"""The built program in a real X window in English: started with
KESTRIN_LANGUAGE=en, and again with KESTRIN_LANGUAGE=zh, its window "Kestrin"
appears each time; the two board areas are the same picture, while the menu
bars and the side panels differ, as they do only when the English translation
was loaded. Only the pixels of two runs are compared, so that the fonts a
machine has do not matter. The English window is saved as english_window.png
in the folder the test runs in. Skipped (status 77) where Xvfb or xdotool is
not installed.

    english_screenshot_test.py <kestrin executable> <folder of xsession.py>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
BOARD_WIDTH, BOARD_HEIGHT = 462, 515
# Far fewer than the pixels of any menu title, far more than a stray pixel.
LEAST_DIFFERENT_PIXELS = 50


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def settled_picture(display, window, seconds=30):
    """The window once it has been drawn: two captures a moment apart are the same."""
    deadline = time.monotonic() + seconds
    last = None
    while True:
        time.sleep(0.5)
        x, y, width, height = display.geometry(window)
        picture = display.capture().crop(x, y, width, height)
        if last is not None and (last.width, last.height, last.pixels) == (
                picture.width, picture.height, picture.pixels):
            return picture
        if time.monotonic() > deadline:
            fail("the window did not stop changing")
        last = picture


def window_picture(xsession, program, language):
    """The whole window as the language shows it at start, from a fresh folder."""
    folder = tempfile.mkdtemp(prefix=f"kestrin_{language}_window_")
    try:
        with xsession.Display() as display:
            env = display.env(KESTRIN_LANGUAGE=language, XDG_CONFIG_HOME=folder,
                              XDG_DATA_HOME=folder)
            game = subprocess.Popen([program], cwd=folder, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                window = display.find_window("Kestrin", timeout=60)
                if window is None:
                    fail(f"the window Kestrin did not appear in language {language}")
                display.xdotool("mousemove", 0, 0)  # keep the pointer out of the picture
                picture = settled_picture(display, window)
                display.key(window, "Escape")
                game.wait(timeout=10)
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
        if game.returncode != 0:
            fail(f"the program ended with status {game.returncode} in language {language}: "
                 + game.stderr.read().decode())
        return picture
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program, xsession_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    sys.path.insert(0, xsession_folder)
    import xsession

    missing = xsession.tools_missing()
    if missing:
        print("skipped: not installed:", " ".join(missing))
        return SKIP

    english = window_picture(xsession, program, "en")
    english.save_png("english_window.png")
    chinese = window_picture(xsession, program, "zh")
    for picture in (english, chinese):
        if picture.width <= BOARD_WIDTH or picture.height <= BOARD_HEIGHT:
            fail(f"the window {picture.width}x{picture.height} is smaller than its board")

    # The board fills the window below the menu bar, at the left; the side
    # panel is to its right. The menu bar is as high as its font needs, which
    # differs between the scripts.
    en_bar, zh_bar = english.height - BOARD_HEIGHT, chinese.height - BOARD_HEIGHT

    def differing(left, en_top, zh_top, width, height):
        return sum(english.at(left + x, en_top + y) != chinese.at(left + x, zh_top + y)
                   for y in range(height) for x in range(width))

    board = differing(0, en_bar, zh_bar, BOARD_WIDTH, BOARD_HEIGHT)
    if board != 0:
        fail(f"{board} pixels of the board differ between the languages")
    if en_bar == zh_bar:
        menus = differing(0, 0, 0, min(english.width, chinese.width), en_bar)
        if menus < LEAST_DIFFERENT_PIXELS:
            fail(f"the menu bar is the same in English as in Chinese ({menus} pixels differ)")
        menus = f"{menus} pixels of the menu bar"
    else:
        menus = f"the menu bar ({en_bar} pixels high against {zh_bar})"
    panel_width = min(english.width, chinese.width) - BOARD_WIDTH
    panel = differing(BOARD_WIDTH, en_bar, zh_bar, panel_width, BOARD_HEIGHT)
    if panel < LEAST_DIFFERENT_PIXELS:
        fail(f"the side panel is the same in English as in Chinese ({panel} pixels differ)")
    print(f"English window test passed: {menus} and {panel} pixels of the side panel "
          "differ from the Chinese window, none of the board")
    return 0


if __name__ == "__main__":
    sys.exit(main())
