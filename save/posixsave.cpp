// SPDX-License-Identifier: MIT
// The POSIX writer behind safesave.h.
//
// Only a regular file on a real file system is written; a link is followed only where
// fs.protected_symlinks = 1 would let the kernel follow it, and another user's file in a shared folder
// is left alone as fs.protected_regular = 1 would (posixplace.h). The new bytes go into a new file
// beside the old one that takes the old one's mode, owner, group, ACL and extended attributes, then,
// under the file's hold (posixhold.h), its place: the file is whole or untouched. Where that cannot be
// (the folder takes no new file, the new file cannot have the old one's owner, group or attributes, the
// file has other hard links) the file is written in place under the same hold, after a copy of its old
// text is kept beside it where the folder takes one (posixcopy.h); on failure the old bytes go back.
// Every open is non-blocking, so that another program's lease never holds the save for the kernel's
// lease-break time; the replacing save reads the old file only, which breaks no reader's lease.
#include "safesave.h"

#include "posixattributes.h"
#include "posixcopy.h"
#include "posixfiles.h"
#include "posixhold.h"
#include "posixnewfile.h"
#include "posixplace.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <new>
#include <optional>
#include <unistd.h>

namespace save {

namespace {

using namespace posix;
using Reason = SaveOutcome::Reason;

// How long a save waits for what another program holds: another save's hold, a lease being broken.
constexpr std::chrono::seconds kPatience(3);
// How often a save starts again that found its file replaced by another save while it waited.
constexpr int kAttempts = 5;
// The most of a file's old text a save writing it in place holds in memory, where the folder takes no
// copy of it: a longer file is refused before anything is written.
constexpr off_t kOldTextInMemory = off_t(64) << 20;

// Where a step of the save leaves it.
enum class Then { Done, InPlace, StartAgain };
struct Step {
    Then then = Then::Done;
    SaveOutcome outcome;
};

Step saveOnce(const std::string& path, std::string_view bytes, const Waiting& waiting);

} // namespace

SaveOutcome saveFile(std::string_view path, std::string_view bytes, const Waiting& waiting) {
    // Memory running out fails the save like any other want; the program and its history go on. The
    // file is then as any failure leaves it: the old text kept, or a copy of it beside it.
    try {
        const std::string encoded(path);
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const Step step = saveOnce(encoded, bytes, waiting);
            if (step.then == Then::Done)
                return step.outcome;
        }
    } catch (const std::bad_alloc&) {
        return {};
    }
    return {};
}

