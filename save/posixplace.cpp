// SPDX-License-Identifier: MIT
#include "posixplace.h"

#include <QList>

#include <cerrno>
#include <deque>
#include <fcntl.h>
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

std::optional<QByteArray> linkText(int link) {
    QByteArray text(256, '\0');
    for (;;) {
        const ssize_t size = ::readlinkat(link, "", text.data(), size_t(text.size()));
        if (size < 0)
            return std::nullopt;
        if (size < text.size())
            return text.left(size);
        text.resize(text.size() * 2);
    }
}

// The walk along a path, component by component, so that no link is followed without the checks.
class Walk {
public:
    explicit Walk(const QByteArray& path) {
        push(path);
        startAt(path.startsWith('/'));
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
        const QByteArray name = m_pending.front();
        m_pending.pop_front();
        const bool last = m_pending.empty();
        if (name == ".") // a trailing slash asks for a folder, never a file
            return last ? Step::refuse() : Step::goOn();
        Fd node(::openat(m_folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!node)
            return last && errno == ENOENT ? arrive(name, Fd(), std::nullopt) : Step::refuse();
        return stepOnto(name, std::move(node), last);
    }

    // A component that is there: a link is followed, a folder on the way entered, the last arrived at.
    Step stepOnto(const QByteArray& name, Fd node, bool last) {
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
    void push(const QByteArray& text) {
        QList<QByteArray> parts = text.split('/');
        if (text.endsWith('/'))
            parts.append(".");
        for (auto it = parts.crbegin(); it != parts.crend(); ++it)
            if (!it->isEmpty())
                m_pending.push_front(*it);
    }

    void startAt(bool root) {
        m_folder = Fd(::open(root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        m_where = root ? "/" : "";
    }

    void enter(const QByteArray& name, Fd folder) {
        m_folder = std::move(folder);
        // Every link is replaced by its text, so each folder in m_where is a real one and ".." can go
        // back by the text alone.
        const qsizetype cut = m_where.lastIndexOf('/', m_where.size() - 2) + 1;
        const bool back = name == ".." && !m_where.isEmpty() && m_where != "/" && !m_where.endsWith("../");
        m_where = back ? m_where.left(cut) : m_where + name + '/';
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
            text->isEmpty() || ++m_links > 40)
            return false;
        push(*text);
        if (text->startsWith('/'))
            startAt(true);
        return !m_pending.empty(); // a link to "/" names a folder
    }

    Step arrive(const QByteArray& name, Fd node, std::optional<struct stat> st) {
        return {Step::Kind::Arrive, Place{std::move(m_folder), m_where, name, std::move(node), st}};
    }

    std::deque<QByteArray> m_pending;
    Fd m_folder;
    QByteArray m_where;
    int m_links = 0;
};

} // namespace

std::optional<Place> locate(const QByteArray& path) {
    if (path.isEmpty())
        return std::nullopt;
    return Walk(path).toTheEnd();
}

bool stillLeadsTo(const Place& place, int fd) {
    const auto named = statAt(place.folder.get(), place.name);
    const auto opened = statOf(fd);
    return named && opened && sameNode(*named, *opened);
}

bool mayWriteInto(const Place& place) {
    const auto folder = statOf(place.folder.get());
    return folder && place.stat && trusted(place.stat->st_uid, *folder);
}

} // namespace save::posix
