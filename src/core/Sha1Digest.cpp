#include "core/Sha1Digest.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <cstring>

void sha1Digest(const void* data, uint32_t length, uint8_t digest[20])
{
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayView(static_cast<const char*>(length ? data : ""), qsizetype(length)), QCryptographicHash::Sha1);
    std::memcpy(digest, hash.constData(), 20);
}

void toHex(const uint8_t digest[20], char text[41])
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 20; ++i) {
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 0x0F];
    }
    text[40] = 0;
}

std::string sha1Hex(const std::string& text)
{
    uint8_t digest[20];
    sha1Digest(text.data(), static_cast<uint32_t>(text.size()), digest);
    char hex[41];
    toHex(digest, hex);
    return hex;
}
