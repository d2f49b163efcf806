// SPDX-License-Identifier: MIT
// Loaded with LD_PRELOAD into history_save: makes one kind of file call fail while the driver has it
// armed (during the save, nothing around it), at the Nth call of that kind or from the Nth on; or holds
// the save still at a chosen call, so that a test can act while it waits.
//
//   SAVE_FAULT_CALL        the kind of call that fails:
//                            write      write, pwrite
//                            fsync      fsync, fdatasync of a file
//                            dirsync    fsync, fdatasync of a folder
//                            ftruncate
//                            rename     rename, renameat, renameat2
//                            link       link, linkat
//                            unlink     unlink, unlinkat
//                            close
//                            create     an open that makes a new file, O_TMPFILE included
//                            open       any other open but O_PATH (a file opened again, a folder read)
//                            fchown, fchmod
//                            fsetxattr  fsetxattr, fremovexattr
//                            fstatfs
//                            lock       fcntl taking a lock (F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW)
//   SAVE_FAULT_AT          N, counted from 1 among the armed calls of that kind
//   SAVE_FAULT_ONWARD      1: every call from the Nth on fails; otherwise the Nth alone
//   SAVE_FAULT_ERROR       EIO (the default), ENOSPC, EDQUOT, EACCES, EPERM, ENOTSUP, EAGAIN, ENOSYS,
//                          ENOLCK, or "short": a write of half what was asked (ENOSPC once that is
//                          nothing)
//   SAVE_FAULT_NO_TMPFILE  1: opening an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as on a file
//                          system that has none
//   SAVE_FAULT_DELAY_MS    N: every armed write, fsync, ftruncate, rename and link first waits a random
//                          0 to N-1 milliseconds, as on a slow disk, so that two saves at once overlap
//   SAVE_STALL_CALL        a kind as above: at its SAVE_STALL_AT-th armed call (1 unless set), before
//                          the call (SAVE_STALL_BEFORE=1) or after it, the save prints "stalled" on
//                          standard error and waits until the file SAVE_STALL_UNTIL exists (at most
//                          30 seconds)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

static int g_armed;
static int g_fired;
static long g_calls;
static long g_stallCalls;

// Arming starts the count afresh, so that a process may arm it for several saves in turn.
void tallirex_faults_arm(int on) {
    if (on)
        g_calls = g_stallCalls = g_fired = 0;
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
    static const struct {
        const char* name;
        int error;
    } errors[] = {{"ENOSPC", ENOSPC}, {"short", ENOSPC},  {"EDQUOT", EDQUOT},
                  {"EACCES", EACCES}, {"EPERM", EPERM},   {"ENOTSUP", ENOTSUP},
                  {"EAGAIN", EAGAIN}, {"ENOSYS", ENOSYS}, {"ENOLCK", ENOLCK}};
    const char* error = setting("SAVE_FAULT_ERROR");
    for (size_t i = 0; i < sizeof errors / sizeof errors[0]; ++i)
        if (strcmp(error, errors[i].name) == 0)
            return errors[i].error;
    return EIO;
}

static void sleepMs(long ms) {
    const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&wait, NULL);
}

static void delay(const char* kind) {
    static unsigned seed;
    static const char* const slow[] = {"write", "fsync", "dirsync", "ftruncate", "rename", "link"};
    const long most = atol(setting("SAVE_FAULT_DELAY_MS"));
    int isSlow = 0;
    for (size_t i = 0; i < sizeof slow / sizeof slow[0]; ++i)
        isSlow |= strcmp(kind, slow[i]) == 0;
    if (most <= 0 || !isSlow)
        return;
    if (seed == 0)
        seed = (unsigned)getpid();
    sleepMs(rand_r(&seed) % most);
}

// Holds the save still when this is the call to stall at, before or after it as asked.
static void stallAt(const char* kind, int before) {
    if (!g_armed || strcmp(setting("SAVE_STALL_CALL"), kind) != 0 ||
        (strcmp(setting("SAVE_STALL_BEFORE"), "1") == 0) != before)
        return;
    const long at = *setting("SAVE_STALL_AT") ? atol(setting("SAVE_STALL_AT")) : 1;
    if (++g_stallCalls != at)
        return;
    fputs("stalled\n", stderr);
    fflush(stderr);
    for (int waited = 0; waited < 3000 && access(setting("SAVE_STALL_UNTIL"), F_OK) != 0; ++waited)
        sleepMs(10);
}

