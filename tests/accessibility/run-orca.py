#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Starts the Orca screen reader with its debug log, as `orca --debug-file=LOG` does, minus two things a
# test cannot have: `orca` refuses to start while any other Orca of the same user runs anywhere on the
# machine, and `orca --replace` kills those. Everything Orca talks to (X display, session and
# accessibility buses, speech-dispatcher) is the caller's private one, so this one disturbs nobody.
#
#   run-orca.py LOG
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line-buffered, so that the caller can follow what is spoken while it is spoken.
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca

manager = orca.getSettingsManager()
if not manager:
    sys.exit("run-orca.py: Orca has no settings manager")
# No braille display here: do not look for one at every event.
manager.activate(None, {"enableBraille": False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
