// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Writes the history as an 8-bit text file: the lines in order, with CR LF between them (none after the
// last) and in place of a line or paragraph separator inside a line; Windows-1251 bytes, '?' for any
// character outside that code page; no byte-order mark.
// The file appears whole or not at all, and an existing file at path is replaced only on success,
// wherever the folder takes a temporary file; where it takes none, an existing writable file is
// overwritten in place. Throws platform::PlatformError("Cannot create file <path>") on any failure.
void WriteHistoryFile(const QString& path, const QStringList& lines);

// The closing lines appended to the history: an empty line, title and version, credit, place and year.
QStringList HistoryFooter(bool english);

// Whether this Qt has the history file's code page (its encoder comes with ICU); checked at start.
bool HistoryCodePageAvailable();
