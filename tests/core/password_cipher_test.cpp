/*
 * Checks the password cipher against a reference built independently. The reference is Blowfish in
 * ECB mode run through libgcrypt, keyed with the MD5 digest of the proxy server name's UTF-8,
 * computed by Qt. The tests fix the layout: the password's UTF-8 bytes in 8-byte blocks, and a
 * final block of the leftover bytes, zero-filled, whose last byte holds their count. That final
 * block is added even when the length is a multiple of 8. Output is Base64 without line breaks.
 * Deciphering under a different server name, or of malformed input, gives no value.
 */
#include "core/settings/password_cipher.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <gtest/gtest.h>

#include <gcrypt.h>
#include <optional>
#include <vector>

using namespace kelvora;

namespace {

// Blowfish ECB run straight through libgcrypt, keyed with an MD5 digest taken
// from Qt rather than from the unit under test.
QByteArray Blowfish(QByteArray blocks, const QString &proxyServer, bool encrypt)
{
    // Passing nullptr asks for no minimum version; libgcrypt expects this call before first use.
    gcry_check_version(nullptr);
    // The MD5 digest is 16 bytes, which is used directly as the Blowfish key.
    const QByteArray key = QCryptographicHash::hash(proxyServer.toUtf8(), QCryptographicHash::Md5);
    gcry_cipher_hd_t handle = nullptr;
    // libgcrypt returns 0 on success, so EXPECT_FALSE checks that each call worked.
    EXPECT_FALSE(gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0));
    EXPECT_FALSE(gcry_cipher_setkey(handle, key.constData(), static_cast<size_t>(key.size())));
    const auto size = static_cast<size_t>(blocks.size());
    // ECB works in place with no IV, and the size must be a whole number of 8-byte blocks.
    EXPECT_FALSE(encrypt ? gcry_cipher_encrypt(handle, blocks.data(), size, nullptr, 0)
                         : gcry_cipher_decrypt(handle, blocks.data(), size, nullptr, 0));
    gcry_cipher_close(handle);
    return blocks;
}

QString Base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray Plain(const QString &cipherText, const QString &proxyServer)
{
    return Blowfish(QByteArray::fromBase64(cipherText.toLatin1()), proxyServer, false);
}

TEST(PasswordCipher, LengthGrowsByWholeBlocksWithAFinalBlockAlwaysAdded)
{
    struct TCase
    {
        int PasswordBytes;
        int Blocks;
        qsizetype Base64Chars;
    };
    // There are n/8 + 1 blocks, rounded down: 8 bytes make 12 Base64 characters with padding, 16
    // make 24, and 24 make 32.
    const std::vector<TCase> cases = {
        { 0, 1, 12 }, { 1, 1, 12 },  { 7, 1, 12 },  { 8, 2, 24 },
        { 9, 2, 24 }, { 15, 2, 24 }, { 16, 3, 32 }, { 23, 3, 32 },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.PasswordBytes);
        const QString password(c.PasswordBytes, QLatin1Char('p'));
        const QString cipherText = EncipherPassword(password, QStringLiteral("proxy"));
        EXPECT_EQ(cipherText.size(), c.Base64Chars);
        EXPECT_EQ(QByteArray::fromBase64(cipherText.toLatin1()).size(), c.Blocks * 8);
        EXPECT_FALSE(cipherText.contains(QLatin1Char('\n')));
    }
}

TEST(PasswordCipher, FinalBlockHoldsTheRestZeroFilledWithItsCount)
{
    const QString server = QStringLiteral("proxy.example.org");
    struct TCase
    {
        QString Password;
        QByteArray Blocks;
    };
    const std::vector<TCase> cases = {
        { QString(), QByteArray("\0\0\0\0\0\0\0\0", 8) },
        { QStringLiteral("abc"), QByteArray("abc\0\0\0\0\3", 8) },
        { QStringLiteral("abcdefgh"), QByteArray("abcdefgh\0\0\0\0\0\0\0\0", 16) },
        { QStringLiteral("abcdefghijklmno"), QByteArray("abcdefghijklmno\7", 16) },
        // UTF-8 bytes: "ä" is two of them.
        { QString::fromUtf8("p\xC3\xA4ss"), QByteArray("p\xC3\xA4ss\0\0\5", 8) },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Password.toStdString());
        // Deciphering with the reference exposes the raw blocks, count byte included. For example,
        // "abc" ends in four zero bytes and a 3, and 15 bytes end in a 7.
        EXPECT_EQ(Plain(EncipherPassword(c.Password, server), server), c.Blocks);
    }
}

