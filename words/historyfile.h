// SPDX-License-Identifier: MIT
#pragma once

#include "safesave.h"

#include <QString>
#include <QStringList>

// Saves the history as its 8-bit text file: the lines in order, with CR LF between them (none after the
// last) and in place of a line or paragraph separator inside a line; Windows-1251 bytes, '?' for any
// character outside that code page; no byte-order mark. The file is written by the safe save
// (safesave.h).
//
// Returns what the user is told after a save that worked, each in an information box of its own, in
// order: that it may not survive a power cut; how many characters were written as '?'. Throws
// platform::PlatformError with the error box's text when the save failed: "Cannot create file <path>",
// then what became of the file where that needs telling. While the save waits for another program,
// waiting is called (safesave.h); where it gave up, nothing was written and nothing is told.
namespace historyfile {

QStringList write(const QString& path, const QStringList& lines, const save::Waiting& waiting = {});

} // namespace historyfile
