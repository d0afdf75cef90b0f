#!/usr/bin/python3
"""Plays the desktop edition by ear: starts the Orca screen reader with a
speech stack of its own (tests/orca_speech.py), drives the game by keyboard,
and judges what Orca speaks after each key. Run inside a D-Bus session and on
an X server of its own:
dbus-run-session -- with-x-server.sh -screen 0 1280x1024x24 -- \
    orca_session.py GAME_BINARY"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from orca_speech import (BUTTONS, HELP_FIRST_SENTENCE, HINT_AT_START, HOW_TO_PLAY,  # noqa: E402
                         INSTRUCTIONS, NOTHING_MOVED, SUCCESS, TOO_MANY, Player,
                         amounts, fail, play_solution, pour_rule, run)

# Orca's flat review keys (desktop layout, keypad 7 and 9). Qt hands a key
# to the window anyway when Orca takes longer than 100 ms to claim it, so no
# key is used that a button acts on: keypad 8, "the current line", is an
# arrow key to Qt, and a push button moves the focus with it.
PREVIOUS_LINE, NEXT_LINE = "KP_Home", "KP_Page_Up"


def play(session, binary, timeout):
    env = dict(session.env, QT_QPA_PLATFORM="xcb")
    session.processes.start("game", [binary], env)
    player = Player(session, timeout)

    # The window opens: its title, how to play, then the focused button.
    heard = player.hears(HOW_TO_PLAY, INSTRUCTIONS, *BUTTONS[1], key="(the window opening)")
    print("heard at start:", heard, flush=True)
    if sum(INSTRUCTIONS in u for u in heard) != 1:
        fail(f"the instructions were not read once: {heard}")
    # Reviewing the window now makes Orca read every control's states while
    # the success word and the message are hidden.
    player.review(INSTRUCTIONS, [NEXT_LINE] * 3)

    # The learner's companion. H says the advice in words, and pours
    # nothing: the first pour below still starts from the full largest.
    heard = player.press("h", HINT_AT_START)
    print("heard after H:", heard, flush=True)
    # F1 opens the help, which is read from its first sentence; Escape
    # closes it and gives the focus back to the button that had it.
    # The releases of F1 and Escape belong to another window than their
    # presses, and Orca does not always report them as handled: what Orca
    # reads of the new window is the sign that it is done with the key.
    player.send("F1")
    heard = player.hears(HELP_FIRST_SENTENCE, key="F1")
    print("heard after F1:", heard, flush=True)
    time.sleep(0.5)
    player.send("Escape")
    player.hears(*BUTTONS[1], key="Escape")
    time.sleep(0.5)

    # Every pour says the three new amounts, or that nothing moved; the
    # instructions are not read again.
    heard = player.press_button(1, amounts(7, 0, 3))
    heard += player.press_button(3, amounts(10, 0, 0))
    heard += player.press_button(3, NOTHING_MOVED)
    if any(INSTRUCTIONS in u for u in heard):
        fail(f"the instructions were read again after a pour: {heard}")
    # Start-again where the puzzle starts changes nothing.
    player.press_button(7, NOTHING_MOVED)

    # The solution: the last pour says its amounts and the success word.
    heard = play_solution(player)
    print("heard at success:", heard, flush=True)
    # The success word is on screen, and flat review finds it.
    heard = player.review(SUCCESS, [NEXT_LINE] * 8)
    print("flat review:", heard, flush=True)

    # Start again, then 13 pours that miss: the 13th says the message and
    # where the puzzle stands after it starts again.
    player.press_button(7, amounts(10, 0, 0))
    position = [10, 0, 0]
    for step in range(1, 14):
        button = 1 if step % 2 else 3
        position = pour_rule(position, button)
        expected = [amounts(*position)]
        if step == 13:
            expected = [TOO_MANY, amounts(10, 0, 0)]
        heard = player.press_button(button, *expected)
    print("heard at the 13th pour:", heard, flush=True)
    # The position the 13th pour made is never drawn (the puzzle starts
    # again at once), so it is not said either.
    if any(amounts(*position) in u for u in heard):
        fail(f"the 13th pour's position {position} was said: {heard}")
    heard = player.review(TOO_MANY, [PREVIOUS_LINE] * 8)
    print("flat review:", heard, flush=True)


def main():
    binary = sys.argv[1]
    run(lambda session, timeout: play(session, binary, timeout),
        "Orca read the instructions, every pour, the success word and the message, "
        "and flat review found them")


if __name__ == "__main__":
    main()
