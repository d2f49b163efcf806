// SPDX-License-Identifier: MIT
// The save on its own, in plain C++: bytes in, an outcome out, no words and no Qt. Run twice by ctest:
// as it is, and with the fault library preloaded (savefaults.c) for the rows that make calls fail.
#include "childprocess.h"
#include "safesave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <ostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" {
// The fault library's switches, when it is loaded.
__attribute__((weak)) void tallirex_faults_arm(int on);
__attribute__((weak)) int tallirex_faults_fired(void);
}

namespace {

using Kind = save::SaveOutcome::Kind;

// A scratch folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/safesave-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        if (!m_path.empty())
            ::nftw(
                m_path.c_str(),
                [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
                FTW_DEPTH | FTW_PHYS);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + '/' + name; }

private:
    std::string m_path;
};

bool writeFile(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written && ::chmod(path.c_str(), mode) == 0;
}

std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<no file>";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct stat statOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        st = {};
    return st;
}

bool faultsLoaded() {
    return tallirex_faults_arm != nullptr;
}

// A save with one kind of call failing from its first turn on with error.
save::SaveOutcome saveWithFault(const std::string& path, const std::string& bytes, const char* call,
                                const char* error, bool& fired) {
    ::setenv("SAVE_FAULT_CALL", call, 1);
    ::setenv("SAVE_FAULT_AT", "1", 1);
    ::setenv("SAVE_FAULT_ONWARD", "1", 1);
    ::setenv("SAVE_FAULT_ERROR", error, 1);
    tallirex_faults_arm(1);
    save::SaveOutcome outcome = save::saveFile(path, bytes);
    tallirex_faults_arm(0);
    fired = tallirex_faults_fired() != 0;
    ::unsetenv("SAVE_FAULT_CALL");
    return outcome;
}

// A row's name as GoogleTest takes it: its words joined by underscores.
template <typename Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

bool saved(const save::SaveOutcome& outcome) {
    return outcome.kind == Kind::Saved || outcome.kind == Kind::SavedNotDurably;
}

// ---- a file system that keeps no modes or owners ----

struct NoModesRow {
    const char* name;
    mode_t mode;       // of the old file
    const char* call;  // made to fail from its first turn on
    const char* error; // with this
    bool fires;        // the call is made at all
};

void PrintTo(const NoModesRow& row, std::ostream* out) {
    *out << row.name;
}

class NoModes : public testing::TestWithParam<NoModesRow> {};

TEST_P(NoModes, theFileIsReplacedAllTheSame) {
    // FAT through FUSE answers ENOSYS to every fchmod and fchown: the file system keeps no modes, and
    // the file is replaced as anywhere else. Where the new file has the old one's mode already, the
    // call is not made at all.
    const NoModesRow& row = GetParam();
    if (!faultsLoaded())
        GTEST_SKIP() << "needs the fault library preloaded, as ctest's safesave_with_faults runs it";
    if (std::string(row.call) == "fchown" && ::geteuid() != 0)
        GTEST_SKIP() << "only root's save gives a new file to another user";
    ScratchFolder folder;
    const std::string target = folder / "Konvertor.txt";
    ASSERT_TRUE(writeFile(target, "old", row.mode));
    if (std::string(row.call) == "fchown") {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }
    const struct stat before = statOf(target);

    for (int round = 0; round < 2; ++round) {
        const std::string text = "new " + std::to_string(round);
        // Held open, so that its inode cannot be taken by the new file.
        const int old = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat oldStat {};
        ASSERT_EQ(::fstat(old, &oldStat), 0);
        bool fired = false;
        const save::SaveOutcome outcome = saveWithFault(target, text, row.call, row.error, fired);
        ::close(old);

        EXPECT_TRUE(saved(outcome)) << row.name << ", save " << round;
        // Once the first save gave the file the new file's mode and owner, nothing is left to change.
        EXPECT_EQ(fired, row.fires && round == 0) << row.name;
        EXPECT_EQ(bytesOf(target), text);
        EXPECT_NE(statOf(target).st_ino, oldStat.st_ino) << "replaced, not written in place";
        if (!row.fires) {
            EXPECT_EQ(statOf(target).st_mode, before.st_mode);
        }
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Konvertor.txt"});
    }
}

