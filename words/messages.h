// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "panels.h"

#include <QString>

// What the panels' outcomes say: the error box's Russian text of every failure, and what a result
// field shows. The words themselves are in the text table (texts.h).
namespace messages {

// The error box's text for a run that failed: the panel's message, or for a base text that is no whole
// number the conversion error that names it.
QString errorText(const panels::Outcome& outcome);

// What the result field shows for a run that succeeded: the digits, or the too-big text in the
// interface language.
QString resultText(const panels::Outcome& outcome, Language language);

} // namespace messages
