// SPDX-License-Identifier: MIT
#pragma once

// Helpers for tests that write files, Qt Core and Qt Test only: reading and planting files, what a
// folder holds, and scratch folders that can be made read-only and are swept after a crash.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTest>

// Runs a call whose checks (QVERIFY, QCOMPARE, the harness's own reports) may fail inside a helper or a
// lambda, and leaves the calling test function when one did: a failed check only leaves the function
// it is written in.
#define UITEST_CALL(...)                                                                                     \
    do {                                                                                                     \
        __VA_ARGS__;                                                                                         \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace testfiles {

// The bytes of a file, or a marker when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes bytes to a file as a fixture; fails the test when it cannot (run it through UITEST_CALL).
void writeRaw(const QString& path, const QByteArray& bytes);
// Everything below root, relative path to contents, folders marked: shows any file that a save
// created, removed or changed, temporary files included.
QMap<QString, QByteArray> snapshot(const QString& root);

// The template for a QTemporaryDir in which a test may make folders read-only. Every such scratch
// folder lies under one fixed parent and is named after its process, so that the first call in a
// later run can sweep what a crashed run left immutable (its process gone): the sweep clears the
// immutable attribute and the permission bits there and removes the folder.
QString readOnlyScratchTemplate();

// Removes the read-only scratch folders of runs whose process is gone, immutable or read-only as a
// crash left them. readOnlyScratchTemplate() runs it once per process.
void sweepReadOnlyLeftovers();

// Makes folder, which must lie in a readOnlyScratchTemplate() folder, read-only for this user, root
// included: where permission bits do not stop root, the immutable attribute does. False when neither
// can be had here.
bool makeReadOnly(const QString& folder);
// Undoes makeReadOnly, so that the folder can be written and removed again.
void makeWritable(const QString& folder);

} // namespace testfiles