INSTANTIATE_TEST_SUITE_P(Save, NoModes,
                         testing::Values(NoModesRow{"fchmod ENOSYS", 0644, "fchmod", "ENOSYS", true},
                                         NoModesRow{"fchown ENOSYS", 0600, "fchown", "ENOSYS", true},
                                         // The new file is made 0600: nothing to change, so nothing to fail.
                                         NoModesRow{"the same mode: no fchmod", 0600, "fchmod", "EIO",
                                                    false}),
                         rowName<NoModesRow>);

bool run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

TEST(FatThroughFuse, savedAgainAndAgain) {
    // Debian's fusefat: a FAT image mounted through FUSE, where fchmod answers ENOSYS.
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no /dev/fuse for this user here: FAT through FUSE is not tried";
    if (!run("command -v fusefat >/dev/null && command -v mkfs.vfat >/dev/null && command -v fusermount "
             ">/dev/null"))
        GTEST_SKIP() << "fusefat, mkfs.vfat or fusermount missing (scripts/install-deps test)";
    ScratchFolder folder;
    const std::string image = folder / "fat.img";
    const std::string mount = folder / "mnt";
    ASSERT_EQ(::mkdir(mount.c_str(), 0755), 0);
    ASSERT_TRUE(run("truncate -s 4M '" + image + "' && mkfs.vfat '" + image + "' >/dev/null"));
    if (!run("fusefat -o rw+ '" + image + "' '" + mount + "' >/dev/null 2>&1"))
        GTEST_SKIP() << "fusefat cannot mount here";
    const std::string target = mount + "/Konvertor.txt";
    std::vector<save::SaveOutcome> outcomes;
    for (const char* text : {"first", "second", "third"}) {
        outcomes.push_back(save::saveFile(target, text));
        EXPECT_EQ(bytesOf(target), text);
    }
    const std::vector<std::string> names = namesIn(mount);
    // FAT keeps no marks: a file by a copy's name, which a cut-off save may have left, is named to the
    // user as one that may not be a copy at all, and the save refuses until the user decides.
    const std::string copyName = target + "-0123456789abcdef.tallirex-backup";
    const bool planted = bool(std::ofstream(copyName, std::ios::binary) << "older"); // FAT takes no chmod
    const save::SaveOutcome refused = save::saveFile(target, "fourth");
    const std::string afterRefusal = bytesOf(target);
    EXPECT_TRUE(run("fusermount -u '" + mount + "'"));
    ASSERT_TRUE(planted);
    EXPECT_EQ(refused.kind, Kind::Failed);
    EXPECT_EQ(refused.reason, save::SaveOutcome::Reason::CopyUnproven);
    EXPECT_EQ(refused.backup, copyName);
    EXPECT_EQ(afterRefusal, "third");
    for (const save::SaveOutcome& outcome : outcomes)
        EXPECT_TRUE(saved(outcome));
    EXPECT_EQ(names, std::vector<std::string>{"Konvertor.txt"});
}

} // namespace

