// SPDX-License-Identifier: MIT
#include "codepage.h"

#include <QtGlobal>

#include <array>
#include <iconv.h>

namespace codepage {

namespace {

constexpr const char* kUtf16 = "UTF-16LE";

// Whether iconv_open gave a converter: it fails with the descriptor (iconv_t)-1.
bool opened(iconv_t converter) {
    return converter != reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr): iconv's own value
}

// Every character of the code page with its byte: what iconv decodes each byte to, kept only when it
// encodes back to that very byte. Built from iconv at the first save. Encoding the text character by
// character through this table rather than handing it to iconv whole also keeps glibc from dropping
// what it silently skips (tag characters, U+E0000 to U+E007F) instead of writing a '?'.
class CodePage {
public:
    CodePage() {
        m_byteOf.fill(-1);
        const iconv_t decoder = iconv_open(kUtf16, kIconvName);
        const iconv_t encoder = iconv_open(kIconvName, kUtf16);
        if (!opened(decoder) || !opened(encoder))
            qFatal("the C library has no %s converter", kIconvName);
        for (int b = 0; b < 256; ++b) {
            const QByteArray unit = convert(decoder, QByteArray(1, char(b)));
            if (unit.size() != 2)
                continue;
            const char16_t ch = char16_t(uchar(unit[0]) | uchar(unit[1]) << 8);
            if (convert(encoder, unit) == QByteArray(1, char(b)))
                m_byteOf[ch] = qint16(b);
        }
        iconv_close(decoder);
        iconv_close(encoder);
    }

    QByteArray encode(QStringView text, qsizetype& count) const {
        QByteArray bytes;
        bytes.reserve(text.size());
        count = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i].unicode();
            const qint16 byte = m_byteOf[ch];
            if (byte >= 0) {
                bytes += char(byte);
                continue;
            }
            // A surrogate pair is one character, never in the code page.
            if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            bytes += '?';
            ++count;
        }
        return bytes;
    }

private:
    // One character through cd; empty when it has no counterpart.
    static QByteArray convert(iconv_t cd, QByteArray in) {
        char out[8];
        char* inPtr = in.data();
        char* outPtr = out;
        size_t inLeft = size_t(in.size());
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (converted != 0 || inLeft != 0) // failed, or mapped only approximately
            return {};
        return QByteArray(out, outPtr - out);
    }

    std::array<qint16, 0x10000> m_byteOf;
};

} // namespace

QByteArray toWindows1251(QStringView text, qsizetype& unmapped) {
    static const CodePage codePage;
    return codePage.encode(text, unmapped);
}

bool available() {
    const iconv_t encoder = iconv_open(kIconvName, kUtf16);
    if (!opened(encoder))
        return false;
    iconv_close(encoder);
    return true;
}

} // namespace codepage
