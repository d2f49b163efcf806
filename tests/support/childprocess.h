// SPDX-License-Identifier: MIT
#pragma once

// A process of its own that does something, answers on a pipe whether it did, and keeps it up until the
// object goes: a lock or a lease another program holds on a file. Plain POSIX, no Qt, so that the tests
// of the save on its own may use it too.

#include <cerrno>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace childprocess {

class Answering {
public:
    // work(answer) runs in the child, answer the pipe's end to say more on, and returns whether it did
    // what it was for. Only calls that are safe after a fork there: the test process has threads.
    template <typename Work> explicit Answering(Work work) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            const char done = work(fromChild[1]) ? 'y' : 'n';
            if (::write(fromChild[1], &done, 1) != 1)
                ::_exit(3);
            char go = 0;
            while (::read(toChild[0], &go, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_toChild = toChild[1];
        m_fromChild = fromChild[0];
        char done = 0;
        m_done = m_pid > 0 && ::read(m_fromChild, &done, 1) == 1 && done == 'y';
    }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;
    ~Answering() {
        ::close(m_toChild);
        ::close(m_fromChild);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    // Whether the child did its work.
    bool done() const { return m_done; }

    // What the child said after its answer, if anything (a byte), within ms.
    int said(int ms) const {
        pollfd ready{m_fromChild, POLLIN, 0};
        char byte = 0;
        return ::poll(&ready, 1, ms) == 1 && ::read(m_fromChild, &byte, 1) == 1 ? byte : -1;
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    bool m_done = false;
};

} // namespace childprocess
