#!/usr/bin/env python3
"""The Debian package as a player gets it: `cpack -G DEB` makes kestrin_<version>_<arch>.deb,
apt-get installs it on this machine with the soundfont, the Chinese font and Qt's
translations it depends on, its desktop entry and AppStream file validate, every
command it installs (the game, kestrin-analyse, kestrin-match and kestrin-pgn) is in
/usr/bin, has a manual page that renders and that man finds, each tool answers --help and
an empty command line with its usage and its documented status, and the installed game,
started by its desktop entry as a player with a board picture of their own, shows that
picture, plays in
the player's XDG data folder (~/.local/share/kestrin, as a relative XDG_DATA_HOME is
ignored), writes nothing where it was started and ends with Escape.
The package is purged again, with anything apt had to install for it, so the machine is
left as it was. Needs root or passwordless sudo, else skipped (status 77).

    debian_package_test.py <build folder> <folder of xsession.py>
"""

import configparser
import contextlib
import fcntl
import filecmp
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
PACKAGE = "kestrin"
MUSIC_ON = bytes([0, 0, 0, 0, 1, 0, 0, 0])
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
BOARD_WIDTH, BOARD_HEIGHT = 462, 515
PLAYERS_BOARD = 0x2468AC
# Points of the player's picture no piece covers at the start: on the river.
RIVER_POINTS = ((31, 256), (231, 256), (431, 256))
TOOLS = ("cpack", "apt-get", "dpkg", "dpkg-deb", "desktop-file-validate", "appstreamcli", "man",
         "Xvfb", "xdotool")
# Test runs from several build folders on one machine must not install over each other.
LOCK_FILE = os.path.join(tempfile.gettempdir(), "kestrin_debian_package_test.lock")


class Failure(Exception):
    pass


def run(command, **options):
    """Runs a command, raising Failure with its output when it does not succeed."""
    done = subprocess.run(command, capture_output=True, text=True, **options)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)} ended with status {done.returncode}:\n"
                      f"{done.stdout}{done.stderr}")
    return done.stdout


def as_root_prefix():
    """The words that run a command as root, or None when this user cannot."""
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"],
                                               capture_output=True).returncode == 0:
        return ["sudo", "-n"]
    return None


class Apt:
    def __init__(self, as_root):
        self.as_root = as_root

    def command(self, *words):
        return [*self.as_root, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-y", "-q",
                "-o", "DPkg::Lock::Timeout=120", *words]

    def would_install(self, deb):
        """The packages installing the file would add, by apt's dry run."""
        planned = run(self.command("install", "-s", "--no-install-recommends", deb))
        return re.findall(r"^Inst (\S+)", planned, re.MULTILINE)

    def install(self, deb):
        run(self.command("install", "--no-install-recommends", deb))

    def purge(self, names):
        run(self.command("purge", *names))


def installed(name):
    done = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True,
                          text=True)
    return done.returncode == 0 and done.stdout.endswith(" installed")


# What the game needs at run time that no library link tells dpkg-shlibdeps: the music's
# soundfont, a font for the Chinese texts and board, Qt's own translations for its dialogs.
RUN_TIME_NEEDS = ("timgm6mb-soundfont", "fonts-noto-cjk", "qt6-translations-l10n")


def check_depends(deb):
    depends = run(["dpkg-deb", "-f", deb, "Depends"])
    names = set(re.findall(r"[a-z0-9][a-z0-9.+-]+", re.sub(r"\([^)]*\)", "", depends)))
    lacking = [name for name in RUN_TIME_NEEDS if name not in names]
    if lacking:
        raise Failure(f"the package does not depend on {', '.join(lacking)}: {depends}")


def build_package(build, folder):
    run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", folder])
    debs = glob.glob(os.path.join(folder, "*.deb"))
    if len(debs) != 1:
        raise Failure(f"cpack made {len(debs)} packages instead of one: {debs}")
    version = run(["dpkg-deb", "-f", debs[0], "Version"]).strip()
    arch = run(["dpkg", "--print-architecture"]).strip()
    expected = f"{PACKAGE}_{version}_{arch}.deb"
    if os.path.basename(debs[0]) != expected:
        raise Failure(f"the package is called {os.path.basename(debs[0])}, not {expected}")
    return debs[0]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    if not entry.has_section("Desktop Entry"):
        raise Failure(f"{path} is no desktop entry")
    return entry["Desktop Entry"]


