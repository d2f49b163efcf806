// SPDX-License-Identifier: MIT
#include "qtfaults.h"

#include "qtlookup.h" // written by the build: TALLIREX_QT_TEXT_LOOKUP_LOOPS

namespace qtfaults {

namespace {

// Holds the one pointer that textLookup reads and setTextLookup replaces, returned by reference so
// that an assignment reaches the stored value.
TextLookup& chosenLookup() {
    static TextLookup lookup = TALLIREX_QT_TEXT_LOOKUP_LOOPS ? nullptr : &qtLookup;
    return lookup;
}

} // namespace

bool textLookupLoops() {
    return TALLIREX_QT_TEXT_LOOKUP_LOOPS != 0;
}

QString qtLookup(const QAccessibleTextInterface& text, Side side, int offset,
                 QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) {
    switch (side) {
    case Side::Before:
        // The qualified name skips virtual dispatch: an override that hands its query here would
        // otherwise be called again without end.
        return text.QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
    case Side::At:
        return text.QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    case Side::After:
        return text.QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
    }
    return {};
}

// Null where the build found that the lookups loop, so test the result before calling through it.
TextLookup textLookup() {
    return chosenLookup();
}

void setTextLookup(TextLookup lookup) {
    chosenLookup() = lookup;
}

} // namespace qtfaults
