// SPDX-License-Identifier: MIT
// Loaded with LD_PRELOAD into history_save: makes one kind of file call fail while the driver has it
// armed (during the save, nothing around it), at the Nth call of that kind or from the Nth on.
//
//   SAVE_FAULT_CALL        write (write, pwrite), fsync (fsync, fdatasync), ftruncate,
//                          rename (rename, renameat, renameat2), link (link, linkat), close,
//                          create (an open that makes a new file, O_TMPFILE included)
//   SAVE_FAULT_AT          N, counted from 1 among the armed calls of that kind
//   SAVE_FAULT_ONWARD      1: every call from the Nth on fails; otherwise the Nth alone
//   SAVE_FAULT_ERROR       EIO (the default), ENOSPC, EDQUOT, EACCES, or "short": a write of half
//                          what was asked (ENOSPC once that is nothing)
//   SAVE_FAULT_NO_TMPFILE  1: opening an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as on a file
//                          system that has none
//   SAVE_FAULT_DELAY_MS    N: every armed write, fsync, ftruncate, rename and link first waits a random
//                          0 to N-1 milliseconds, as on a slow disk, so that two saves at once overlap
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

static int g_armed;
static int g_fired;
static long g_calls;

void tallirex_faults_arm(int on) {
    g_armed = on;
}

int tallirex_faults_fired(void) {
    return g_fired;
}

static const char* setting(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

static int faultError(void) {
    const char* error = setting("SAVE_FAULT_ERROR");
    if (strcmp(error, "ENOSPC") == 0 || strcmp(error, "short") == 0)
        return ENOSPC;
    if (strcmp(error, "EDQUOT") == 0)
        return EDQUOT;
    if (strcmp(error, "EACCES") == 0)
        return EACCES;
    return EIO;
}

static void delay(void) {
    static unsigned seed;
    const long most = atol(setting("SAVE_FAULT_DELAY_MS"));
    if (most <= 0)
        return;
    if (seed == 0)
        seed = (unsigned)getpid();
    const long ms = rand_r(&seed) % most;
    const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&wait, NULL);
}

// Counts an armed call of kind and says whether it fails.
static int strikes(const char* kind) {
    if (!g_armed)
        return 0;
    if (strcmp(kind, "close") != 0 && strcmp(kind, "create") != 0)
        delay();
    if (strcmp(setting("SAVE_FAULT_CALL"), kind) != 0)
        return 0;
    const long at = atol(setting("SAVE_FAULT_AT"));
    ++g_calls;
    const int hit = strcmp(setting("SAVE_FAULT_ONWARD"), "1") == 0 ? g_calls >= at : g_calls == at;
    g_fired |= hit;
    return hit;
}

// The next definition of name (the C library's), into *function, a pointer to a function pointer:
// ISO C has no cast from dlsym's object pointer to a function pointer.
static void resolve(void* function, const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        fprintf(stderr, "savefaults: no %s\n", name);
        abort();
    }
    memcpy(function, &found, sizeof found);
}

#define REAL(type, name)                                                                                     \
    static type real;                                                                                        \
    if (!real)                                                                                               \
        resolve(&real, name);

// A failing write: nothing written and the error, or for "short" half of what was asked.
#define WRITE_FAULT(...)                                                                                     \
    if (strikes("write")) {                                                                                  \
        if (strcmp(setting("SAVE_FAULT_ERROR"), "short") != 0 || count / 2 == 0) {                           \
            errno = faultError();                                                                            \
            return -1;                                                                                       \
        }                                                                                                    \
        count /= 2;                                                                                          \
    }

typedef ssize_t (*Write)(int, const void*, size_t);
typedef ssize_t (*Pwrite)(int, const void*, size_t, off_t);
typedef int (*OfFd)(int);
typedef int (*Truncate)(int, off_t);
typedef int (*Rename)(const char*, const char*);
typedef int (*RenameAt)(int, const char*, int, const char*);
typedef int (*RenameAt2)(int, const char*, int, const char*, unsigned);
typedef int (*LinkAt)(int, const char*, int, const char*, int);
typedef int (*Open)(const char*, int, ...);
typedef int (*OpenAt)(int, const char*, int, ...);

ssize_t write(int fd, const void* buffer, size_t count) {
    REAL(Write, "write")
    WRITE_FAULT()
    return real(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    REAL(Pwrite, "pwrite")
    WRITE_FAULT()
    return real(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    REAL(Pwrite, "pwrite64")
    WRITE_FAULT()
    return real(fd, buffer, count, offset);
}

#define PLAIN_FAULT(kind)                                                                                    \
    if (strikes(kind)) {                                                                                     \
        errno = faultError();                                                                                \
        return -1;                                                                                           \
    }

int fsync(int fd) {
    REAL(OfFd, "fsync")
    PLAIN_FAULT("fsync")
    return real(fd);
}

int fdatasync(int fd) {
    REAL(OfFd, "fdatasync")
    PLAIN_FAULT("fsync")
    return real(fd);
}

int ftruncate(int fd, off_t length) {
    REAL(Truncate, "ftruncate")
    PLAIN_FAULT("ftruncate")
    return real(fd, length);
}

int ftruncate64(int fd, off_t length) {
    REAL(Truncate, "ftruncate64")
    PLAIN_FAULT("ftruncate")
    return real(fd, length);
}

int rename(const char* from, const char* to) {
    REAL(Rename, "rename")
    PLAIN_FAULT("rename")
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    REAL(RenameAt, "renameat")
    PLAIN_FAULT("rename")
    return real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    REAL(RenameAt2, "renameat2")
    PLAIN_FAULT("rename")
    return real(fromFolder, from, toFolder, to, flags);
}

int link(const char* from, const char* to) {
    REAL(Rename, "link")
    PLAIN_FAULT("link")
    return real(from, to);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    REAL(LinkAt, "linkat")
    PLAIN_FAULT("link")
    return real(fromFolder, from, toFolder, to, flags);
}

// A failing close still closes, as the system's does.
int close(int fd) {
    REAL(OfFd, "close")
    const int closed = real(fd);
    if (closed == 0 && strikes("close")) {
        errno = faultError();
        return -1;
    }
    return closed;
}

// Whether an open with these flags fails here: an unnamed file where there are none, or a made file
// at its turn.
static int openFails(int flags) {
    const int unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    if (unnamed && g_armed && strcmp(setting("SAVE_FAULT_NO_TMPFILE"), "1") == 0) {
        errno = EOPNOTSUPP;
        return 1;
    }
    if ((unnamed || (flags & O_CREAT)) && strikes("create")) {
        errno = faultError();
        return 1;
    }
    return 0;
}

static mode_t modeArgument(int flags, va_list arguments) {
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)
        return (mode_t)va_arg(arguments, int);
    return 0;
}

int open(const char* path, int flags, ...) {
    REAL(Open, "open")
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openFails(flags) ? -1 : real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    REAL(Open, "open64")
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openFails(flags) ? -1 : real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    REAL(OpenAt, "openat")
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openFails(flags) ? -1 : real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    REAL(OpenAt, "openat64")
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openFails(flags) ? -1 : real(folder, path, flags, mode);
}