def check_desktop_files(files):
    entries = [f for f in files if f.startswith("/usr/share/applications/")
               and f.endswith(".desktop")]
    if len(entries) != 1:
        raise Failure(f"the package holds {len(entries)} desktop entries instead of one")
    run(["desktop-file-validate", entries[0]])
    entry = desktop_entry(entries[0])
    launcher, icon = entry.get("Exec", ""), entry.get("Icon", "")
    if launcher not in files or not os.access(launcher, os.X_OK):
        raise Failure(f"the entry starts {launcher!r}, which the package does not install")
    if icon != PACKAGE:
        raise Failure(f"the entry's icon is {icon!r}, not the theme's {PACKAGE!r}")
    for size in ICON_SIZES:
        path = f"/usr/share/icons/hicolor/{size}x{size}/apps/{icon}.png"
        if path not in files or png_size(path) != (size, size):
            raise Failure(f"no {size}x{size} icon at {path}")
    return launcher


def check_metainfo(files, deb, scratch):
    metainfo = [f for f in files if f.startswith("/usr/share/metainfo/")]
    if not metainfo:
        raise Failure("the package holds no AppStream metainfo file")
    for path in metainfo:
        run(["appstreamcli", "validate", "--no-net", path])
    # The metainfo, the desktop entry it launches and the icons, checked together as
    # a software centre's collector sees the package.
    tree = os.path.join(scratch, "tree")
    run(["dpkg-deb", "-x", deb, tree])
    run(["appstreamcli", "validate-tree", "--no-net", tree])


def check_manual_pages(files):
    commands = [f for f in files if re.match(r"^/usr/(bin|games)/[^/]+$", f)]
    if not commands:
        raise Failure("the package installs no command")
    pages = [f for f in files if re.match(r"^/usr/share/man/man[1-9]/[^/]+\.[1-9]\.gz$", f)]
    for command in commands:
        name = os.path.basename(command)
        page = next((p for p in pages if os.path.basename(p).rsplit(".", 2)[0] == name), None)
        if page is None:
            raise Failure(f"the command {name} has no manual page")
        env = dict(os.environ, MANWIDTH="80")
        shown = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page],
                               capture_output=True, text=True, env=env)
        if shown.returncode != 0 or shown.stderr.strip():
            raise Failure(f"man -l {page} complained:\n{shown.stderr}")
        if not re.search(r"^NAME\n\s+" + re.escape(name) + r" - ", shown.stdout, re.MULTILINE):
            raise Failure(f"{page} does not render a NAME section for {name}:\n{shown.stdout}")


# Every command the package installs, with its manual page's section. The tools print their
# usage for --help, and for no arguments a message and the usage, with status 2.
COMMANDS = {"kestrin": 6, "kestrin-analyse": 1, "kestrin-match": 1, "kestrin-pgn": 1}
BAD_INPUT = 2


def check_commands(files):
    installed_commands = {os.path.basename(f) for f in files
                          if re.match(r"^/usr/(bin|games)/[^/]+$", f)}
    if installed_commands != set(COMMANDS):
        raise Failure(f"the package installs the commands {sorted(installed_commands)}, "
                      f"not {sorted(COMMANDS)}")
    for name, section in COMMANDS.items():
        program = shutil.which(name, path="/usr/bin")
        if program is None or not os.access(program, os.X_OK):
            raise Failure(f"{name} is not an executable command in /usr/bin")
        page = run(["man", "-w", str(section), name]).strip()
        if page != f"/usr/share/man/man{section}/{name}.{section}.gz":
            raise Failure(f"man -w {section} {name} finds {page!r}, not the package's page")
        if name != PACKAGE:
            check_tool_runs(program)


def check_tool_runs(program):
    name = os.path.basename(program)
    helped = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60,
                            stdin=subprocess.DEVNULL)
    if helped.returncode != 0 or not helped.stdout.startswith(f"usage: {name} "):
        raise Failure(f"{name} --help ended with status {helped.returncode} and printed:\n"
                      f"{helped.stdout}{helped.stderr}")
    bare = subprocess.run([program], capture_output=True, text=True, timeout=60,
                          stdin=subprocess.DEVNULL)
    if (bare.returncode != BAD_INPUT or not bare.stderr.startswith(f"{name}: ")
            or helped.stdout not in bare.stderr):
        raise Failure(f"{name} with no arguments ended with status {bare.returncode}, not "
                      f"{BAD_INPUT} after a message and its usage:\n{bare.stdout}{bare.stderr}")