namespace {

// ---- what other programs may hold: read locks and leases ----

// A process of its own that holds something on the file at path until told to let go; it answers on
// a pipe.
class Holder {
public:
    // holding(fd, answer) runs in the child after the file is opened read-only, answer the pipe's end to
    // say more on; it returns whether it holds.
    template <typename Holding>
    Holder(const std::string& path, bool asNobody, Holding holding)
        : m_child([&path, asNobody, &holding](int answer) {
              if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                  ::_exit(2);
              const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
              return fd >= 0 && holding(fd, answer);
          }) {}
    bool holds() const { return m_child.done(); }
    // What the child said after holding, if anything (a byte), within ms.
    int said(int ms) const { return m_child.said(ms); }

private:
    childprocess::Answering m_child;
};

bool readLock(int fd, bool ofd) {
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, ofd ? F_OFD_SETLK : F_SETLK, &whole) == 0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct ReadLockRow {
    const char* name;
    bool inPlace;  // the file has a second name
    bool ofd;      // an open file description's lock, else a process's (POSIX)
    bool asNobody; // the reader is another user, who may only read the file
};

void PrintTo(const ReadLockRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadLocks : public testing::TestWithParam<ReadLockRow> {};

TEST_P(ReadLocks, neverStopTheSave) {
    // Any user who may read the file may lock all of it for reading; the save goes on at once all the
    // same, replacing or writing in place.
    const ReadLockRow& row = GetParam();
    if (row.asNobody && ::geteuid() != 0)
        GTEST_SKIP() << "only root runs a reader as another user here";
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string target = folder / "Konvertor.txt";
    ASSERT_TRUE(writeFile(target, "old", 0644));
    if (row.inPlace) {
        ASSERT_EQ(::link(target.c_str(), (folder / "other.txt").c_str()), 0);
    }
    const Holder reader(target, row.asNobody, [&row](int fd, int) { return readLock(fd, row.ofd); });
    ASSERT_TRUE(reader.holds());
    const auto start = std::chrono::steady_clock::now();

    const save::SaveOutcome outcome = save::saveFile(target, "new");

    EXPECT_TRUE(saved(outcome)) << int(outcome.reason);
    EXPECT_LT(secondsSince(start), 1.0) << "the save did not wait for the reader";
    EXPECT_EQ(bytesOf(target), "new");
    const std::vector<std::string> names = row.inPlace
                                               ? std::vector<std::string>{"Konvertor.txt", "other.txt"}
                                               : std::vector<std::string>{"Konvertor.txt"};
    EXPECT_EQ(namesIn(folder.path()), names);
}

INSTANTIATE_TEST_SUITE_P(Save, ReadLocks,
                         testing::Values(ReadLockRow{"replaced, an OFD read lock", false, true, false},
                                         ReadLockRow{"replaced, a POSIX read lock", false, false, false},
                                         ReadLockRow{"in place, an OFD read lock", true, true, false},
                                         ReadLockRow{"in place, a POSIX read lock", true, false, false},
                                         ReadLockRow{"replaced, another user's read lock", false, true, true},
                                         ReadLockRow{"in place, another user's read lock", true, false,
                                                     true}));

TEST(ReadLocks, withoutALockFileTheBoxSaysWhy) {
    // Where the folder takes no new file, not even the lock file, only the file's own lock is left,
    // which a reader's lock stops: the save gives up after a few seconds and says why.
    if (!faultsLoaded())
        GTEST_SKIP() << "needs the fault library preloaded, as ctest's safesave_with_faults runs it";
    ScratchFolder folder;
    const std::string target = folder / "Konvertor.txt";
    ASSERT_TRUE(writeFile(target, "old", 0644));
    const Holder reader(target, false, [](int fd, int) { return readLock(fd, true); });
    ASSERT_TRUE(reader.holds());
    const auto start = std::chrono::steady_clock::now();

    bool fired = false;
    const save::SaveOutcome outcome = saveWithFault(target, "new", "create", "EACCES", fired);

    EXPECT_TRUE(fired);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_EQ(outcome.reason, save::SaveOutcome::Reason::BusyWithoutLockFile);
    EXPECT_LT(secondsSince(start), 10.0);
    EXPECT_EQ(bytesOf(target), "old");
}

TEST(Locks, aLockLeftAtALaterNameIsRemovedAndAStrangersIsNot) {
    // A stranger's file at the lock file's first name sends saves to the later names, where a kill can
    // leave a lock file of ours: the next save removes that one, and never the stranger's.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root puts a file of another user's in the folder here";
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
    const std::string target = folder / "Konvertor.txt";
    ASSERT_TRUE(writeFile(target, "old", 0644));
    std::ostringstream first;
    first << ".tallirex-lock-" << std::hex << statOf(target).st_ino;
    const std::string strangers = folder / first.str();
    const std::string leftOver = folder / (first.str() + "-2");
    ASSERT_TRUE(writeFile(strangers, "", 0200));
    ASSERT_EQ(::chown(strangers.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(writeFile(leftOver, "", 0200));

    const save::SaveOutcome outcome = save::saveFile(target, "new");

    EXPECT_TRUE(saved(outcome)) << int(outcome.reason);
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{first.str(), "Konvertor.txt"}));
    EXPECT_EQ(statOf(strangers).st_uid, uid_t(65534));
}

TEST(Locks, aFileSystemWithoutThemIsTold) {
    // Where the file system takes no locks, a new file is made all the same (no save of ours can be
    // writing it), but an existing one is not written: two saves could mix their texts. The reason is
    // told.
    if (!faultsLoaded())
        GTEST_SKIP() << "needs the fault library preloaded, as ctest's safesave_with_faults runs it";
    ScratchFolder folder;
    const std::string target = folder / "Konvertor.txt";
    for (const bool existing : {false, true}) {
        bool fired = false;
        const save::SaveOutcome outcome =
            saveWithFault(target, existing ? "second" : "first", "lock", "ENOLCK", fired);

        if (existing) {
            EXPECT_TRUE(fired);
            EXPECT_EQ(outcome.kind, Kind::Failed);
            EXPECT_EQ(outcome.reason, save::SaveOutcome::Reason::NoLocks);
        } else {
            EXPECT_TRUE(saved(outcome));
        }
        EXPECT_EQ(bytesOf(target), "first");
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Konvertor.txt"});
    }
}

TEST(InPlace, aFileTooLongToHoldIsRefusedWhereNoCopyCanBeKept) {
    // Written in place where the folder takes no new file, no copy either: the old text is held in
    // memory to be put back, up to 64 MiB; a longer file is refused before anything is written.
    if (!faultsLoaded())
        GTEST_SKIP() << "needs the fault library preloaded, as ctest's safesave_with_faults runs it";
    ScratchFolder folder;
    const std::string target = folder / "Konvertor.txt";
    for (const std::size_t length : {std::size_t(64) << 20, (std::size_t(64) << 20) + 1}) {
        const std::string old(length, 'o');
        ASSERT_TRUE(writeFile(target, old, 0644));
        bool fired = false;
        const save::SaveOutcome outcome = saveWithFault(target, "new", "create", "EACCES", fired);

        EXPECT_TRUE(fired);
        if (length > (std::size_t(64) << 20)) {
            EXPECT_EQ(outcome.kind, Kind::Failed);
            EXPECT_EQ(outcome.reason, save::SaveOutcome::Reason::TooLong);
            EXPECT_TRUE(bytesOf(target) == old) << "untouched";
        } else {
            EXPECT_TRUE(saved(outcome)) << int(outcome.reason);
            EXPECT_EQ(bytesOf(target), "new");
        }
    }
}

TEST(Waiting, theCallerIsAskedInShortTurnsAndMayGiveUp) {
    // While another program holds the file locked for writing, the save asks its caller about every
    // 10 ms whether to go on: it gives up when told (nothing written), or saves once the lock is gone.
    ScratchFolder folder;
    const std::string target = folder / "Konvertor.txt";
    ASSERT_TRUE(writeFile(target, "old", 0644));
    for (const bool giveUp : {true, false}) {
        const int holder = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &whole), 0);
        std::thread letGo([holder, giveUp]() {
            std::this_thread::sleep_for(std::chrono::milliseconds(giveUp ? 600 : 300));
            ::close(holder);
        });
        int calls = 0;
        auto last = std::chrono::steady_clock::now();
        double largestGap = 0;
        const save::Waiting waiting = [&](std::chrono::milliseconds waited) {
            ++calls;
            largestGap = std::max(largestGap, secondsSince(last));
            last = std::chrono::steady_clock::now();
            return !giveUp || waited < std::chrono::milliseconds(200);
        };

        const save::SaveOutcome outcome = save::saveFile(target, "new", waiting);

        letGo.join();
        EXPECT_GE(calls, 5);
        EXPECT_LT(largestGap, 0.05) << "asked in short turns";
        if (giveUp) {
            EXPECT_EQ(outcome.kind, Kind::Failed);
            EXPECT_EQ(outcome.reason, save::SaveOutcome::Reason::Cancelled);
            EXPECT_EQ(bytesOf(target), "old");
        } else {
            EXPECT_TRUE(saved(outcome));
            EXPECT_EQ(bytesOf(target), "new");
        }
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Konvertor.txt"});
    }
}

