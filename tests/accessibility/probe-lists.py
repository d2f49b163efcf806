#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Walks, over AT-SPI as a screen reader does, every drop-down list that shows in a running program: each
# must have a name and give its items as its first child, a list of list items; prints each list with
# its items.
#
#   probe-lists.py PID
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT_MS = 3000
Atspi.set_timeout(TIMEOUT_MS, TIMEOUT_MS)


def walk(obj):
    yield obj
    # The items of a list are the list's, asked for below.
    if obj.getRole() == pyatspi.ROLE_LIST:
        return
    for child in obj:
        if child is not None:
            yield from walk(child)


def value(combo):
    try:
        text = combo.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return "?"


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in desktop if a is not None and a.get_process_id() == pid]
    if not apps:
        sys.exit("probe-lists.py: no accessible application with pid %d" % pid)
    combos = [o for o in walk(apps[0])
              if o.getRole() == pyatspi.ROLE_COMBO_BOX and o.getState().contains(pyatspi.STATE_SHOWING)]
    if not combos:
        sys.exit("probe-lists.py: no drop-down list shows")
    failed = False
    for combo in combos:
        items = []
        listed = combo.childCount > 0 and combo[0] is not None and combo[0].getRole() == pyatspi.ROLE_LIST
        if listed:
            items = [item.name for item in combo[0] if item is not None
                     and item.getRole() == pyatspi.ROLE_LIST_ITEM]
        print("probe-lists.py: \"%s\" holding \"%s\": %s" % (combo.name, value(combo),
                                                             " | ".join(items) if listed else "no list"))
        if not combo.name or not listed or not items:
            failed = True
    if failed:
        sys.exit("probe-lists.py: a drop-down list has no name or gives no items")


main()
