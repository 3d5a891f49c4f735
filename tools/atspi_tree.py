"""Finding the editor and its objects on the AT-SPI tree from outside its process, as a screen
reader does, and waiting for them to appear: shared by the accessibility check and the
picker's latency measurement."""

import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APP_NAME = "VorlDW4"


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def descendant(root, predicate):
    """The first object below `root`, depth first, that satisfies predicate(object)."""
    for child in children(root):
        if child is None:
            continue
        if predicate(child):
            return child
        found = descendant(child, predicate)
        if found:
            return found
    return None


def wait_for(find, what, seconds=15.0):
    """Polls find() until it returns something, and returns that; ends the program, saying
    what it waited for, after `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    program = os.path.splitext(os.path.basename(sys.argv[0]))[0].replace("_", " ")
    raise SystemExit("%s: timed out waiting for %s" % (program, what))


def application():
    """The editor on the accessibility bus once it has a window, else None."""
    for app in children(Atspi.get_desktop(0)):
        if app is not None and app.get_name() == APP_NAME and app.get_child_count() > 0:
            return app
    return None
