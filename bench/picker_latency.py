#!/usr/bin/python3
"""The enemy picker's answer to assistive technology, timed from outside the process as a
screen reader meets it: from a key event synthesised through AT-SPI to the AT-SPI focus
event naming the entry that the key made current (and the application's answer to the
name asked for in that event, as Orca asks). Measures Enter on an enemy button until the
opened picker's current entry is told, and Down and Up in the list.

With --orca DEBUG_FILE, where Orca runs and writes its debug output there, it also times from
each key to the speech Orca hands to the synthesiser for it (Orca's own time stamp), for the
picker and then for Down and Up in a GTK list of the same entries (zenity --list), the floor
a toolkit that Orca knows well sets.

As a program: picker_latency.py [RUNS] [--orca DEBUG_FILE] on an editor already running on the
accessibility bus; prints min, median and max of each. accessibility_check.py imports
measure()."""

import datetime
import os
import re
import statistics
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from atspi_tree import application, children, descendant, wait_for  # noqa: E402

KEY_RETURN, KEY_ESCAPE, KEY_DOWN, KEY_UP = 0xFF0D, 0xFF1B, 0xFF54, 0xFF52


class FocusClock:
    """Times from a synthesised key to the next focus event on an object named as asked."""

    def __init__(self):
        self._heard = []
        self._listener = Atspi.EventListener.new(self._on_event)
        self._listener.register("object:state-changed:focused")

    def _on_event(self, event):
        if event.detail1 == 1 and event.source is not None:
            self._heard.append((time.monotonic(), event.source.get_name()))

    def key_to_focus(self, keysym, accept, seconds=10.0):
        """Presses `keysym` and returns the seconds until the focus event whose name
        satisfies accept(name), with that name."""
        self._heard.clear()
        start = time.monotonic()
        Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
        context = GLib.MainContext.default()
        while time.monotonic() - start < seconds:
            context.iteration(False)
            for at, name in self._heard:
                if accept(name):
                    return at - start, name
            time.sleep(0.0005)
        raise SystemExit("picker latency: no focus event after %.0f s" % seconds)

    def settle(self, seconds=0.3):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.005)


def measure(runs, entry_names):
    """Opens the picker `runs` times from the enemy button that has the focus and steps down
    and up in it; `entry_names` is the list's spoken entries in order. Returns lists of
    seconds: (opening, arrow keys)."""
    clock = FocusClock()
    openings, arrows = [], []
    known = set(entry_names)
    for _ in range(runs):
        seconds, current = clock.key_to_focus(KEY_RETURN, lambda name: name in known)
        openings.append(seconds)
        clock.settle()
        row = entry_names.index(current)
        for keysym, step in ((KEY_DOWN, +1), (KEY_UP, -1), (KEY_DOWN, +1), (KEY_UP, -1)):
            if not 0 <= row + step < len(entry_names):
                step, keysym = -step, KEY_UP if keysym == KEY_DOWN else KEY_DOWN
            expected = entry_names[row + step]
            seconds, _ = clock.key_to_focus(keysym, lambda name, e=expected: name == e)
            arrows.append(seconds)
            row += step
            clock.settle(0.15)
        Atspi.generate_keyboard_event(KEY_ESCAPE, None, Atspi.KeySynthType.SYM)
        clock.settle(0.8)
    return openings, arrows


SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'")


def _seconds_of_day(hours, minutes, seconds):
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def _now_of_day():
    now = datetime.datetime.now()
    return _seconds_of_day(now.hour, now.minute, now.second + now.microsecond / 1e6)


class SpeechClock:
    """Times from a synthesised key to the first speech Orca writes into its debug file after
    it that satisfies a test, by Orca's own clock of the day."""

    def __init__(self, debug):
        self._debug = debug

    def _spoken(self):
        with open(self._debug, errors="replace") as lines:
            for line in lines:
                match = SPOKEN.match(line)
                if match:
                    yield _seconds_of_day(*match.group(1, 2, 3)), match.group(4)

    def key_to_speech(self, keysym, accept, seconds=10.0):
        start = _now_of_day()
        Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for at, text in self._spoken():
                if at >= start and accept(text):
                    return at - start, text
            time.sleep(0.02)
        raise SystemExit("picker latency: Orca said nothing expected after %.0f s" % seconds)


def _entry(expected):
    """Orca speaks an entry with a full stop after it."""
    return lambda text, e=expected: text.rstrip(".") == e


