// SPDX-License-Identifier: MIT
#include "posixplace.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace save::posix {

namespace {

// A sticky world-writable folder, such as /tmp: anyone may put a name there, only its owner remove it.
bool isSharedFolder(const struct stat& folder) {
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// Whether a node of owner in folder is this user's own or the folder owner's, or the folder is not
// shared: what both fs.protected_symlinks and fs.protected_regular ask.
bool trusted(uid_t owner, const struct stat& folder) {
    return owner == ::geteuid() || !isSharedFolder(folder) || owner == folder.st_uid;
}

std::optional<std::string> linkText(int link) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t size = ::readlinkat(link, "", text.data(), text.size());
        if (size < 0)
            return std::nullopt;
        if (std::size_t(size) < text.size())
            return text.substr(0, std::size_t(size));
        text.resize(text.size() * 2);
    }
}

// The walk along a path, component by component, so that no link is followed without the checks.
class Walk {
public:
    explicit Walk(const std::string& path) {
        push(path);
        startAt(path.starts_with('/'));
    }

    std::optional<Place> toTheEnd() {
        while (m_folder && !m_pending.empty()) {
            Step next = step();
            if (next.kind == Step::Kind::Arrive)
                return std::move(next.place);
            if (next.kind == Step::Kind::Refuse)
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    // What one component made of the walk: it goes on, it has arrived (at place), or the path is
    // refused.
    struct Step {
        enum class Kind { Continue, Arrive, Refuse };
        Kind kind;
        std::optional<Place> place;

        static Step goOn() { return {Kind::Continue, std::nullopt}; }
        static Step refuse() { return {Kind::Refuse, std::nullopt}; }
    };

    // The next component walked.
    Step step() {
        const std::string name = m_pending.front();
        m_pending.pop_front();
        const bool last = m_pending.empty();
        if (name == ".") // a trailing slash asks for a folder, never a file
            return last ? Step::refuse() : Step::goOn();
        Fd node(::openat(m_folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!node)
            return last && errno == ENOENT ? arrive(name, Fd(), std::nullopt) : Step::refuse();
        return stepOnto(name, std::move(node), last);
    }

    // A component that is there: a link is followed, a folder on the way entered, the last arrived at.
    Step stepOnto(const std::string& name, Fd node, bool last) {
        const auto st = statOf(node.get());
        if (!st)
            return Step::refuse();
        if (S_ISLNK(st->st_mode))
            return follow(node.get(), *st) ? Step::goOn() : Step::refuse();
        if (last)
            return name == ".." ? Step::refuse() : arrive(name, std::move(node), st);
        if (!S_ISDIR(st->st_mode))
            return Step::refuse();
        enter(name, std::move(node));
        return Step::goOn();
    }

    // The components of text put before those still to walk; a trailing slash asks for a folder, so it
    // ends in ".".
    void push(const std::string& text) {
        if (text.ends_with('/'))
            m_pending.emplace_front(".");
        std::size_t end = text.size();
        while (end > 0) {
            const std::size_t slash = text.rfind('/', end - 1);
            const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
            if (end > start)
                m_pending.push_front(text.substr(start, end - start));
            if (slash == std::string::npos)
                break;
            end = slash;
        }
    }

    void startAt(bool root) {
        m_folder = Fd(::open(root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        m_where.clear();
        if (root)
            m_where.push_back('/');
    }

    void enter(const std::string& name, Fd folder) {
        m_folder = std::move(folder);
        // Every link is replaced by its text, so each folder in m_where is a real one and ".." can go
        // back by the text alone.
        const bool back = name == ".." && !m_where.empty() && m_where != "/" && !m_where.ends_with("../");
        if (back) {
            const std::size_t slash =
                m_where.size() >= 2 ? m_where.rfind('/', m_where.size() - 2) : std::string::npos;
            m_where.resize(slash == std::string::npos ? 0 : slash + 1);
        } else {
            m_where.append(name).push_back('/');
        }
    }

    // A link, followed where the kernel's protection lets it be: never another user's in a shared
    // folder, never one on a pseudo file system (/proc/self/fd/N names an open file by a text such as
    // "/path/name (deleted)", not by where it is).
    bool follow(int link, const struct stat& st) {
        const auto folder = statOf(m_folder.get());
        const auto fileSystem = fileSystemOf(m_folder.get());
        const auto text = linkText(link);
        // 40: the kernel's own limit on links in one lookup.
        if (!folder || !trusted(st.st_uid, *folder) || !fileSystem || fileSystem->pseudo || !text ||
            text->empty() || ++m_links > 40)
            return false;
        push(*text);
        if (text->starts_with('/'))
            startAt(true);
        return !m_pending.empty(); // a link to "/" names a folder
    }

    Step arrive(const std::string& name, Fd node, std::optional<struct stat> st) {
        return {Step::Kind::Arrive, Place{std::move(m_folder), m_where, name, std::move(node), st}};
    }

    std::deque<std::string> m_pending;
    Fd m_folder;
    std::string m_where;
    int m_links = 0;
};

} // namespace

std::optional<Place> locate(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    return Walk(path).toTheEnd();
}

bool stillLeadsTo(const Place& place, int fd) {
    return namesNode(place.folder.get(), place.name, fd);
}

MayWrite mayWriteInto(const Place& place) {
    const auto folder = statOf(place.folder.get());
    if (!folder || !place.stat)
        return MayWrite::NotOwn;
    // As fs.protected_regular = 2 has it: a sticky folder that its group may write into is shared too.
    const bool shared = (folder->st_mode & S_ISVTX) && (folder->st_mode & (S_IWGRP | S_IWOTH));
    if (!shared)
        return MayWrite::Yes;
    if (place.stat->st_uid != ::geteuid() && place.stat->st_uid != folder->st_uid)
        return MayWrite::NotOwn;
    // A second name there may have been planted by anyone, onto a file of this user's that anyone may
    // write: the history would go to them.
    return place.stat->st_nlink == 1 ? MayWrite::Yes : MayWrite::SeveralNames;
}

} // namespace save::posix
