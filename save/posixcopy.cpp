// SPDX-License-Identifier: MIT
#include "posixcopy.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace save::posix {

namespace {

constexpr std::string_view kSuffix = ".tallirex-backup";
constexpr std::size_t kRandomDigits = 16;
constexpr const char* kMark = "user.tallirex.copy";

// ---- SHA-256, as FIPS 180-4 gives it ----

constexpr std::array<std::uint32_t, 64> kRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void compress(std::array<std::uint32_t, 8>& h, const unsigned char* block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t)
        w[t] = std::uint32_t(block[4 * t]) << 24 | std::uint32_t(block[4 * t + 1]) << 16 |
               std::uint32_t(block[4 * t + 2]) << 8 | std::uint32_t(block[4 * t + 3]);
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    auto [a, b, c, d, e, f, g, k] = h;
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t t1 =
            k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRounds[t] + w[t];
        const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add = {a, b, c, d, e, f, g, k};
    for (std::size_t i = 0; i < 8; ++i)
        h[i] += add[i];
}

// ---- names and marks ----

// The part of a copy's name before its random digits, which ties it to the file's name.
std::string stemOf(const std::string& name, long nameMax) {
    const auto room = std::size_t(std::max<long>(nameMax, 0));
    if (name.size() + 1 + kRandomDigits + kSuffix.size() <= room)
        return name;
    const std::string hash = '-' + sha256Hex(name);
    std::size_t keep = room > hash.size() + 1 + kRandomDigits + kSuffix.size()
                           ? room - hash.size() - 1 - kRandomDigits - kSuffix.size()
                           : 0;
    keep = std::min(keep, name.size());
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) // inside a UTF-8 sequence
        --keep;
    return name.substr(0, keep) + hash;
}