def measure_speech(runs, entry_names, clock):
    """As measure(), to Orca's speech: Enter on the enemy button that has the focus until the
    current entry is spoken, then Down and Up. Returns lists of seconds."""
    openings, arrows = [], []
    known = set(entry_names)
    for _ in range(runs):
        seconds, spoken = clock.key_to_speech(KEY_RETURN, lambda text: text.rstrip(".") in known)
        openings.append(seconds)
        time.sleep(1.0)
        row = entry_names.index(spoken.rstrip("."))
        for keysym, step in ((KEY_DOWN, +1), (KEY_UP, -1), (KEY_DOWN, +1), (KEY_UP, -1)):
            if not 0 <= row + step < len(entry_names):
                step, keysym = -step, KEY_UP if keysym == KEY_DOWN else KEY_DOWN
            seconds, _ = clock.key_to_speech(keysym, _entry(entry_names[row + step]))
            arrows.append(seconds)
            row += step
            time.sleep(0.8)
        Atspi.generate_keyboard_event(KEY_ESCAPE, None, Atspi.KeySynthType.SYM)
        time.sleep(1.5)
    return openings, arrows


def measure_gtk_floor(runs, entry_names, clock):
    """Down and Up in zenity's list of the same entries, to Orca's speech of the entry. Its
    opening is not timed: it starts a process, where the picker only shows a window. Returns
    a list of seconds."""
    arrows = []
    known = set(entry_names)
    for _ in range(runs):
        zenity = subprocess.Popen(["zenity", "--list", "--title=Select an Enemy", "--column=Monster", *entry_names],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(4.0)
            # The first Down puts the cursor on a row; which one, zenity decides.
            _, spoken = clock.key_to_speech(KEY_DOWN, lambda text: text.rstrip(".") in known)
            row = entry_names.index(spoken.rstrip("."))
            time.sleep(0.8)
            for keysym, step in ((KEY_DOWN, +1), (KEY_UP, -1), (KEY_DOWN, +1), (KEY_UP, -1)):
                seconds, _ = clock.key_to_speech(keysym, _entry(entry_names[row + step]))
                arrows.append(seconds)
                row += step
                time.sleep(0.8)
        finally:
            zenity.kill()
            zenity.wait()
        time.sleep(1.0)
    return arrows


def summary(label, seconds):
    ms = sorted(s * 1000 for s in seconds)
    return "%-34s %4d  min %7.1f ms  median %7.1f ms  max %7.1f ms" % (
        label, len(ms), ms[0], statistics.median(ms), ms[-1])


def _picker(app):
    for window in children(app):
        if window is not None and window.get_role() == Atspi.Role.DIALOG and \
                window.get_state_set().contains(Atspi.StateType.SHOWING):
            return window
    return None


def entry_names_of_picker(app):
    """Opens the picker from the focused enemy button, reads its entries' names, closes it."""
    Atspi.generate_keyboard_event(KEY_RETURN, None, Atspi.KeySynthType.SYM)
    picker = wait_for(lambda: _picker(app), "the picker")
    listing = wait_for(lambda: descendant(picker, lambda a: a.get_role() == Atspi.Role.LIST), "its list")
    names = [entry.get_name() for entry in children(listing)]
    Atspi.generate_keyboard_event(KEY_ESCAPE, None, Atspi.KeySynthType.SYM)
    wait_for(lambda: _picker(app) is None, "the picker to close")
    return names


def main():
    arguments = sys.argv[1:]
    debug = None
    if "--orca" in arguments:
        at = arguments.index("--orca")
        debug = arguments[at + 1]
        del arguments[at:at + 2]
    runs = int(arguments[0]) if arguments else 10
    app = wait_for(application, "the editor on the accessibility bus")
    contender = wait_for(lambda: descendant(app, lambda a: (a.get_name() or "").startswith("Contender 1: ")),
                          "the first enemy button")
    contender.grab_focus()
    time.sleep(0.5)
    names = entry_names_of_picker(app)
    time.sleep(0.5)
    openings, arrows = measure(runs, names)
    print(summary("opening to its current entry", openings))
    print(summary("Down or Up to the next entry", arrows))
    if debug is None:
        return
    clock = SpeechClock(debug)
    openings, arrows = measure_speech(runs, names, clock)
    print(summary("Orca: opening to the entry spoken", openings))
    print(summary("Orca: Down or Up to the entry spoken", arrows))
    print(summary("Orca, GTK list: Down or Up spoken", measure_gtk_floor(runs, names, clock)))


if __name__ == "__main__":
    main()
