#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Asks, over AT-SPI as a screen reader does, every text that shows in a running program (single-line
# fields and multi-line texts alike) for the character, word, sentence and line before, at and after every offset
# from 0 to its length: each answer must come within the timeout and be the text where it says it is.
# A query that loops inside the program never answers, and the program is lost with it.
#
#   probe-text.py PID
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT_MS = 3000
Atspi.set_timeout(TIMEOUT_MS, TIMEOUT_MS)

BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in desktop if a is not None and a.get_process_id() == pid]
    if not apps:
        sys.exit("probe-text.py: no accessible application with pid %d" % pid)
    # What shows, as a screen reader meets it; a closed window's text is asked when it is open.
    fields = [o for o in walk(apps[0])
              if "Text" in pyatspi.listInterfaces(o) and o.getState().contains(pyatspi.STATE_SHOWING)]
    multi = [o for o in fields if o.getState().contains(pyatspi.STATE_MULTI_LINE)]
    if len(fields) == len(multi):
        sys.exit("probe-text.py: no single-line text found")
    if not multi:
        sys.exit("probe-text.py: no multi-line text found")
    queries = 0
    for field in fields:
        text = field.queryText()
        length = text.characterCount
        whole = text.getText(0, length)
        shown = whole if len(whole) <= 60 else whole[:57] + "..."
        where = "%s \"%s\" (%s)" % (field.getRoleName(), shown.replace("\n", "\\n"), field.name)
        for offset in range(length + 1):
            for name, boundary in BOUNDARIES.items():
                for ask in ("Before", "At", "After"):
                    query = "%s %s offset %d of %s" % (name, ask.lower(), offset, where)
                    try:
                        piece, start, end = getattr(text, "getText%sOffset" % ask)(offset, boundary)
                    except Exception as error:  # a timeout comes as GLib.Error
                        sys.exit("probe-text.py: no answer to %s: %s" % (query, error))
                    queries += 1
                    if (start, end) != (-1, -1) and piece != whole[start:end]:
                        sys.exit("probe-text.py: %s answered \"%s\" for %d-%d" % (query, piece, start, end))
    print("probe-text.py: %d single-line and %d multi-line texts (%s) answered %d queries"
          % (len(fields) - len(multi), len(multi), ", ".join(o.name for o in multi), queries))


main()