// Counts an armed call of kind and says whether it fails.
static int strikes(const char* kind) {
    if (!g_armed)
        return 0;
    delay(kind);
    stallAt(kind, 1);
    if (strcmp(setting("SAVE_FAULT_CALL"), kind) != 0)
        return 0;
    const long at = atol(setting("SAVE_FAULT_AT"));
    ++g_calls;
    const int hit = strcmp(setting("SAVE_FAULT_ONWARD"), "1") == 0 ? g_calls >= at : g_calls == at;
    g_fired |= hit;
    return hit;
}

// After a call of kind that was not failed: where a test may stall the save. Returns result.
static long after(const char* kind, long result) {
    const int error = errno;
    stallAt(kind, 0);
    errno = error;
    return result;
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

#define PLAIN_FAULT(kind)                                                                                    \
    if (strikes(kind)) {                                                                                     \
        errno = faultError();                                                                                \
        return -1;                                                                                           \
    }

typedef ssize_t (*Write)(int, const void*, size_t);
typedef ssize_t (*Pwrite)(int, const void*, size_t, off_t);
typedef int (*OfFd)(int);
typedef int (*Truncate)(int, off_t);
typedef int (*Rename)(const char*, const char*);
typedef int (*RenameAt)(int, const char*, int, const char*);
typedef int (*RenameAt2)(int, const char*, int, const char*, unsigned);
typedef int (*LinkAt)(int, const char*, int, const char*, int);
typedef int (*Unlink)(const char*);
typedef int (*UnlinkAt)(int, const char*, int);
typedef int (*Open)(const char*, int, ...);
typedef int (*OpenAt)(int, const char*, int, ...);
typedef int (*Open2)(const char*, int);
typedef int (*OpenAt2)(int, const char*, int);
typedef int (*Chown)(int, uid_t, gid_t);
typedef int (*Chmod)(int, mode_t);
typedef int (*SetXattr)(int, const char*, const void*, size_t, int);
typedef int (*RemoveXattr)(int, const char*);
typedef int (*StatFs)(int, struct statfs*);
typedef int (*StatFs64)(int, struct statfs64*);
typedef int (*Fcntl)(int, int, ...);

ssize_t write(int fd, const void* buffer, size_t count) {
    REAL(Write, "write")
    WRITE_FAULT()
    return after("write", real(fd, buffer, count));
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    REAL(Pwrite, "pwrite")
    WRITE_FAULT()
    return after("write", real(fd, buffer, count, offset));
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    REAL(Pwrite, "pwrite64")
    WRITE_FAULT()
    return after("write", real(fd, buffer, count, offset));
}

// A flush of a folder is a kind of its own: it makes a rename or a new name last.
static const char* syncKind(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "dirsync" : "fsync";
}

int fsync(int fd) {
    REAL(OfFd, "fsync")
    const char* kind = syncKind(fd);
    PLAIN_FAULT(kind)
    return (int)after(kind, real(fd));
}

int fdatasync(int fd) {
    REAL(OfFd, "fdatasync")
    const char* kind = syncKind(fd);
    PLAIN_FAULT(kind)
    return (int)after(kind, real(fd));
}

int ftruncate(int fd, off_t length) {
    REAL(Truncate, "ftruncate")
    PLAIN_FAULT("ftruncate")
    return (int)after("ftruncate", real(fd, length));
}

int ftruncate64(int fd, off_t length) {
    REAL(Truncate, "ftruncate64")
    PLAIN_FAULT("ftruncate")
    return (int)after("ftruncate", real(fd, length));
}

int rename(const char* from, const char* to) {
    REAL(Rename, "rename")
    PLAIN_FAULT("rename")
    return (int)after("rename", real(from, to));
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    REAL(RenameAt, "renameat")
    PLAIN_FAULT("rename")
    return (int)after("rename", real(fromFolder, from, toFolder, to));
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    REAL(RenameAt2, "renameat2")
    PLAIN_FAULT("rename")
    return (int)after("rename", real(fromFolder, from, toFolder, to, flags));
}

int link(const char* from, const char* to) {
    REAL(Rename, "link")
    PLAIN_FAULT("link")
    return (int)after("link", real(from, to));
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    REAL(LinkAt, "linkat")
    PLAIN_FAULT("link")
    return (int)after("link", real(fromFolder, from, toFolder, to, flags));
}

int unlink(const char* path) {
    REAL(Unlink, "unlink")
    PLAIN_FAULT("unlink")
    return (int)after("unlink", real(path));
}

int unlinkat(int folder, const char* path, int flags) {
    REAL(UnlinkAt, "unlinkat")
    PLAIN_FAULT("unlink")
    return (int)after("unlink", real(folder, path, flags));
}

// A failing close still closes, as the system's does.
int close(int fd) {
    REAL(OfFd, "close")
    const int closed = real(fd);
    if (closed == 0 && strikes("close")) {
        errno = faultError();
        return -1;
    }
    return (int)after("close", closed);
}

int fchown(int fd, uid_t owner, gid_t group) {
    REAL(Chown, "fchown")
    PLAIN_FAULT("fchown")
    return (int)after("fchown", real(fd, owner, group));
}

int fchmod(int fd, mode_t mode) {
    REAL(Chmod, "fchmod")
    PLAIN_FAULT("fchmod")
    return (int)after("fchmod", real(fd, mode));
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    REAL(SetXattr, "fsetxattr")
    PLAIN_FAULT("fsetxattr")
    return (int)after("fsetxattr", real(fd, name, value, size, flags));
}

int fremovexattr(int fd, const char* name) {
    REAL(RemoveXattr, "fremovexattr")
    PLAIN_FAULT("fsetxattr")
    return (int)after("fsetxattr", real(fd, name));
}

int fstatfs(int fd, struct statfs* buffer) {
    REAL(StatFs, "fstatfs")
    PLAIN_FAULT("fstatfs")
    return (int)after("fstatfs", real(fd, buffer));
}

int fstatfs64(int fd, struct statfs64* buffer) {
    REAL(StatFs64, "fstatfs64")
    PLAIN_FAULT("fstatfs")
    return (int)after("fstatfs", real(fd, buffer));
}

static int takesLock(int command) {
    return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK || command == F_OFD_SETLKW;
}

// Every command's argument is an int or a pointer; passed on as a pointer-sized value, which the
// calling convention hands over alike.
#define FCNTL_BODY(name)                                                                                     \
    REAL(Fcntl, name)                                                                                        \
    va_list arguments;                                                                                       \
    va_start(arguments, command);                                                                            \
    void* argument = va_arg(arguments, void*);                                                               \
    va_end(arguments);                                                                                       \
    if (!takesLock(command))                                                                                 \
        return real(fd, command, argument);                                                                  \
    PLAIN_FAULT("lock")                                                                                      \
    return (int)after("lock", real(fd, command, argument));

int fcntl(int fd, int command, ...) {
    FCNTL_BODY("fcntl")
}

int fcntl64(int fd, int command, ...) {
    FCNTL_BODY("fcntl64")
}

// What kind of call an open with these flags is; NULL for one that is never failed (O_PATH).
static const char* openKind(int flags) {
    if ((flags & O_TMPFILE) == O_TMPFILE || (flags & O_CREAT))
        return "create";
    return (flags & O_PATH) ? NULL : "open";
}

// Whether an open with these flags fails here: an unnamed file where there are none, or the open at
// its turn.
static int openFails(int flags) {
    const int unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    if (unnamed && g_armed && strcmp(setting("SAVE_FAULT_NO_TMPFILE"), "1") == 0) {
        errno = EOPNOTSUPP;
        return 1;
    }
    const char* kind = openKind(flags);
    if (kind && strikes(kind)) {
        errno = faultError();
        return 1;
    }
    return 0;
}

static int opened(int flags, int fd) {
    const char* kind = openKind(flags);
    return kind ? (int)after(kind, fd) : fd;
}

static mode_t modeArgument(int flags, va_list arguments) {
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)
        return (mode_t)va_arg(arguments, int);
    return 0;
}

#define OPEN_BODY(type, name, ...)                                                                           \
    REAL(type, name)                                                                                         \
    va_list arguments;                                                                                       \
    va_start(arguments, flags);                                                                              \
    const mode_t mode = modeArgument(flags, arguments);                                                      \
    va_end(arguments);                                                                                       \
    return openFails(flags) ? -1 : opened(flags, real(__VA_ARGS__, flags, mode));

int open(const char* path, int flags, ...) {
    OPEN_BODY(Open, "open", path)
}

int open64(const char* path, int flags, ...) {
    OPEN_BODY(Open, "open64", path)
}

int openat(int folder, const char* path, int flags, ...) {
    OPEN_BODY(OpenAt, "openat", folder, path)
}

int openat64(int folder, const char* path, int flags, ...) {
    OPEN_BODY(OpenAt, "openat64", folder, path)
}

// What a fortified build calls for an open that takes no mode.
int __open_2(const char* path, int flags) {
    REAL(Open2, "__open_2")
    return openFails(flags) ? -1 : opened(flags, real(path, flags));
}

int __openat_2(int folder, const char* path, int flags) {
    REAL(OpenAt2, "__openat_2")
    return openFails(flags) ? -1 : opened(flags, real(folder, path, flags));
}
