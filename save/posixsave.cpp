// SPDX-License-Identifier: MIT
// The POSIX writer behind safesave.h.
//
// Only a regular file on a real file system is written; a link is followed only where
// fs.protected_symlinks = 1 would let the kernel follow it, and another user's file in a shared folder
// is left alone as fs.protected_regular = 1 would (posixplace.h). The new bytes go into a new file
// beside the old one that takes the old one's mode, owner, group, ACL and extended attributes, then,
// under the old file's lock, its place: the file is whole or untouched. Where that cannot be (the
// folder takes no new file, the new file cannot have the old one's owner, group or attributes, the file
// has other hard links) the file is written in place under the same lock, after a copy of its old text
// is kept beside it where the folder takes one; on failure the old bytes go back.
#include "safesave.h"

#include "posixattributes.h"
#include "posixfiles.h"
#include "posixnewfile.h"
#include "posixplace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace save {

namespace {

using namespace posix;

// How long a save waits for another one that holds the file's lock.
constexpr std::chrono::seconds kLockPatience(3);
// How often a save starts again that found its file replaced by another save while it waited.
constexpr int kAttempts = 5;

// Where a step of the save leaves it.
enum class Then { Done, InPlace, StartAgain };
struct Step {
    Then then = Then::Done;
    SaveOutcome outcome;
};

Step saveOnce(const std::string& path, std::string_view bytes);

} // namespace

SaveOutcome saveFile(std::string_view path, std::string_view bytes) {
    const std::string encoded(path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Step step = saveOnce(encoded, bytes);
        if (step.then == Then::Done)
            return step.outcome;
    }
    return {};
}

