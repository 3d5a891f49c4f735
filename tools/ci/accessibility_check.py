#!/usr/bin/python3
"""Reads the running editor through AT-SPI, from outside its process, as a screen reader
does: names, descriptions and states of the window's controls, the text boxes' attribute
runs, the announcement of a record, the picker's entries and how fast it answers; then starts
a second editor on a missing file and hears its start-up notice after its window, the path
box's reason, and the alert withdrawn. Keys are pressed with xdotool.
Usage: accessibility_check.py ROM_PATH VORL (the path the running editor was started with,
and the editor program)."""

import os

import subprocess
import sys
import time

import gi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import picker_latency  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi_tree import APP_NAME, application, children, descendant, wait_for  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def press(*keys):
    for key in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        time.sleep(0.3)


class FocusEvents:
    """Collects the names of the objects that report gaining the focus, as a screen reader
    hears them: by events, not by asking."""

    def __init__(self):
        self.names = []
        self._listener = Atspi.EventListener.new(self._heard)
        self._listener.register("object:state-changed:focused")

    def _heard(self, event):
        if event.detail1 == 1 and event.source is not None:
            self.names.append(event.source.get_name())

    def wait_for_after(self, name, earlier, seconds=10.0):
        """Whether `name` gains the focus after `earlier` last did."""
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline and not self._after(name, earlier):
            context.iteration(False)
            time.sleep(0.02)
        return self._after(name, earlier)

    def _after(self, name, earlier):
        if name not in self.names or earlier not in self.names:
            return False
        last = len(self.names) - 1
        return last - self.names[::-1].index(name) > last - self.names[::-1].index(earlier)


def states(accessible):
    return accessible.getState()


def has(accessible, state):
    return states(accessible).contains(state)


def window_named(app, title):
    for window in children(app):
        if window is not None and window.name == title and has(window, pyatspi.STATE_SHOWING):
            return window
    return None


def by_name(window, name):
    return descendant(window, lambda a: a.name == name)


def notifications(window):
    return [c for c in children(window) if c is not None and c.getRole() == pyatspi.ROLE_NOTIFICATION]


def said(notification):
    """What a notification says: the text of the label it holds, where Orca finds it for
    the braille line as well."""
    return " ".join(c.name for c in children(notification) if c is not None and c.name)


def announced(window):
    shown = [said(n) for n in notifications(window) if has(n, pyatspi.STATE_SHOWING)]
    return shown[0] if shown and shown[0] else None


class SelectionEvents:
    """Counts the selection and caret news a screen reader hears from the object named `name`."""

    def __init__(self, name):
        self.heard = []
        self._name = name
        self._listener = Atspi.EventListener.new(self._on_event)
        for kind in ("object:text-selection-changed", "object:text-caret-moved"):
            self._listener.register(kind)

    def _on_event(self, event):
        if event.source is not None and event.source.get_name() == self._name:
            self.heard.append(event.type)

    def settle(self, seconds=0.5):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.01)


def check_quiet_selections(editor):
    """A Tab into an odds box selects its text and a Tab out drops the selection; a screen
    reader hears of neither (Orca would read the value twice and say "Text unselected"), but
    it hears of a selection the user makes."""
    name = "Odds of contender 1"
    by_name(editor, name).queryComponent().grabFocus()
    time.sleep(0.5)
    press("Tab")
    news = SelectionEvents(name)
    press("shift+Tab")
    wait_for(lambda: has(by_name(editor, name), pyatspi.STATE_FOCUSED), "the focus back in " + name)
    shown = by_name(editor, name).queryText().getNSelections()
    press("Tab")
    news.settle()
    check(news.heard == [], "a Tab into an odds box and out again tells no selection or caret move (%r)" % news.heard)
    # Shown, the box's own selection had Orca say "Selection deleted." at the first key typed.
    check(shown == 0, "the selection a Tab makes is not shown (%d)" % shown)
    press("shift+Tab", "End", "shift+Left")
    news.settle()
    check("object:text-selection-changed" in news.heard, "a selection the user makes is told (%r)" % news.heard)
    shown = by_name(editor, name).queryText().getNSelections()
    check(shown == 1, "a selection the user makes is shown (%d)" % shown)
    press("Escape")