namespace {

Step done(SaveOutcome::Kind kind, Reason reason = Reason::None, const std::string& backup = {}) {
    return {Then::Done, {kind, reason, backup}};
}
Step failed(Reason reason = Reason::None, const std::string& backup = {}) {
    return done(SaveOutcome::Kind::Failed, reason, backup);
}
Step startAgain() {
    return {Then::StartAgain, {}};
}
Step inPlace() {
    return {Then::InPlace, {}};
}

// What a file opened again for the save, or the failure to, means.
struct Opened {
    Fd file;
    bool readable = false;
};
Opened openOld(const Place& place, Patience& patience);
Step create(const Place& place, std::string_view bytes);
Step replace(const Place& place, const Opened& old, std::string_view bytes, long nameMax, Patience& patience);
Step overwrite(const Place& place, std::string_view bytes, long nameMax, Patience& patience);
Step saveOnceWaiting(const std::string& path, std::string_view bytes, Patience& patience);

Step saveOnce(const std::string& path, std::string_view bytes, const Waiting& waiting) {
    Patience patience(kPatience, waiting);
    Step step = saveOnceWaiting(path, bytes, patience);
    if (patience.cancelled() && step.outcome.kind == SaveOutcome::Kind::Failed)
        step.outcome.reason = Reason::Cancelled;
    return step;
}

// One try; StartAgain when another save replaced the file before anything was written.
Step saveOnceWaiting(const std::string& path, std::string_view bytes, Patience& patience) {
    const auto place = locate(path);
    if (!place)
        return failed();
    const auto folderSystem = fileSystemOf(place->folder.get());
    const auto nodeSystem = place->node ? fileSystemOf(place->node.get()) : folderSystem;
    if (!folderSystem || !nodeSystem || folderSystem->pseudo || nodeSystem->pseudo)
        return failed();
    removeLeftovers(place->folder.get(), place->node ? place->stat->st_uid : ::geteuid());
    if (!place->node)
        return create(*place, bytes);
    // Only the history's own kind of file is ever written: a FIFO, a device or a socket is left be.
    if (!S_ISREG(place->stat->st_mode))
        return failed();
    switch (mayWriteInto(*place)) {
    case MayWrite::Yes:
        break;
    case MayWrite::NotOwn:
        return failed();
    case MayWrite::SeveralNames:
        return failed(Reason::SeveralNames);
    }
    const Opened old = openOld(*place, patience);
    if (!old.file)
        return failed(errno == EWOULDBLOCK ? Reason::Leased : Reason::None);
    Step replaced = replace(*place, old, bytes, folderSystem->nameMax, patience);
    if (replaced.then != Then::InPlace)
        return replaced;
    if (!old.readable) // the old bytes could not be put back
        return failed();
    return overwrite(*place, bytes, folderSystem->nameMax, patience);
}

// The file the replacing save takes its attributes from: read only, where it may be read, which breaks
// no reader's lease; only a file this user may write is ever opened (as the kernel asks for writing).
Opened openOld(const Place& place, Patience& patience) {
    if (::faccessat(AT_FDCWD, procPath(place.node.get()).c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return {};
    Opened opened{reopen(place, O_RDONLY, patience), true};
    if (!opened.file && errno == EACCES)
        opened = {reopen(place, O_WRONLY, patience), false};
    return opened;
}

// The failure that a hold not taken means.
Step notHeld(Hold::Taken taken) {
    switch (taken) {
    case Hold::Taken::Yes:
    case Hold::Taken::Failed:
        break;
    case Hold::Taken::Busy:
        return failed(Reason::Busy);
    case Hold::Taken::BusyWithoutLockFile:
        return failed(Reason::BusyWithoutLockFile);
    case Hold::Taken::TakenByStrangers:
        return failed(Reason::LockTakenByStrangers);
    case Hold::Taken::NoLocks:
        return failed(Reason::NoLocks);
    case Hold::Taken::Leased:
        return failed(Reason::Leased);
    }
    return failed();
}

// Under the file's hold, makes sure the save may go on: the name still leads to the file (else another
// save replaced it meanwhile: start again) and no cut-off save left a copy of its old text beside it.
// The step to take instead where it may not.
std::optional<Step> mayGoOn(const Place& place, int file, long nameMax) {
    if (!stillLeadsTo(place, file))
        return startAgain();
    if (const auto copy = copyLeftOver(place, nameMax))
        return failed(copy->proven ? Reason::CopyLeftOver : Reason::CopyUnproven,
                      place.folderPath + copy->name);
    return std::nullopt;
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

Step create(const Place& place, std::string_view bytes) {
    // The mode a new file gets anywhere: 0666 less the umask, or the folder's default ACL.
    NewFile fresh(place.folder.get(), 0666);
    if (!fresh || !writeAll(fresh.fd(), bytes, 0) || ::fsync(fresh.fd()) != 0)
        return failed();
    return committed(fresh.commit(place.name));
}

// A creation that failed because the folder takes no new file, rather than for want of room, which an
// in-place write would not cure and would only make unsafe.
// Replaces the file at place with a new one holding bytes: the file is whole or untouched.
Step replace(const Place& place, const Opened& old, std::string_view bytes, long nameMax,
             Patience& patience) {
    if (place.stat->st_nlink > 1)
        return inPlace(); // a new file would leave the other names with the old text
    NewFile fresh(place.folder.get(), 0600);
    if (!fresh)
        return folderTakesNoFile(fresh.error()) ? inPlace() : failed();
    switch (takeOverAttributes(fresh.fd(), old.file.get(), *place.stat)) {
    case TakenOver::All:
        break;
    case TakenOver::CannotBeHad:
        return inPlace();
    case TakenOver::Failed:
        return failed();
    }
    if (!writeAll(fresh.fd(), bytes, 0) || ::fsync(fresh.fd()) != 0)
        return failed();
    // The hold a save writing in place takes: none of ours is writing into the old file as it goes.
    const Hold hold(place, patience);
    if (hold.taken() != Hold::Taken::Yes)
        return notHeld(hold.taken());
    if (const auto stop = mayGoOn(place, old.file.get(), nameMax))
        return *stop;
    return committed(fresh.commit(place.name));
}

// ---- in place ----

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
// then is the file cut to their length; any failure puts the old bytes back, from the copy where the
// folder takes one, else from memory.
Step overwrite(const Place& place, std::string_view bytes, long nameMax, Patience& patience) {
    const Hold hold(place, patience);
    if (hold.taken() != Hold::Taken::Yes)
        return notHeld(hold.taken());
    // Opened for writing only now, under the hold: a reader's lease is broken and waited for.
    const Fd opened = reopen(place, O_RDWR, patience);
    if (!opened)
        return failed(errno == EWOULDBLOCK ? Reason::Leased : Reason::None);
    const int file = opened.get();
    if (const auto stop = mayGoOn(place, file, nameMax))
        return *stop;
    Copy copy(place, nameMax);
    std::optional<std::string> old; // where no copy can be had
    switch (copy.keep(file)) {
    case Copy::Kept::Yes:
        break;
    case Copy::Kept::FolderTakesNoFile: {
        const auto st = statOf(file);
        if (!st)
            return failed();
        if (st->st_size > kOldTextInMemory)
            return failed(Reason::TooLong);
        old = readAll(file);
        if (!old)
            return failed();
        break;
    }
    case Copy::Kept::Failed:
        return failed();
    }
    const auto spent = [&copy](SaveOutcome::Kind kind) {
        const std::string path = copy.path();
        return copy.remove() ? done(kind) : done(kind, Reason::CopyNotRemoved, path);
    };
    // Written last of all: the name must still lead here, or another program renamed a file over it
    // while this save wrote, and the bytes went where nobody will look.
    if (writeAll(file, bytes, 0) && ::fsync(file) == 0 && ::ftruncate(file, off_t(bytes.size())) == 0 &&
        ::fsync(file) == 0 && stillLeadsTo(place, file))
        return spent(SaveOutcome::Kind::Saved);
    if (old ? putBack(file, *old) : copy.putBack(file))
        return spent(SaveOutcome::Kind::Failed);
    return done(SaveOutcome::Kind::Damaged, Reason::None, copy.path());
}

} // namespace

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace save
