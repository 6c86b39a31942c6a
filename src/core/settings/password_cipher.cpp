#include "core/settings/password_cipher.h"

#include <QByteArray>
#include <QStringDecoder>

#include <array>
#include <cstring>
#include <gcrypt.h>

namespace kelvora {
namespace {

constexpr int BlockSize = 8;
constexpr int KeySize = 16;

// libgcrypt must be initialised once per process before first use; another
// component may have done it already.
void InitialiseGcrypt()
{
    static const bool initialised = [] {
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_check_version(nullptr);
            // Only the settings password passes through here; secure memory
            // would need privileges the desktop program does not have.
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    (void)initialised;
}

QString CipherFailure(gcry_error_t error)
{
    return QStringLiteral("The proxy password could not be enciphered: %1.")
        .arg(QString::fromUtf8(gcry_strerror(error)));
}

// An open Blowfish ECB handle keyed with the digest of the proxy server text.
class TBlowfish
{
public:
    explicit TBlowfish(const QString &proxyServer)
    {
        InitialiseGcrypt();
        const QByteArray text = proxyServer.toUtf8();
        std::array<unsigned char, KeySize> key {};
        static_assert(KeySize == 16, "MD5 gives 16 bytes");
        gcry_md_hash_buffer(GCRY_MD_MD5, key.data(), text.constData(),
                            static_cast<size_t>(text.size()));
        Error = gcry_cipher_open(&Handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0);
        if (!Error) {
            Error = gcry_cipher_setkey(Handle, key.data(), key.size());
        }
    }

    ~TBlowfish()
    {
        if (Handle) {
            gcry_cipher_close(Handle);
        }
    }

    TBlowfish(const TBlowfish &) = delete;
    TBlowfish &operator=(const TBlowfish &) = delete;

    gcry_error_t Encrypt(QByteArray &blocks)
    {
        if (Error) {
            return Error;
        }
        return gcry_cipher_encrypt(Handle, blocks.data(), static_cast<size_t>(blocks.size()),
                                   nullptr, 0);
    }

    gcry_error_t Decrypt(QByteArray &blocks)
    {
        if (Error) {
            return Error;
        }
        return gcry_cipher_decrypt(Handle, blocks.data(), static_cast<size_t>(blocks.size()),
                                   nullptr, 0);
    }

private:
    gcry_cipher_hd_t Handle = nullptr;
    gcry_error_t Error = 0;
};

} // namespace

QString EncipherPassword(const QString &password, const QString &proxyServer)
{
    QByteArray blocks = password.toUtf8();
    const int remaining = static_cast<int>(blocks.size() % BlockSize);
    // The final block is always present, so that its count byte says where
    // the text ends even when the text fills its blocks exactly.
    blocks.append(BlockSize - remaining, '\0');
    blocks[blocks.size() - 1] = static_cast<char>(remaining);

    TBlowfish cipher(proxyServer);
    if (const gcry_error_t error = cipher.Encrypt(blocks)) {
        throw EPasswordCipher(CipherFailure(error));
    }
    return QString::fromLatin1(blocks.toBase64());
}

std::optional<QString> DecipherPassword(const QString &cipherText, const QString &proxyServer)
{
    for (const QChar c : cipherText) {
        if (c.unicode() > 0x7F) {
            return std::nullopt;
        }
    }
    const QByteArray base64 = cipherText.toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // Only the exact text EncipherPassword writes is accepted: no spaces, no
    // missing padding, no stray bits.
    if (!decoded || decoded.decoded.toBase64() != base64) {
        return std::nullopt;
    }
    QByteArray blocks = std::move(decoded.decoded);
    if (blocks.isEmpty() || blocks.size() % BlockSize != 0) {
        return std::nullopt;
    }

    TBlowfish cipher(proxyServer);
    if (cipher.Decrypt(blocks)) {
        return std::nullopt;
    }
    const int remaining = static_cast<unsigned char>(blocks[blocks.size() - 1]);
    if (remaining >= BlockSize) {
        return std::nullopt;
    }
    const qsizetype textSize = blocks.size() - BlockSize + remaining;
    for (qsizetype i = textSize; i < blocks.size() - 1; ++i) {
        if (blocks[i] != '\0') {
            return std::nullopt;
        }
    }
    blocks.truncate(textSize);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString password = utf8(blocks);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return password;
}

} // namespace kelvora
