"""A virtual X display for driving the game as a player would, with the Python
standard library only: start Xvfb, find and click windows with xdotool, read
the screen's pixels through the X protocol itself, and save them as PNG."""

import contextlib
import os
import shutil
import socket
import struct
import subprocess
import sys
import time
import zlib


def tools_missing():
    """The programs a session needs that are not installed."""
    return [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]


@contextlib.contextmanager
def running_game(display, program, folder, config=None):
    """The game started in `folder` on the display (its settings store in
    `config`, if given), with its main window. A body that ends normally
    leaves with the window's Escape, as a player would; in any case what is
    left of the game is killed and the folder removed."""
    env = display.env(**({"XDG_CONFIG_HOME": config} if config else {}))
    game = subprocess.Popen([program], cwd=folder, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = display.find_window("Kestrin", timeout=30)
        if window is None:
            sys.exit("the window did not appear")
        yield game, window
        display.key(window, "Escape")
        game.wait(timeout=10)
    finally:
        if game.poll() is None:
            game.kill()
        shutil.rmtree(folder, ignore_errors=True)


class Display:
    """An Xvfb server on a free display number, ended when the session ends."""

    def __init__(self, width=1024, height=768):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.number = int(number)
        self.name = f":{self.number}"

    def env(self, **extra):
        """The environment for a program shown on this display."""
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("WAYLAND_DISPLAY", None)
        # The game follows the machine's locale; the tests and the pictures
        # show the Chinese window unless they ask for another language.
        env.setdefault("KESTRIN_LANGUAGE", "zh")
        env.update(extra)
        return env

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True,
                              text=True, timeout=20)
        return done.stdout.strip() if done.returncode == 0 else None

    def find_window(self, title, timeout=10.0):
        """The id of the visible window with exactly this title, once it appears."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", f"^{title}$")
            if found:
                return int(found.split()[0])
            time.sleep(0.1)
        return None

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        lines = self.xdotool("getwindowgeometry", "--shell", window) or ""
        values = dict(line.split("=", 1) for line in lines.splitlines() if "=" in line)
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.05)
        self.xdotool("click", 1)

    def key(self, window, name):
        self.xdotool("windowfocus", window)
        time.sleep(0.1)
        self.xdotool("key", name)

    def choose_menu_item(self, window, pid, menu_key, item_key):
        """Opens a menu by its key (such as "alt+g") and takes the first of its
        items whose access key is item_key. Where several items share that key,
        the key only selects the first and Return takes it; Return is only sent
        while the menu is still open, as in the window it ends the game."""
        self.key(window, menu_key)
        time.sleep(0.4)
        self.xdotool("key", item_key)
        time.sleep(0.4)
        if self.shows_popup(window, pid):
            self.xdotool("key", "Return")

    def shows_popup(self, window, pid):
        """Whether the program with this process id shows a window besides its
        main one, such as an open menu."""
        shown = (self.xdotool("search", "--onlyvisible", "--pid", pid) or "").split()
        return any(int(other) != window for other in shown)

    def capture(self, area=None):
        """The whole screen, or the (x, y, width, height) area of it, as a Picture."""
        return capture_screen(self.number, area)

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Picture:
    """Pixels as 0xRRGGBB values, rows from the top."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def crop(self, left, top, width, height):
        rows = [self.pixels[(top + y) * self.width + left:(top + y) * self.width + left + width]
                for y in range(height)]
        return Picture(width, height, [p for row in rows for p in row])

    def save_png(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)  # no filter on this row
            for p in self.pixels[y * self.width:(y + 1) * self.width]:
                raw += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def _receive(sock, count):
    data = bytearray()
    while len(data) < count:
        part = sock.recv(count - len(data))
        if not part:
            raise ConnectionError("the X server closed the connection")
        data += part
    return bytes(data)


def capture_screen(display_number, area=None):
    """Reads the root window's pixels with one GetImage request (24-bit screens)."""
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(f"/tmp/.X11-unix/X{display_number}")
    try:
        # Little-endian, protocol 11.0, no authorisation.
        sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        status, _, _, _, extra = struct.unpack("<BBHHH", _receive(sock, 8))
        setup = _receive(sock, extra * 4)
        if status != 1:
            raise ConnectionError("the X server refused the connection")
        vendor_length, = struct.unpack_from("<H", setup, 16)
        screens, formats = setup[20], setup[21]
        formats_at = 32 + (vendor_length + 3) // 4 * 4
        bits_per_pixel = {setup[formats_at + 8 * i]: setup[formats_at + 8 * i + 1]
                          for i in range(formats)}
        screen_at = formats_at + 8 * formats
        root, = struct.unpack_from("<I", setup, screen_at)
        width, height = struct.unpack_from("<HH", setup, screen_at + 20)
        depth = setup[screen_at + 38]
        if bits_per_pixel.get(depth) != 32 or screens < 1:
            raise ValueError("only 24-bit screens with 32-bit pixels are read")

        left, top = 0, 0
        if area is not None:
            left, top, width, height = area
        # GetImage, ZPixmap, every plane.
        sock.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, root, left, top, width, height,
                                 0xFFFFFFFF))
        reply = _receive(sock, 32)
        if reply[0] != 1:
            raise ConnectionError("GetImage failed")
        length, = struct.unpack_from("<I", reply, 4)
        data = _receive(sock, length * 4)
    finally:
        sock.close()
    pixels = list(struct.unpack_from(f"<{width * height}I", data))
    return Picture(width, height, [p & 0xFFFFFF for p in pixels])
