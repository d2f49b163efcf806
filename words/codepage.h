// SPDX-License-Identifier: MIT
#pragma once

// The history file's code page, Windows-1251, from the C library's own converter (glibc's CP1251
// module): Qt's encoder for it comes from ICU, whose converter costs about a megabyte of memory once
// loaded.

#include <QByteArray>
#include <QStringView>

namespace codepage {

// The converter's name for iconv.
inline constexpr const char* kIconvName = "CP1251";

// The text in Windows-1251, '?' for each character outside it; unmapped gets how many those were (a
// character beyond 16 bits counts once). The converter must exist (checked at start: available()).
QByteArray toWindows1251(QStringView text, qsizetype& unmapped);

// Whether the C library has the converter. Checked at start, so that a C library without it stops the
// program before anything is typed.
bool available();

} // namespace codepage
