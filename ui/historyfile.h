// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Writes the history as an 8-bit text file: the lines in order, with CR LF between them (none after the
// last) and in place of a line or paragraph separator inside a line; Windows-1251 bytes, '?' for any
// character outside that code page; no byte-order mark. Returns how many characters were written as
// '?' (a character beyond 16 bits counts once).
//
// Only a regular file is replaced; a link is followed only where fs.protected_symlinks = 1 would let
// the kernel follow it. The new text goes into a new file beside the old one that takes the old one's
// mode, owner, group, ACL and extended attributes, then its place: the file is whole or untouched.
// Where that cannot be (the folder takes no new file, the owner or group cannot be kept, the file has
// other hard links) the file is overwritten in place under an exclusive lock, its old bytes put back
// on failure. Throws platform::PlatformError("Cannot create file <path>") on any failure, with a
// second line when the old bytes could not be put back.
qsizetype writeHistoryFile(const QString& path, const QStringList& lines);

// Whether the C library has the history file's code page; checked at start.
bool historyCodePageAvailable();

// A write beyond the file-size limit (ulimit -f) then fails like any other instead of ending the
// process, history and all, with SIGXFSZ. Called first thing in main().
void ignoreFileSizeLimitSignal();
