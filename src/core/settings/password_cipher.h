#pragma once

#include "core/error.h"

#include <QString>

#include <optional>

namespace kelvora {

// The cipher library could not be used (it refused the algorithm or the key).
class EPasswordCipher : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

// The proxy password as it is kept in the settings: Blowfish (ECB) over the
// password's UTF-8 bytes with the MD5 digest of `proxyServer` as the 128-bit
// key, in full 8-byte blocks plus one final block that holds the 0..7 bytes
// left over, zero-filled, with their count in its last byte; all as Base64
// text. An empty password gives 12 characters. Throws EPasswordCipher when the
// cipher library fails.
QString EncipherPassword(const QString &password, const QString &proxyServer);

// Reverses EncipherPassword. No value when `cipherText` is not strict Base64,
// is not a whole number of blocks, its final block is malformed, or the result
// is not UTF-8 text: then it was not enciphered with this key.
std::optional<QString> DecipherPassword(const QString &cipherText, const QString &proxyServer);

} // namespace kelvora
