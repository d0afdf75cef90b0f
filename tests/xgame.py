"""Finding the game's window on the X server and clicking in it with
xdotool, for the tests that drive the real program from Python."""
import subprocess


def window_origin(*search):
    """The top-left corner of the first shown window that xdotool finds with
    the given search options (for example "--pid", "1234")."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", *search],
                            capture_output=True, text=True, timeout=30).stdout.split()[0]
    geometry = dict(line.split("=") for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
        text=True).stdout.split())
    return int(geometry["X"]), int(geometry["Y"])


def click(origin, point):
    """Moves the real pointer to a point of the window and clicks there."""
    x, y = origin[0] + point[0], origin[1] + point[1]
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
