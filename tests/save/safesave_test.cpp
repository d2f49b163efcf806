// SPDX-License-Identifier: MIT
// The save on its own, in plain C++: bytes in, an outcome out, no words and no Qt. Run twice by ctest:
// as it is, and with the fault library preloaded (savefaults.c) for the rows that make calls fail.
#include "safesave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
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
    const save::SaveOutcome outcome = save::saveFile(path, bytes);
    tallirex_faults_arm(0);
    fired = tallirex_faults_fired() != 0;
    ::unsetenv("SAVE_FAULT_CALL");
    return outcome;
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
                         [](const testing::TestParamInfo<NoModesRow>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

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
    EXPECT_TRUE(run("fusermount -u '" + mount + "'"));
    for (const save::SaveOutcome& outcome : outcomes)
        EXPECT_TRUE(saved(outcome));
    EXPECT_EQ(names, std::vector<std::string>{"Konvertor.txt"});
}

} // namespace
