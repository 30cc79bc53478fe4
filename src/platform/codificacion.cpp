/*
 * Converts text to and from Windows-1252 and finds bytes that do not look like that page. Both
 * conversions share one table for 0x80 to 0x9F, searched by value on the way out and indexed by
 * byte on the way in; elsewhere in the page, byte and character have the same number. The detector
 * works on the raw bytes, so it has to run on them before they are converted.
 */
#include "platform/codificacion.h"

#include <array>

namespace {

// Bytes 0x80..0x9F of Windows-1252; 0 marks the five unused ones.
constexpr std::array<char16_t, 32> kAltos{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QByteArray AWindows1252(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    // Goes by UTF-16 unit: a character stored as a surrogate pair, such as an emoji, becomes two
    // question marks.
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r.append(char(u));
            continue;
        }
        // The five bytes the page leaves unused travel as themselves.
        char b = (u >= 0x80 && u <= 0x9F && kAltos[u - 0x80] == 0) ? char(u) : '?';
        // The table position gives the byte: 0x201C is at index 19, so it becomes 0x80 + 19 =
        // 0x93.
        for (int i = 0; i < int(kAltos.size()); ++i)
            if (kAltos[i] == u && u != 0) {
                b = char(0x80 + i);
                break;
            }
        r.append(b);
    }
    return r;
}

QString DeWindows1252(const QByteArray& bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            r.append(kAltos[b - 0x80] ? QChar(kAltos[b - 0x80]) : QChar(b));
        else
            r.append(QChar(b));
    }
    return r;
}

// Returns the index of the lead byte: "Panadería" saved as UTF-8 holds C3 AD after seven letters,
// so the result is 7.
qsizetype PosicionAjenaWindows1252(const QByteArray& bytes)
{
    // The bounds test makes a sequence cut off by the end of the data count as incomplete.
    const auto continua = [&bytes](qsizetype i) {
        return i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F && kAltos[b - 0x80] == 0)
            return i;
        // A lead byte of UTF-8 followed by all its continuation bytes.
        const int siguen = (b >= 0xC2 && b <= 0xDF) ? 1 : (b >= 0xE0 && b <= 0xEF) ? 2 : (b >= 0xF0 && b <= 0xF4) ? 3 : 0;
        bool utf8 = siguen > 0;
        for (int k = 1; utf8 && k <= siguen; ++k)
            utf8 = continua(i + k);
        if (utf8)
            return i;
    }
    return -1;
}
