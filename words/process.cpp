// SPDX-License-Identifier: MIT
#include "process.h"

#include "codepage.h"

#include <csignal>
#include <iconv.h>

namespace platform {

// Prepares the process through plain C library calls: one changes how a signal is handled
// process-wide, the other probes iconv and keeps nothing open.
void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool historyCodePageAvailable() {
    const iconv_t encoder = iconv_open(codepage::kIconvName, "UTF-16LE");
    if (encoder == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv's own value
        return false;
    iconv_close(encoder);
    return true;
}

} // namespace platform