// The stem of a copy's name, where name is one.
std::optional<std::string> stemOfCopyName(const std::string& name) {
    const std::size_t tail = 1 + kRandomDigits + kSuffix.size();
    if (name.size() <= tail || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return std::nullopt;
    const std::size_t digits = name.size() - kSuffix.size() - kRandomDigits;
    if (name[digits - 1] != '-' ||
        name.find_first_not_of("0123456789abcdef", digits) != name.size() - kSuffix.size())
        return std::nullopt;
    return name.substr(0, digits - 1);
}

// Tries fresh names "<stem>-<random digits>.tallirex-backup" with take until one is not yet taken
// (take fails with EEXIST): the name, or empty with errno set.
template <typename Take> std::string takeFreshName(const std::string& stem, const Take& take) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const auto digits = randomHex(kRandomDigits);
        if (!digits)
            return {};
        std::string name = stem + '-' + *digits + std::string(kSuffix);
        if (take(name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

std::string markOf(const struct stat& file, const char* state) {
    char text[80];
    std::snprintf(text, sizeof text, "%llu %llu %s", static_cast<unsigned long long>(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino), state);
    return text;
}

enum class Judged { NotACopy, Spent, Kept, Unproven };

// What the node named name in the folder is to place's file.
Judged judge(const Place& place, const std::string& name, long nameMax, const Fd& copy) {
    const auto named = statAt(place.folder.get(), name);
    const auto opened = copy ? statOf(copy.get()) : std::nullopt;
    if (!named || !opened || !sameNode(*named, *opened) || !S_ISREG(opened->st_mode) ||
        opened->st_nlink != 1 || (opened->st_uid != ::geteuid() && opened->st_uid != 0))
        return Judged::NotACopy;
    char value[80];
    const ssize_t size = ::fgetxattr(copy.get(), kMark, value, sizeof value - 1);
    if (size < 0) {
        // Marks kept, but none on it: anybody's file that happens to have such a name.
        if (errno != ENOTSUP)
            return Judged::NotACopy;
        return stemOfCopyName(name) == stemOf(place.name, nameMax) ? Judged::Unproven : Judged::NotACopy;
    }
    const std::string mark(value, std::size_t(size));
    for (const char* state : {"copying", "spent"})
        if (mark == markOf(*place.stat, state))
            return Judged::Spent;
    return mark == markOf(*place.stat, "kept") ? Judged::Kept : Judged::NotACopy;
}

} // namespace

std::string sha256Hex(std::string_view bytes) {
    std::array<std::uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::string padded(bytes);
    padded += static_cast<char>(0x80);
    while (padded.size() % 64 != 56)
        padded += '\0';
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    for (int shift = 56; shift >= 0; shift -= 8)
        padded += static_cast<char>((bits >> shift) & 0xFF);
    for (std::size_t at = 0; at < padded.size(); at += 64)
        compress(h, reinterpret_cast<const unsigned char*>(padded.data() + at));
    std::string text;
    for (const std::uint32_t word : h) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", unsigned(word));
        text += digits;
    }
    return text;
}

Copy::Kept Copy::keep(int file) {
    const auto failed = [this](int error) {
        if (m_name.empty())
            m_fd.reset(); // unnamed, or never made: nothing stays
        else
            remove();
        return folderTakesNoFile(error) ? Kept::FolderTakesNoFile : Kept::Failed;
    };
    const std::string stem = stemOf(m_place.name, m_nameMax);
    // Unnamed while it is made, where the file system has unnamed files: it takes its name only once
    // whole, marked and on the disk, so that a kill meanwhile leaves nothing behind.
    m_fd = Fd(::openat(m_place.folder.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (m_fd) {
        m_marked = mark("kept");
        if ((!m_marked && errno != ENOTSUP) || !copyAll(file, m_fd.get()) || ::fsync(m_fd.get()) != 0)
            return failed(errno);
        m_name = takeFreshName(stem, [this](const std::string& name) {
            return linkUnnamed(m_fd.get(), m_place.folder.get(), name);
        });
        if (m_name.empty())
            return failed(errno);
    } else {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return failed(errno);
        m_name = takeFreshName(stem, [this](const std::string& name) {
            m_fd = Fd(::openat(m_place.folder.get(), name.c_str(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
            return bool(m_fd);
        });
        if (m_name.empty())
            return failed(errno);
        // Named from its making: marked at once, before a byte is in it (a kill in between leaves an
        // empty file without a mark, nobody's copy); a file system that keeps no marks leaves the name
        // alone to tell it.
        m_marked = mark("copying");
        if (!m_marked && errno != ENOTSUP)
            return failed(errno);
        // One flush for the text and the mark that says it is whole.
        if (!copyAll(file, m_fd.get()) || (m_marked && !mark("kept")) || ::fsync(m_fd.get()) != 0)
            return failed(errno);
    }
    // Its name on the disk too, for a power cut during the write. Where the folder cannot be flushed
    // the save goes on, no worse off than with no copy: once written, the file is on the disk whatever
    // the folder holds.
    syncFolder(m_place.folder.get());
    return Kept::Yes;
}

bool Copy::putBack(int file) const {
    const auto length = copyAll(m_fd.get(), file);
    if (!length || ::ftruncate(file, *length) != 0) {
        // Failed half way or at once: the file may hold the old text whole all the same, as the
        // comparison below tells.
    }
    // A failed flush leaves unknown what the disk holds, whatever a read shows.
    return ::fsync(file) == 0 && sameBytes(file, m_fd.get()) == true;
}

bool Copy::mark(const char* state) {
    const std::string value = markOf(*m_place.stat, state);
    return ::fsetxattr(m_fd.get(), kMark, value.data(), value.size(), 0) == 0;
}

bool Copy::remove() {
    if (!m_fd)
        return true;
    // Spent first: should the removal fail, the next save knows the copy for one it may remove.
    if (m_marked && !mark("spent")) {
        // Still "kept": the next save refuses and names it, the safe side.
    }
    const bool removed = namesNode(m_place.folder.get(), m_name, m_fd.get()) &&
                         ::unlinkat(m_place.folder.get(), m_name.c_str(), 0) == 0;
    if (removed)
        m_fd.reset();
    return removed;
}

std::string Copy::path() const {
    return m_fd ? m_place.folderPath + m_name : std::string();
}

std::optional<LeftOverCopy> copyLeftOver(const Place& place, long nameMax) {
    Fd listing(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listing ? ::fdopendir(listing.get()) : nullptr;
    if (!dir)
        return std::nullopt;
    (void)listing.release(); // closed with dir
    std::optional<LeftOverCopy> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name(entry->d_name);
        if (!stemOfCopyName(name))
            continue;
        const Fd copy(::openat(place.folder.get(), name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        switch (judge(place, name, nameMax, copy)) {
        case Judged::NotACopy:
            break;
        case Judged::Spent:
            // Made before the file was touched, or after it was whole again: its text is nowhere needed.
            ::unlinkat(place.folder.get(), name.c_str(), 0);
            break;
        case Judged::Kept:
            if (!found || !found->proven)
                found = LeftOverCopy{name, true};
            break;
        case Judged::Unproven:
            if (!found)
                found = LeftOverCopy{name, false};
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace save::posix