def write_board_picture(path, colour):
    """A 24-bit Windows BMP of the board's size in one colour."""
    row = bytes(((colour & 255), (colour >> 8) & 255, (colour >> 16) & 255)) * BOARD_WIDTH
    row += bytes(-len(row) % 4)
    pixels = row * BOARD_HEIGHT
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, BOARD_WIDTH, BOARD_HEIGHT, 1, 24, 0, len(pixels),
                       2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def play_installed_game(xsession, launcher, home, start):
    """Starts the game as the desktop does for a player whose home is `home`; returns the
    colours seen on the river and the game's exit status."""
    with xsession.Display() as display:
        # A relative data folder is to be ignored: the game would play where it started.
        env = display.env(HOME=home, XDG_DATA_HOME="relative/data")
        game = subprocess.Popen([launcher], cwd=start, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
        try:
            window = display.find_window("Kestrin", timeout=30)
            if window is None:
                raise Failure("the installed game's window did not appear: "
                              + (game.stderr.read().decode() if game.poll() is not None else ""))
            time.sleep(0.5)
            x, y, _, height = display.geometry(window)
            top = y + height - BOARD_HEIGHT  # the board fills the window below the menu bar
            shot = display.capture()
            seen = [shot.at(x + px, top + py) for px, py in RIVER_POINTS]
            display.key(window, "Escape")
            try:
                status = game.wait(timeout=10)
            except subprocess.TimeoutExpired:
                raise Failure("Escape did not end the installed game") from None
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    if status != 0:
        raise Failure(f"the installed game ended with status {status}: "
                      f"{game.stderr.read().decode()}")
    return seen


def check_game(xsession, launcher, scratch):
    home, start = os.path.join(scratch, "home"), os.path.join(scratch, "start")
    play = os.path.join(home, ".local", "share", PACKAGE)
    os.makedirs(play)
    os.makedirs(start)
    write_board_picture(os.path.join(play, "chess.bg"), PLAYERS_BOARD)

    seen = play_installed_game(xsession, launcher, home, start)
    if any(colour != PLAYERS_BOARD for colour in seen):
        raise Failure("the board does not show the player's own chess.bg: "
                      + ", ".join(f"{c:06x}" for c in seen))
    if os.listdir(start):
        raise Failure(f"the game wrote into the folder it was started from: {os.listdir(start)}")
    with open(os.path.join(play, "chess.cfg"), "rb") as f:
        if f.read() != MUSIC_ON:
            raise Failure("chess.cfg was not made with the music on")
    if not filecmp.cmp(os.path.join(play, "chess.mid"), "/usr/share/kestrin/chess.mid",
                       shallow=False):
        raise Failure("chess.mid was not copied from the installed music")
    if not os.path.isfile(os.path.join(play, "Chess.set")):
        raise Failure("the game did not play in ~/.local/share/kestrin")


def check_removed(files):
    if installed(PACKAGE):
        raise Failure("the package is still installed after the purge")
    left = [f for f in files if os.path.lexists(f) and not os.path.isdir(f)]
    if left:
        raise Failure(f"files left behind after the purge: {left}")


def main():
    build, xsession_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    sys.path.insert(0, xsession_folder)
    import xsession

    as_root = as_root_prefix()
    if as_root is None:
        print("skipped: installing a package needs root or passwordless sudo")
        return SKIP
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("FAIL: not installed (tools/install-deps.sh installs them):", " ".join(missing))
        return 1

    apt = Apt(as_root)
    scratch = tempfile.mkdtemp(prefix="kestrin_debian_package_test_")
    try:
        # Read-only, so that a user other than the one who made the file can lock it too.
        with open(os.open(LOCK_FILE, os.O_RDONLY | os.O_CREAT, 0o644)) as lock, \
                contextlib.ExitStack() as cleanup:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if installed(PACKAGE):
                raise Failure(f"a {PACKAGE} package is installed already; this test installs and "
                              f"purges its own, so purge that one first (apt-get purge {PACKAGE})")
            deb = build_package(build, os.path.join(scratch, "package"))
            check_depends(deb)
            brought = [name for name in apt.would_install(deb) if name != PACKAGE]

            def purge():
                apt.purge([PACKAGE] + [name for name in brought if installed(name)])

            cleanup.callback(purge)
            apt.install(deb)
            files = run(["dpkg-query", "-L", PACKAGE]).split("\n")
            launcher = check_desktop_files(files)
            check_metainfo(files, deb, scratch)
            check_manual_pages(files)
            check_commands(files)
            check_game(xsession, launcher, scratch)
            cleanup.close()
            check_removed(files)
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("Debian package test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
