// SPDX-License-Identifier: MIT
#pragma once

#include "accessibility.h"
#include "language.h"
#include "working.h"
#include "workingtext.h"

#include <QList>

// The working as its window's text is read aloud: a sentence for each item it shows (a line, or a whole
// column layout), standing in the blocks of that item's lines.
QList<accessibility::SpokenLine> spokenSteps(const working::Working& working,
                                             const QList<workingtext::Line>& shown, Language language);