namespace {

Step done(SaveOutcome::Kind kind, const std::string& backup = {}) {
    return {Then::Done, {kind, backup}};
}
Step failed(const std::string& backup = {}) {
    return done(SaveOutcome::Kind::Failed, backup);
}
Step startAgain() {
    return {Then::StartAgain, {}};
}

Fd openRegular(const Place& place, bool& readable);
Step create(const Place& place, std::string_view bytes, const std::string& copy);
Step replace(const Place& place, int old, std::string_view bytes, const std::string& copy);
Step overwrite(const Place& place, int file, std::string_view bytes, const std::string& copy);
std::string backupName(const std::string& name, long nameMax);
std::string pathIn(const Place& place, const std::string& name);
std::optional<Step> copyLeftOver(const Place& place, const std::string& copy);

// One try; StartAgain when another save replaced the file before anything was written.
Step saveOnce(const std::string& path, std::string_view bytes) {
    const auto place = locate(path);
    if (!place)
        return failed();
    const auto folderSystem = fileSystemOf(place->folder.get());
    const auto nodeSystem = place->node ? fileSystemOf(place->node.get()) : folderSystem;
    if (!folderSystem || !nodeSystem || folderSystem->pseudo || nodeSystem->pseudo)
        return failed();
    const std::string copy = backupName(place->name, folderSystem->nameMax);
    removeLeftovers(place->folder.get());
    if (!place->node)
        return create(*place, bytes, copy);
    // Only the history's own kind of file is ever written: a FIFO, a device or a socket is left be.
    if (!S_ISREG(place->stat->st_mode) || !mayWriteInto(*place))
        return failed();
    bool readable = false;
    const Fd file = openRegular(*place, readable);
    if (!file)
        return failed();
    Step replaced = replace(*place, file.get(), bytes, copy);
    if (replaced.then != Then::InPlace)
        return replaced;
    if (!readable) // the old bytes could not be put back
        return failed();
    return overwrite(*place, file.get(), bytes, copy);
}

// A copy of the old text beside the file while no save of ours is writing it (a save writing in place
// holds the file's lock while its copy is there, or there is no file): what a cut-off save left. The
// user decides what becomes of it before the file is saved again.
std::optional<Step> copyLeftOver(const Place& place, const std::string& copy) {
    if (statAt(place.folder.get(), copy))
        return failed(pathIn(place, copy));
    return std::nullopt;
}

// The regular file at place opened for reading and writing (or writing only), never opening what is
// not a regular file: a FIFO or a device would act on being opened.
Fd openRegular(const Place& place, bool& readable) {
    for (const int mode : {O_RDWR, O_WRONLY}) {
        readable = mode == O_RDWR;
        Fd file(::open(procPath(place.node.get()).c_str(), mode | O_NOCTTY | O_CLOEXEC));
        if (!file && errno == ENOENT) // no /proc: by name, then make sure it is the same file
            file = Fd(::openat(place.folder.get(), place.name.c_str(),
                               mode | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        const auto st = file ? statOf(file.get()) : std::nullopt;
        if (st && S_ISREG(st->st_mode) && sameNode(*st, *place.stat))
            return file;
        if (file || errno != EACCES)
            return Fd();
    }
    return Fd();
}

// Takes the file's lock, under which every save of ours changes it, and makes sure the save may go on:
// the name still leads to the file (else another save replaced it meanwhile: start again) and no
// cut-off save left its copy beside it. The step to take instead where it may not.
std::optional<Step> holdFile(const Place& place, int file, const std::string& copy) {
    if (!lockWithin(file, kLockPatience))
        return failed();
    if (!stillLeadsTo(place, file))
        return startAgain();
    return copyLeftOver(place, copy);
}

Step committed(NewFile::Committed how) {
    switch (how) {
    case NewFile::Committed::Durably:
        return done(SaveOutcome::Kind::Saved);
    case NewFile::Committed::NotDurably:
        return done(SaveOutcome::Kind::SavedNotDurably);
    case NewFile::Committed::No:
        break;
    }
    return failed();
}

Step create(const Place& place, std::string_view bytes, const std::string& copy) {
    if (const auto refused = copyLeftOver(place, copy))
        return *refused;
    // The mode a new file gets anywhere: 0666 less the umask, or the folder's default ACL.
    NewFile fresh(place.folder.get(), 0666);
    if (!fresh || !writeAll(fresh.fd(), bytes, 0) || ::fsync(fresh.fd()) != 0)
        return failed();
    return committed(fresh.commit(place.name));
}

// A creation that failed because the folder takes no new file, rather than for want of room, which an
// in-place write would not cure and would only make unsafe.
bool folderTakesNoFile(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Replaces the file at place with a new one holding bytes: the file is whole or untouched.
Step replace(const Place& place, int old, std::string_view bytes, const std::string& copy) {
    if (place.stat->st_nlink > 1)
        return {Then::InPlace, {}}; // a new file would leave the other names with the old text
    NewFile fresh(place.folder.get(), 0600);
    if (!fresh)
        return folderTakesNoFile(fresh.error()) ? Step{Then::InPlace, {}} : failed();
    switch (takeOverAttributes(fresh.fd(), old, *place.stat)) {
    case TakenOver::All:
        break;
    case TakenOver::CannotBeHad:
        return {Then::InPlace, {}};
    case TakenOver::Failed:
        return failed();
    }
    if (!writeAll(fresh.fd(), bytes, 0) || ::fsync(fresh.fd()) != 0)
        return failed();
    // The lock a save writing in place holds: none of ours is writing into the old file as it goes.
    if (const auto stop = holdFile(place, old, copy))
        return *stop;
    return committed(fresh.commit(place.name));
}

// ---- in place ----

// A copy of the file's old text beside it while it is written in place: a crash or a kill in the
// middle of that write leaves the old text there. Made new (never an existing file, never through a
// link), readable by this user alone, on the disk before the write; removed once the file is whole.
class Backup {
public:
    Backup(const Place& place, std::string name) : m_place(place), m_name(std::move(name)) {}
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;
    ~Backup() = default;

    enum class Kept { Yes, FolderTakesNoFile, AlreadyThere, Failed };
    Kept keep(const std::string& old) {
        m_fd = Fd(::openat(m_place.folder.get(), m_name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!m_fd)
            return errno == EEXIST            ? Kept::AlreadyThere
                   : folderTakesNoFile(errno) ? Kept::FolderTakesNoFile
                                              : Kept::Failed;
        if (!writeAll(m_fd.get(), old, 0) || ::fsync(m_fd.get()) != 0) {
            remove();
            return Kept::Failed;
        }
        // Its name on the disk too, for a power cut during the write. Where the folder cannot be
        // flushed the save goes on, no worse off than with no copy: once written, the file is on the
        // disk whatever the folder holds.
        syncFolder(m_place.folder.get());
        return Kept::Yes;
    }

    // Once the file holds a whole text again.
    void remove() {
        const auto named = m_fd ? statAt(m_place.folder.get(), m_name) : std::nullopt;
        const auto made = m_fd ? statOf(m_fd.get()) : std::nullopt;
        if (named && made && sameNode(*named, *made))
            ::unlinkat(m_place.folder.get(), m_name.c_str(), 0);
        m_fd.reset();
    }

    // The copy's path, empty when none was made.
    std::string path() const { return m_fd ? pathIn(m_place, m_name) : std::string(); }

private:
    const Place& m_place;
    std::string m_name;
    Fd m_fd;
};

// Puts the old bytes back after a failed write.
bool putBack(int file, const std::string& old) {
    if (!writeAll(file, old, 0) || ::ftruncate(file, off_t(old.size())) != 0) {
        // Failed half way or at once: the file may hold the old text whole all the same, as the read
        // below tells.
    }
    // A failed flush leaves unknown what the disk holds, whatever a read shows.
    return ::fsync(file) == 0 && readAll(file) == old;
}

// Overwrites the file where it stands. The new bytes go in with one write, reach the disk, and only
// then is the file cut to their length; any failure puts the old bytes back.
Step overwrite(const Place& place, int file, std::string_view bytes, const std::string& copy) {
    if (const auto stop = holdFile(place, file, copy))
        return *stop;
    const auto old = readAll(file);
    if (!old)
        return failed();
    Backup backup(place, copy);
    switch (backup.keep(*old)) {
    case Backup::Kept::Yes:
    case Backup::Kept::FolderTakesNoFile:
        break;
    case Backup::Kept::AlreadyThere:
        return failed(pathIn(place, copy));
    case Backup::Kept::Failed:
        return failed();
    }
    // Written last of all: the name must still lead here, or another program renamed a file over it
    // while this save wrote, and the bytes went where nobody will look.
    if (writeAll(file, bytes, 0) && ::fsync(file) == 0 && ::ftruncate(file, off_t(bytes.size())) == 0 &&
        ::fsync(file) == 0 && stillLeadsTo(place, file)) {
        backup.remove();
        return done(SaveOutcome::Kind::Saved);
    }
    if (putBack(file, *old)) {
        backup.remove();
        return failed();
    }
    return done(SaveOutcome::Kind::Damaged, backup.path());
}

// 32-bit FNV-1a: a short, fixed stand-in for a name too long to repeat.
std::uint32_t nameHash(const std::string& name) {
    std::uint32_t hash = 2166136261U;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    return hash;
}

// The copy's name: the file's own with a suffix no editor's convention uses. Where that would be longer
// than the file system takes, the name's start (cut between characters) and a hash of the whole.
std::string backupName(const std::string& name, long nameMax) {
    static constexpr std::string_view kSuffix = ".tallirex-backup";
    if (long(name.size() + kSuffix.size()) <= nameMax)
        return name + std::string(kSuffix);
    char hash[16];
    std::snprintf(hash, sizeof hash, "-%08x", unsigned(nameHash(name)));
    std::size_t keep = std::size_t(std::max<long>(nameMax - long(kSuffix.size()) - 9, 0));
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) // inside a UTF-8 sequence
        --keep;
    return name.substr(0, keep) + hash + std::string(kSuffix);
}

std::string pathIn(const Place& place, const std::string& name) {
    return place.folderPath + name;
}

} // namespace

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace save