// ---- leases ----

volatile sig_atomic_t g_leaseBroken = 0;

struct LeaseRow {
    const char* name;
    bool inPlace;   // the file has a second name
    int letGoAfter; // ms after the break began; -1: never
    bool saved;     // the save worked
    bool broken;    // the lease was broken
};

void PrintTo(const LeaseRow& row, std::ostream* out) {
    *out << row.name;
}

class Leases : public testing::TestWithParam<LeaseRow> {};

TEST_P(Leases, neitherFreezeTheSaveNorAreBrokenForNothing) {
    // A program's read lease on the file: the replacing save opens the old file for reading only, which
    // breaks no read lease; the in-place save's opening for writing starts the break and tries again
    // until the holder lets go, or gives up within seconds (the kernel would make it wait 45).
    const LeaseRow& row = GetParam();
    ScratchFolder folder;
    const std::string target = folder / "Konvertor.txt";
    ASSERT_TRUE(writeFile(target, "old", 0644));
    if (row.inPlace) {
        ASSERT_EQ(::link(target.c_str(), (folder / "other.txt").c_str()), 0);
    }
    const int letGoAfter = row.letGoAfter;
    const Holder holder(target, false, [letGoAfter](int fd, int answer) {
        struct sigaction on {};
        on.sa_handler = [](int) { g_leaseBroken = 1; };
        ::sigaction(SIGIO, &on, nullptr);
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0)
            return false;
        // Answers once the break began (and lets go after a while) in a thread of the child's own.
        std::thread([fd, answer, letGoAfter]() {
            while (!g_leaseBroken)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (::write(answer, "b", 1) != 1)
                return;
            if (letGoAfter >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(letGoAfter));
                ::fcntl(fd, F_SETLEASE, F_UNLCK);
            }
        }).detach();
        return true;
    });
    if (!holder.holds())
        GTEST_SKIP() << "no lease on the file for this user here";
    const auto start = std::chrono::steady_clock::now();

    const save::SaveOutcome outcome = save::saveFile(target, "new");

    const double took = secondsSince(start);
    EXPECT_EQ(saved(outcome), row.saved) << int(outcome.reason);
    EXPECT_EQ(bytesOf(target), row.saved ? "new" : "old");
    if (!row.saved) {
        EXPECT_EQ(outcome.reason, save::SaveOutcome::Reason::Leased);
    }
    EXPECT_LT(took, 10.0) << "no wait for the kernel's lease-break time";
    if (row.letGoAfter > 0) {
        EXPECT_GE(took, row.letGoAfter / 1000.0) << "the save waited for the holder to let go";
    }
    EXPECT_EQ(holder.said(200) == 'b', row.broken) << "the lease was broken only to write into the file";
}

INSTANTIATE_TEST_SUITE_P(Save, Leases,
                         testing::Values(LeaseRow{"replaced: no break", false, 0, true, false},
                                         LeaseRow{"in place, let go after 300 ms", true, 300, true, true},
                                         LeaseRow{"in place, never let go", true, -1, false, true}),
                         rowName<LeaseRow>);

} // namespace
