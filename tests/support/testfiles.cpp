// SPDX-License-Identifier: MIT
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace testfiles {

// Reads, plants and lists fixture files, and manages the scratch folders that tests make
// read-only. Those folders lie under one parent per user in the temporary directory and begin with
// their process id, as in 4711-XXXXXX, which the sweep reads back to tell a dead run's folders
// from a live one's. makeReadOnly ends the process for a folder outside that parent, so what a
// crash leaves immutable lies where a later sweep looks. makeWritable must come before a test
// removes its folder.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<no file>";
    return file.readAll();
}

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path + QStringLiteral(": ") + file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        result.insert(name, it.fileInfo().isDir() ? QByteArray("<folder>") : fileBytes(path));
    }
    return result;
}

namespace {

// Creates a file to find out, because permission bits do not tell: root passes over them, and the
// immutable attribute does not show in them.
bool writable(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral(".probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

QString readOnlyParent() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tallirex-readonly-tests-%1").arg(getuid()));
}

bool processAlive(pid_t pid) {
    // Signal 0 delivers nothing and only looks for the process; EPERM means that it exists but
    // belongs to another user.
    return kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

void sweepReadOnlyLeftovers() {
    const QString parent = readOnlyParent();
    static const QRegularExpression owned(QStringLiteral("^([0-9]+)-"));
    const QStringList entries = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : entries) {
        const auto match = owned.match(name);
        if (!match.hasMatch())
            continue;
        const auto pid = static_cast<pid_t>(match.captured(1).toLongLong());
        if (pid == getpid() || processAlive(pid))
            continue;
        const QString path = QDir(parent).filePath(name);
        // The attribute has to go first: while a folder is immutable, neither its permission bits
        // nor its entries can be changed.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-R"), QStringLiteral("-i"), path});
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(path, open);
        QDirIterator folders(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
        while (folders.hasNext())
            QFile::setPermissions(folders.next(), open);
        if (!QDir(path).removeRecursively())
            qWarning("could not remove the leftover read-only scratch folder %s", qPrintable(path));
    }
}

QString readOnlyScratchTemplate() {
    static const QString parent = []() {
        QString path = readOnlyParent();
        QDir().mkpath(path);
        sweepReadOnlyLeftovers();
        return path;
    }();
    return QDir(parent).filePath(QStringLiteral("%1-XXXXXX").arg(getpid()));
}

bool makeReadOnly(const QString& folder) {
    const QString parent = QDir(readOnlyParent()).canonicalPath();
    // Both paths are canonical, so a symbolic link or ".." cannot make an outside folder look like
    // an inside one.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // Outside the swept parent an immutable folder would outlive a crash; that is a fault of the test.
    if (parent.isEmpty() || !canonical.startsWith(parent + u'/'))
        qFatal("makeReadOnly(%s): not in a readOnlyScratchTemplate() folder", qPrintable(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (writable(folder))
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    // Probed again because chattr may be missing, lack the privilege or meet a file system without
    // the attribute.
    return !writable(folder);
}

void makeWritable(const QString& folder) {
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testfiles
