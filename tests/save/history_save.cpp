// SPDX-License-Identifier: MIT
// Saves a history through the program's own writer, in a process of its own: for the tests that run a
// save as another user, kill it midway, run two at once or make its calls fail (savefaults.c).
//
//   history_save PATH WORD LINES [REPEAT [WORD2]]
//
// The history is LINES lines "WORD 000001", "WORD 000002"...; with REPEAT it is saved that many times,
// WORD2 taking every second turn. Prints on standard output "saved" and after it a line "note: <text>"
// for each thing the user would be told (of the last save), or "failed" and the error's text; on
// standard error "fault fired" when the fault library is loaded and made a call fail. Exits 0 when every
// save worked, 1 when one failed, 2 on a wrong command line.
#include "historyfile.h"
#include "platform.h"
#include "safesave.h"

#include <cstdio>
#include <cstdlib>

extern "C" {
// The fault library's switches, when it is loaded.
__attribute__((weak)) void tallirex_faults_arm(int on);
__attribute__((weak)) int tallirex_faults_fired(void);
}

namespace {

QStringList history(const QString& word, int lines) {
    QStringList result;
    result.reserve(lines);
    for (int i = 1; i <= lines; ++i)
        result << QStringLiteral("%1 %2").arg(word).arg(i, 6, 10, QLatin1Char('0'));
    return result;
}

} // namespace

int main(int argc, char** argv) {
    save::ignoreFileSizeLimitSignal(); // as the program does
    if (argc < 4 || argc > 6) {
        std::fputs("usage: history_save PATH WORD LINES [REPEAT [WORD2]]\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int lines = std::atoi(argv[3]);
    const int repeat = argc > 4 ? std::atoi(argv[4]) : 1;
    const QStringList texts[] = {history(QString::fromLocal8Bit(argv[2]), lines),
                                 history(QString::fromLocal8Bit(argc > 5 ? argv[5] : argv[2]), lines)};

    QString error;
    QStringList notes;
    // For a test that waits for the saves to begin.
    std::fputs("saving\n", stderr);
    std::fflush(stderr);
    if (tallirex_faults_arm)
        tallirex_faults_arm(1);
    for (int i = 0; i < repeat && error.isEmpty(); ++i) {
        try {
            notes = historyfile::write(path, texts[i % 2]);
        } catch (const platform::PlatformError& e) {
            error = e.message();
        }
    }
    if (tallirex_faults_arm)
        tallirex_faults_arm(0);

    if (tallirex_faults_fired && tallirex_faults_fired())
        std::fputs("fault fired\n", stderr);
    QString out = QStringLiteral("failed\n") + error;
    if (error.isEmpty()) {
        out = QStringLiteral("saved\n");
        for (const QString& note : notes)
            out += QStringLiteral("note: ") + note + u'\n';
    }
    std::fputs(qPrintable(out), stdout);
    return error.isEmpty() ? 0 : 1;
}