TEST(PasswordCipher, FullBlocksAreEncipheredEachOnTheirOwn)
{
    // ECB: equal plain blocks give equal cipher blocks.
    const QByteArray bytes = QByteArray::fromBase64(
        EncipherPassword(QStringLiteral("abcdefghabcdefgh"), QStringLiteral("p")).toLatin1());
    ASSERT_EQ(bytes.size(), 24);
    // The two equal 8-byte halves of the password encipher to equal blocks.
    EXPECT_EQ(bytes.mid(0, 8), bytes.mid(8, 8));
    // The third block is the added all-zero block, so it differs.
    EXPECT_NE(bytes.mid(0, 8), bytes.mid(16, 8));
}

TEST(PasswordCipher, RoundTripsUnderTheSameServerOnly)
{
    const std::vector<QString> passwords = {
        QString(),
        QStringLiteral("x"),
        QStringLiteral("12345678"),
        QStringLiteral("correct horse battery staple"),
        QString::fromUtf8("p\xC3\xA4\xC3\x9Fw\xC3\xB6rd \xE2\x82\xAC"),
        QString(1, QChar(0)) + QStringLiteral("after a NUL"),
    };
    const std::vector<QString> servers = {
        QString(),
        QStringLiteral("proxy"),
        QStringLiteral("proxy.example.org"),
        QString::fromUtf8("\xC3\xBC"
                          "ber-proxy"),
    };
    for (const QString &password : passwords) {
        for (const QString &server : servers) {
            SCOPED_TRACE((password + QStringLiteral(" @ ") + server).toStdString());
            const QString cipherText = EncipherPassword(password, server);
            EXPECT_EQ(DecipherPassword(cipherText, server), std::optional<QString>(password));
            const QString other = server + QStringLiteral("x");
            // Any change to the server name changes the key, and so the cipher text.
            EXPECT_NE(EncipherPassword(password, other), cipherText);
            // The wrong key yields blocks that fail the layout checks, so nothing is returned.
            EXPECT_EQ(DecipherPassword(cipherText, other), std::nullopt);
        }
    }
}

TEST(PasswordCipher, RejectsWhatItDidNotWrite)
{
    const QString server = QStringLiteral("proxy");
    const QString good = EncipherPassword(QStringLiteral("secret"), server);
    ASSERT_EQ(DecipherPassword(good, server), std::optional<QString>(QStringLiteral("secret")));

    struct TCase
    {
        const char *Why;
        QString CipherText;
    };
    // Each case breaks one rule the decipherer checks. These are: strict Base64 with its padding
    // and nothing else; whole 8-byte blocks; a count byte below 8; a zero fill before it; and
    // UTF-8 content.
    const std::vector<TCase> cases = {
        { "empty", QString() },
        { "not Base64", QStringLiteral("secret!!") },
        { "Base64 of less than a block", Base64(QByteArray(5, 'a')) },
        { "Base64 of a block and a half",
          Base64(Blowfish(QByteArray(16, 'a'), server, true).left(12)) },
        { "padding dropped", good.left(good.indexOf(QLatin1Char('='))) },
        { "line break inside", good.left(4) + QLatin1Char('\n') + good.mid(4) },
        { "space after", good + QLatin1Char(' ') },
        { "letter beyond ASCII", good.left(11) + QChar(0x00E9) },
        { "count byte 8", Base64(Blowfish(QByteArray("abcdefg\x08", 8), server, true)) },
        { "count byte 200", Base64(Blowfish(QByteArray("abcdefg\xC8", 8), server, true)) },
        { "fill not zero", Base64(Blowfish(QByteArray("ab\0\0x\0\0\2", 8), server, true)) },
        { "not UTF-8", Base64(Blowfish(QByteArray("\xFF\xFE\0\0\0\0\0\2", 8), server, true)) },
        { "bit flipped",
          [&] {
              QByteArray bytes = QByteArray::fromBase64(good.toLatin1());
              // Flipping one bit of the single cipher block garbles all 8 bytes after deciphering.
              bytes[7] = static_cast<char>(bytes[7] ^ 0x01);
              return Base64(bytes);
          }() },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(DecipherPassword(c.CipherText, server), std::nullopt);
    }
}

TEST(PasswordCipher, ReadsABlockLaidOutByHand)
{
    const QString server = QStringLiteral("10.0.0.1");
    // Eight password bytes fill the first block exactly, so an all-zero block with count 0
    // follows.
    const QByteArray blocks("password\0\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(DecipherPassword(Base64(Blowfish(blocks, server, true)), server),
              std::optional<QString>(QStringLiteral("password")));
}

} // namespace
