"""Finding the game's window on the X server and clicking in it with
xdotool, for the tests that drive the real program from Python. Where the
controls lie comes from the window's design table, written at build time to
the JSON file named by PUZZLE_LAYOUT."""
import functools
import json
import os
import subprocess


@functools.cache
def layout():
    with open(os.environ["PUZZLE_LAYOUT"], encoding="utf-8") as f:
        return json.load(f)


def centre(design_name):
    """The centre of a control, in window pixels, by its design name."""
    return tuple(layout()["controls"][design_name]["centre"])


def bare_surface():
    """A point of the window where no control lies."""
    return tuple(layout()["bare"])


def window_origin(*search):
    """The top-left corner of the first shown window that xdotool finds with
    the given search options (for example "--pid", "1234")."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", *search],
                            capture_output=True, text=True, timeout=30).stdout.split()[0]
    geometry = dict(line.split("=") for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
        text=True, timeout=30).stdout.split())
    return int(geometry["X"]), int(geometry["Y"])


def click(origin, point):
    """Moves the real pointer to a point of the window and clicks there.
    One xdotool moves and clicks, and the X server carries out one client's
    requests in order, so the click lands where the move put the pointer.
    (Its --sync would wait 15 s for a move that never comes when the pointer
    is already there.)"""
    x, y = origin[0] + point[0], origin[1] + point[1]
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True,
                   timeout=30)