def check_picker_latency(editor):
    """From a key to the AT-SPI focus event on the entry it makes current, as a screen reader
    hears it; the targets for speech, applied to the part this program answers for."""
    contender = descendant(editor, lambda a: a.name.startswith("Contender 1: "))
    contender.queryComponent().grabFocus()
    time.sleep(0.5)
    names = picker_latency.entry_names_of_picker(application())
    time.sleep(0.5)
    openings, arrows = picker_latency.measure(3, names)
    print("     " + picker_latency.summary("picker: opening to its current entry", openings))
    print("     " + picker_latency.summary("picker: Down or Up to the next entry", arrows))
    check(sorted(arrows)[len(arrows) // 2] < 0.15, "an arrow key in the picker is told within 0.15 s")
    check(sorted(openings)[len(openings) // 2] < 0.5, "the opened picker's current entry is told within 0.5 s")


def settle():
    """Takes in the events that have arrived: the states read from the cache they keep are
    then the application's own."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def focused_in(window):
    return descendant(window, lambda a: has(a, pyatspi.STATE_FOCUSED)) if window else None


def check_file_dialog_closings(app, editor, rom_path):
    """However the file dialog closes (a name typed and Enter, a double-click on a file,
    Escape), the editor window is active again with a control focused, and no window of the
    dialog, its completion list included, stays shown; the path box takes the focus where
    the path is rejected."""
    title = "Vorl: Dragon Warrior 4 Casino Editor 2.0"
    folder, name = os.path.split(rom_path)
    missing = os.path.join(folder, "Not There.nes")

    def typed(path, pause=0.8):
        # Into the name box, which a reopened dialog does not always focus; in two parts, so
        # that the completion list opens on the first.
        dialog = window_named(app, "Open")
        box = descendant(dialog, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "File name:")
        box.queryComponent().grabFocus()
        wait_for(lambda: settle() or has(box, pyatspi.STATE_FOCUSED), "the focus in the dialog's name box")
        press("ctrl+a")
        subprocess.run(["xdotool", "type", "--delay", "60", path[:-4]], check=True)
        time.sleep(pause)
        subprocess.run(["xdotool", "type", "--delay", "60", path[-4:]], check=True)
        time.sleep(0.5)
        press("Return")

    def double_clicked(_):
        dialog = window_named(app, "Open")
        item = wait_for(lambda: descendant(dialog, lambda a: a.name == name and has(a, pyatspi.STATE_SHOWING)),
                        "the file in the dialog's listing")
        box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + 10), str(box.y + box.height // 2)], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "click", "--repeat", "2", "--delay", "40", "1"], check=True)

    for way, close, start, expected in [
        ("a name typed and Enter", lambda _: typed(rom_path), "Next record", "Next record"),
        ("a double-click on the file", double_clicked, "Chapter 2", "Chapter 2"),
        ("Escape", lambda _: press("Escape"), "Save record", "Save record"),
        ("a missing name typed and Enter", lambda _: typed(missing), "Chapter 5", "ROM file path"),
    ]:
        by_name(editor, start).queryComponent().grabFocus()
        wait_for(lambda: has(by_name(editor, start), pyatspi.STATE_FOCUSED), "the focus on " + start)
        press("ctrl+o")
        dialog = wait_for(lambda: window_named(app, "Open"), "the file dialog")
        # Keys typed before the dialog has the focus go nowhere.
        wait_for(lambda: settle() or focused_in(dialog), "the focus in the dialog")
        # The dialog opens where the last one left; the first goes to the image's folder.
        if way == "a double-click on the file":
            # The name box is emptied again, so that no completion list takes the first click.
            typed(folder + "/", 0)
            press("ctrl+a", "BackSpace")
            time.sleep(1.0)
        close(dialog)
        wait_for(lambda: settle() or window_named(app, "Open") is None, "the dialog to close after " + way)
        # Under load the activation comes late; a window that is never activated stays so.
        deadline = time.monotonic() + 8.0
        while time.monotonic() < deadline:
            settle()
            active = has(editor, pyatspi.STATE_ACTIVE)
            focused = focused_in(editor)
            if active and focused is not None and focused.name == expected:
                break
            time.sleep(0.2)
        left = [w.name for w in children(app) if w is not None and w.name != title and has(w, pyatspi.STATE_SHOWING)]
        check(active and focused is not None and focused.name == expected and not left,
              "after %s the window is active with the focus on %r (active %s, focus %r, still shown %r)"
              % (way, expected, active, focused.name if focused else None, left))
    # The image again, for what follows.
    path = by_name(editor, "ROM file path")
    path.queryEditableText().setTextContents(rom_path)
    wait_for(lambda: settle() or has(by_name(editor, "Save record"), pyatspi.STATE_ENABLED), "the image taken again")


class StartUpEvents:
    """The window activations and notification showings of the process `pid`, in order."""

    def __init__(self):
        self.pid = None
        self.heard = []
        self._listener = Atspi.EventListener.new(self._on_event)
        self._listener.register("window:activate")
        self._listener.register("object:state-changed:showing")

    def _on_event(self, event):
        source = event.source
        if source is None or self.pid is None or source.get_process_id() != self.pid:
            return
        if event.type.startswith("window:activate"):
            self.heard.append(("window", source.get_name()))
        elif event.detail1 == 1 and source.get_role() == Atspi.Role.NOTIFICATION:
            label = source.get_child_at_index(0) if source.get_child_count() else None
            self.heard.append(("notification", label.get_name() if label else ""))

    def wait(self, seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            context.iteration(False)
            time.sleep(0.01)


def check_start_up_on_a_missing_file(first, vorl, missing):
    """A notice at start-up is heard once the window is there, not before; the reason is said
    once: the path box, which the focus is on, leaves it to the notice while that stands and
    says why once it has gone, while the path stays rejected; and the alert is withdrawn once
    out."""
    reason = os.path.basename(missing) + " does not exist."
    events = StartUpEvents()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([vorl, missing], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    events.pid = process.pid
    try:
        deadline = time.monotonic() + 8.0
        while ("notification", reason) not in events.heard and time.monotonic() < deadline:
            events.wait(0.1)
        kinds = [kind for kind, _ in events.heard]
        check("window" in kinds and ("notification", reason) in events.heard and
              kinds.index("window") < events.heard.index(("notification", reason)),
              "the start-up notice %r is heard after the window is activated (heard %r)" % (reason, events.heard))
        second = [a for a in children(pyatspi.Registry.getDesktop(0))
                  if a is not None and a != first and a.name == APP_NAME and a.get_process_id() == process.pid]
        window = second[0].getChildAtIndex(0) if second else None
        path = by_name(window, "ROM file path") if window else None

        def notice_stands():
            return window is not None and any(c is not None and c.getRole() == pyatspi.ROLE_LABEL and c.name == reason
                                              and has(c, pyatspi.STATE_SHOWING) for c in children(window))

        check(path is not None and notice_stands() and path.description == "",
              "the path box leaves the reason to the notice while it stands: %r"
              % (path.description if path else None))
        # The notice stands for 6 s.
        deadline = time.monotonic() + 10.0
        while notice_stands() and time.monotonic() < deadline:
            events.wait(0.2)
        check(path is not None and path.description == reason,
              "the path box's description says why once the notice has gone: %r"
              % (path.description if path else None))
        alerts = notifications(window) if window else []
        check(bool(alerts) and not any(has(n, pyatspi.STATE_SHOWING) for n in alerts)
              and not any(said(n) for n in alerts), "the start-up alert is withdrawn once out")
    finally:
        process.terminate()
        process.wait(10)


def main():
    rom_path = sys.argv[1]
    app = wait_for(application, "the editor on the accessibility bus")
    editor = wait_for(lambda: window_named(app, "Vorl: Dragon Warrior 4 Casino Editor 2.0"), "the editor window")

    # The alert and a hidden failure notice, which has nothing to say, are no controls.
    controls = [c for c in children(editor)
                if c.getRole() != pyatspi.ROLE_NOTIFICATION and (c.name or has(c, pyatspi.STATE_SHOWING))]
    names = [c.name for c in controls]
    check(len(controls) == 20, "the window shows 20 controls (%d)" % len(controls))
    check(all(names), "every control has a name")
    check(len(set(names)) == len(names), "no two controls share a name")

    for name, description in [
        ("Show offset", "Reveal the box with the record's file offset and go to it (Ctrl+G)"),
        ("Monster ID listing", "List all 256 monster IDs with their names (F2 or Ctrl+L)"),
        ("Next record", "Show the next record (PgDown or Alt+Right)"),
    ]:
        control = by_name(editor, name)
        check(control is not None and control.description == description,
              "%s says what it does: %r" % (name, control.description if control else None))

    path = by_name(editor, "ROM file path").queryText()
    check(path.getText(0, -1) == rom_path, "the path box holds the file named on the command line")

    odds = by_name(editor, "Odds of contender 2").queryText()
    value = odds.getText(0, -1)
    _, start, end = odds.getAttributeRun(0, False)
    check(value != "" and (start, end) == (0, len(value)),
          "an odds box answers one attribute run over its whole text %r: %d-%d" % (value, start, end))

    chapter5, chapter2 = by_name(editor, "Chapter 5"), by_name(editor, "Chapter 2")
    check(has(chapter5, pyatspi.STATE_CHECKED) and not has(chapter2, pyatspi.STATE_CHECKED),
          "Chapter 5, the chapter in force, is checked and Chapter 2 is not")

    check(wait_for(lambda: has(by_name(editor, "Next record"), pyatspi.STATE_FOCUSED), "the focus on Next"),
          "Next has the focus at start-up")
    check_quiet_selections(editor)
    by_name(editor, "Next record").queryComponent().grabFocus()
    wait_for(lambda: has(by_name(editor, "Next record"), pyatspi.STATE_FOCUSED), "the focus back on Next")
    press("Next")
    text = wait_for(lambda: announced(editor), "an announcement after Page Down")
    check(text.startswith("Chapter 5, match 2 of 26: "), "Page Down announces the record shown: %r" % text)

    chapter2.queryComponent().grabFocus()
    press("Return")
    wait_for(lambda: has(chapter2, pyatspi.STATE_CHECKED), "Chapter 2 to become checked")
    check(not has(chapter5, pyatspi.STATE_CHECKED), "Enter on Chapter 2 moves the checked state to it")
    text = wait_for(lambda: announced(editor) if announced(editor).startswith("Chapter 2") else None,
                    "the Chapter 2 announcement")
    check(text.startswith("Chapter 2, match 1 of 20: "), "the preset announces its record: %r" % text)

    contender = descendant(editor, lambda a: a.name.startswith("Contender 1: "))
    caption = contender.name[len("Contender 1: "):]
    contender.queryComponent().grabFocus()
    time.sleep(0.5)
    focus_events = FocusEvents()
    press("Return")
    picker = wait_for(lambda: window_named(app, "Select an Enemy"), "the picker")
    # Told after the list's own focus, the entry is what a screen reader presents.
    check(focus_events.wait_for_after(caption, "Monsters"),
          "opening the picker tells of the focus on the preselected %r after the list's (heard %r)"
          % (caption, focus_events.names))
    monsters = wait_for(lambda: by_name(picker, "Monsters"), "the list named Monsters")
    entries = children(monsters)
    check(len(entries) == 196, "the enemy list has 196 entries (%d)" % len(entries))
    check(entries[0].name == "no monster" and entries[0].description == "1 of 196",
          "the empty entry is \"no monster\", 1 of 196")
    selected = [e for e in entries if has(e, pyatspi.STATE_SELECTED)]
    check(len(selected) == 1 and selected[0].name == caption and has(selected[0], pyatspi.STATE_FOCUSED),
          "the preselected entry is contender 1's %r, focused and selected" % caption)
    check(bool(selected) and selected[0].description == "%d of 196" % (entries.index(selected[0]) + 1)
          and has(selected[0], pyatspi.STATE_SHOWING), "the preselected entry is in view and tells its position")
    # The picker is left scrolled to its end; the listing must not open there.
    press("End", "Escape")
    wait_for(lambda: window_named(app, "Select an Enemy") is None, "the picker to close")

    press("F2")
    picker = wait_for(lambda: window_named(app, "Select an Enemy"), "the listing")
    listing = wait_for(lambda: by_name(picker, "Monster IDs"), "the list named Monster IDs")
    entries = children(listing)
    check(len(entries) == 256 and entries[0].name == "00-Slime" and entries[-1].name == "FF, no name",
          "the listing has 256 entries from 00-Slime to \"FF, no name\" (%r)" % entries[-1].name)
    check(has(entries[0], pyatspi.STATE_SHOWING), "the listing opens at the top, after the earlier pick")
    press("Escape")
    wait_for(lambda: window_named(app, "Select an Enemy") is None, "the listing to close")

    press("ctrl+g")
    offset = wait_for(lambda: by_name(editor, "Record offset, hexadecimal") if has(
        by_name(editor, "Record offset, hexadecimal"), pyatspi.STATE_FOCUSED) else None, "the offset box's focus")
    check(offset.queryText().getText(0, -1) == "62DBF", "Ctrl+G reveals the offset box with the focus in it")
    text = wait_for(lambda: announced(editor) if announced(editor).startswith("Offset") else None,
                    "the reveal's announcement")
    check(text == "Offset box shown: 62DBF", "the reveal is announced: %r" % text)
    check(wait_for(lambda: not any(has(n, pyatspi.STATE_SHOWING) for n in notifications(editor)),
                   "the alert to be withdrawn", 5.0) and not any(said(n) for n in notifications(editor)),
          "once out, the alert hides with no text left for a review to find")

    check_picker_latency(editor)
    check_file_dialog_closings(app, editor, rom_path)
    check_start_up_on_a_missing_file(app, sys.argv[2], os.path.join(os.path.dirname(rom_path), "No Such.nes"))

    print("accessibility check: %d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
