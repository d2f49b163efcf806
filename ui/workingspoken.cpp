// SPDX-License-Identifier: MIT
#include "workingspoken.h"

#include "workingspeech.h"

// Pairs sentences with the shown items purely by position, so both lists must keep the same order;
// extras in the longer one are dropped.
QList<accessibility::SpokenLine> spokenSteps(const working::Working& working,
                                             const QList<workingtext::Line>& shown, Language language) {
    const QList<workingspeech::Sentence> sentences = workingspeech::sentences(working, language);
    const QList<qsizetype> items = workingspeech::items(shown);
    QList<accessibility::SpokenLine> lines;
    for (qsizetype i = 0; i < sentences.size() && i < items.size(); ++i) {
        // One past the item's last line: items starting at 0 and 3 in five lines give 0 to 3, then
        // 3 to 5.
        const qsizetype end = i + 1 < items.size() ? items[i + 1] : shown.size();
        lines.append(
            {sentences[i].text, sentences[i].heading, static_cast<int>(items[i]), static_cast<int>(end)});
    }
    return lines;
}
