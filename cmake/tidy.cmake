# SPDX-License-Identifier: MIT
# Read at the end of project() in the tidy preset's build (build/tidy), which `make tidy` makes only for
# clang-tidy: its compile commands, version.h (made when configuring) and moc's files. By default a target's
# moc step waits for every library the target links, so that making moc's files would build them all;
# here it waits for nothing.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
