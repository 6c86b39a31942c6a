/*
 * Checks SerializeLeagueFile and ParseLeagueFile against hand-built bytes, and ReadLeagueFile and
 * WriteLeagueFile through the file system. Expected files are assembled from little-endian 16-bit
 * words and UTF-16 text, so SmallFileBytes spells out the layout of each section. The tests cover
 * padding of team names, the reversal of entries on read, trailing sections that may be absent,
 * the BMP picture section and its 16-bit size word, errors that carry a byte offset, and the
 * additions block that the classic oracle reader skips.
 */
#include "core/error.h"
#include "core/league/league_file.h"
#include "oracles/classic_league_reader.h"
#include "support/league_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Each value is written low byte first as a 16-bit word, so 2014 (0x07DE) becomes DE 07; only the
// low 16 bits are kept.
QByteArray Words(std::initializer_list<int> words)
{
    QByteArray bytes;
    for (const int w : words) {
        bytes.append(static_cast<char>(w & 0xFF));
        bytes.append(static_cast<char>((w >> 8) & 0xFF));
    }
    return bytes;
}

// Right for ASCII only: each byte gets a zero high byte, which is its UTF-16 little-endian code
// unit.
QByteArray Utf16(const char *text)
{
    QByteArray bytes;
    for (const char *p = text; *p; ++p) {
        bytes.append(*p);
        bytes.append('\0');
    }
    return bytes;
}

// The smallest league with every section: two teams, one entry, no picture.
TLeague SmallLeague()
{
    // Places run opposite to the team numbers: A is second and BC first.
    TLeague league = MakeLeague({ "A", "BC" });
    league.Name = QStringLiteral("XY");
    league.Teams[1].Position = 2;
    league.Teams[2].Position = 1;
    league.UpdateId = 7;
    league.EditedAfterDownload = false;
    return league;
}

TMatchEntry SmallEntry()
{
    TMatchEntry e = Played(3, 1, 2, 2, 1);
    e.HomeWinPct = 50;
    e.DrawPct = 30;
    e.AwayWinPct = 20;
    return e;
}

// The 68 bytes: an 11-word header (name length 2 at 0, team count 2 at 4, name width 2 at 6, entry
// count 1 at 8, picture size 0 at 10, update id 7 at 12, download day, month and year at 16–21),
// the name at 22, the points words at 26, team names padded to width 2 at 32, places at 40, one
// 11-word entry at 44 with its round at 50 and teams at 52 and 54, then the no-draw flag at 66 and
// the edited flag at 67.
QByteArray SmallFileBytes()
{
    return Words({ 2, 0, 2, 2, 1, 0, 7, 0, 0, 0, 0 }) + Utf16("XY") + Words({ 3, 1, 0 })
        + Utf16("A ") + Utf16("BC") + Words({ 2, 1 })
        + Words({ 1, 8, 2014, 3, 1, 2, 2, 1, 50, 30, 20 }) + QByteArray("\0\0", 2);
}

// Each value as four bytes, low byte first.
QByteArray Dwords(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (const quint32 v : values) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>((v >> shift) & 0xFF));
    }
    return bytes;
}

// A BMP file image: file header, information header declaring `width` x `height`
// pixels of `bitCount` bits with `compression` (0 none, 1 RLE8), colour table, pixels.
QByteArray Bmp(qint32 width, qint32 height, int bitCount, quint32 compression,
               const QByteArray &colours, const QByteArray &pixels)
{
    // Pixel data starts after the 14-byte file header, the 40-byte information header and the
    // colour table; with 256 grey entries that is 14 + 40 + 1024 = 1078.
    const auto dataOffset = static_cast<quint32>(14 + 40 + colours.size());
    // The file size field is the data offset plus the pixel bytes, and the colour count is the
    // table size over 4 bytes an entry.
    return QByteArray("BM") + Dwords({ dataOffset + quint32(pixels.size()), 0, dataOffset })
        + Dwords({ 40, quint32(width), quint32(height) }) + Words({ 1, bitCount })
        + Dwords(
               { compression, quint32(pixels.size()), 2835, 2835, quint32(colours.size() / 4), 0 })
        + colours + pixels;
}

// 256 grey levels.
QByteArray GreyColours()
{
    // Each entry holds the same level for blue, green and red, then a zero byte.
    QByteArray colours;
    for (int i = 0; i < 256; ++i)
        colours += QByteArray(3, static_cast<char>(i)) + '\0';
    return colours;
}

// RLE8 pixels of colour 5: runs of at most 255 pixels, an end of line after
// each row and an end of bitmap.
QByteArray Rle8Rows(int width, int height)
{
    // A row of 1000 becomes runs of 255, 255, 255 and 235, each a count byte followed by colour
    // index 5.
    QByteArray row;
    for (int left = width; left > 0; left -= 255)
        row += QByteArray(1, static_cast<char>(std::min(left, 255))) + '\5';
    row += QByteArray("\0\0", 2);
    // Every row ends with the end-of-line pair 0 0, and the bitmap with 0 1.
    return row.repeated(height) + QByteArray("\0\1", 2);
}

// The small league file with this picture section.
QByteArray WithPicture(const QByteArray &section);

QImage Flag()
{
    // The top 15 of 45 rows are red, the rest white.
    QImage flag(90, 45, QImage::Format_RGB32);
    flag.fill(Qt::white);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 90; ++x)
            flag.setPixel(x, y, qRgb(200, 0, 0));
    return flag;
}

QByteArray WithPicture(const QByteArray &section)
{
    QByteArray bytes = SmallFileBytes();
    // The size word at offset 10 gets the section length, and the section goes in at offset 66,
    // between the entry and the two flag bytes; a length over 65535 would lose its high bits in
    // Words.
    bytes.replace(10, 2, Words({ static_cast<int>(section.size()) }));
    bytes.insert(66, section);
    return bytes;
}

} // namespace

// SmallLeague has both flags false, which gives the two final zero bytes.
TEST(LeagueFile, SmallLeagueIsByteExact)
{
    TLeague league = SmallLeague();
    league.DownloadDay = 5; // a plain save writes 0 whatever the record holds
    const QByteArray bytes = SerializeLeagueFile(league, MakeList({ SmallEntry() }), QImage());
    ASSERT_EQ(bytes.size(), 68);
    EXPECT_EQ(bytes, SmallFileBytes());
}

// With no teams and no entries the team, place and entry sections vanish: the header with name
// length 1 and zero counts, the name, the points words, and both flags set to 1.
TEST(LeagueFile, EmptyLeagueHasHeaderNamesPointsAndFlags)
{
    TLeague league;
    league.Name = QStringLiteral("E");
    league.NoDraws = true;
    const QByteArray bytes = SerializeLeagueFile(league, TMatchList(), QImage());
    EXPECT_EQ(bytes,
              Words({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }) + Utf16("E") + Words({ 3, 1, 0 })
                  + QByteArray("\1\1", 2));
}

// The width padding of "A " is removed on read, giving "A".
TEST(LeagueFile, ReadsSmallLeagueBack)
{
    const TLeagueFileContents read = ParseLeagueFile(SmallFileBytes()).Value();
    EXPECT_EQ(read.League.Name, QStringLiteral("XY"));
    EXPECT_EQ(read.League.TeamCount, 2);
    EXPECT_EQ(read.League.Teams[1].Name, QStringLiteral("A"));
    EXPECT_EQ(read.League.Teams[2].Name, QStringLiteral("BC"));
    EXPECT_EQ(read.League.Teams[1].Position, 2);
    EXPECT_EQ(read.League.UpdateId, 7);
    EXPECT_FALSE(read.League.NoDraws);
    EXPECT_FALSE(read.League.EditedAfterDownload);
    ASSERT_EQ(read.Matches.size(), 1U);
    EXPECT_EQ(*read.Matches.begin(), SmallEntry());
    EXPECT_TRUE(read.Picture.isNull());
}

// Width 5 comes from " ABCD", and "AB " is padded to five with spaces on write; on read blanks at
// both ends are stripped, so the names' own spaces are lost too.
TEST(LeagueFile, PaddingIsStrippedIncludingSpacesOfTheName)
{
    TLeague league = MakeLeague({ "AB", " ABCD" });
    league.Teams[1].Name = QStringLiteral("AB ");
    const QByteArray bytes = SerializeLeagueFile(league, TMatchList(), QImage());
    // NameWidth is the longest name; the shorter is padded with spaces.
    EXPECT_EQ(bytes.mid(6, 2), Words({ 5 }));
    EXPECT_EQ(bytes.mid(28, 20), Utf16("AB   ") + Utf16(" ABCD"));
    const TLeagueFileContents read = ParseLeagueFile(bytes).Value();
    EXPECT_EQ(read.League.Teams[1].Name, QStringLiteral("AB"));
    EXPECT_EQ(read.League.Teams[2].Name, QStringLiteral("ABCD"));
}

// Tail values 101, 102 and 103 go to the entries in list order.
TEST(LeagueFile, EntriesAreReversedOnReadAndTailFollowsFileOrder)
{
    TLeague league = MakeLeague({ "A", "B" });
    TMatchList list = MakeList({ Played(1, 1, 2, 1, 0), Played(2, 2, 1, 0, 0), Upcoming(3, 1, 2) });
    int tail = 100;
    for (TMatchEntry &e : list)
        e.TailValue = static_cast<quint16>(++tail);
    TWriteOptions options;
    options.WriteTail = true;
    // WriteTail adds one word per entry after the flags: 6 bytes for three entries.
    const QByteArray bytes = SerializeLeagueFile(league, list, QImage(), options);

    const TLeagueFileContents read = ParseLeagueFile(bytes).Value();
    std::vector<TMatchEntry> got(read.Matches.begin(), read.Matches.end());
    std::vector<TMatchEntry> written(list.begin(), list.end());
    ASSERT_EQ(got.size(), 3U);
    // Reading prepends, so the list comes back reversed, each entry with its own tail word.
    EXPECT_EQ(got[0], written[2]);
    EXPECT_EQ(got[1], written[1]);
    EXPECT_EQ(got[2], written[0]);
    EXPECT_EQ(got[2].TailValue, 101);
    EXPECT_EQ(got[0].TailValue, 103);

    // Writing that list again gives the reversed file order; without the tail option no tail.
    const QByteArray again = SerializeLeagueFile(read.League, read.Matches, QImage());
    // The plain write leaves those 6 tail bytes out.
    EXPECT_EQ(again.size(), bytes.size() - 6);
    const TLeagueFileContents twice = ParseLeagueFile(again).Value();
    // Written reversed and read reversed again, the list is back in its first order, with round 1
    // at the head and no tail word.
    EXPECT_EQ(twice.Matches.begin()->Round, 1);
    EXPECT_EQ(twice.Matches.begin()->TailValue, 0);
}

// Each case cuts `cut` bytes off the end. With two cut both flags default, no-draw false and
// edited true; with one cut the no-draw byte set to 1 here is read and edited still defaults true;
// with none cut both are read.
TEST(LeagueFile, OptionalSectionsDefaultWhenTheFileEndsEarly)
{
    const QByteArray full = SmallFileBytes();
    struct Case
    {
        int cut;
        bool noDraws;
        bool edited;
    };
    QByteArray withDrawFlag = full;
    withDrawFlag[66] = 1;
    for (const Case c :
         { Case { 2, false, true }, Case { 1, true, true }, Case { 0, true, false } }) {
        const TLeagueFileContents read = ParseLeagueFile(withDrawFlag.left(68 - c.cut)).Value();
        EXPECT_EQ(read.League.NoDraws, c.noDraws) << "cut " << c.cut;
        EXPECT_EQ(read.League.EditedAfterDownload, c.edited) << "cut " << c.cut;
    }
}

TEST(LeagueFile, DownloadDateIsStampedOnlyOnRequest)
{
    TWriteOptions stamp;
    stamp.StampDownloadDate = true;
    stamp.Today = QDate(2026, 12, 16);
    TLeague league = SmallLeague();
    const QByteArray bytes = SerializeLeagueFile(league, TMatchList(), QImage(), stamp);
    // Day, month and year of Today land at offsets 16, 18 and 20.
    EXPECT_EQ(bytes.mid(16, 6), Words({ 16, 12, 2026 }));

    league.DownloadDay = 16;
    league.DownloadMonth = 12;
    league.DownloadYear = 2026;
    // Without the option zeros are written whatever the league's download fields hold.
    EXPECT_EQ(SerializeLeagueFile(league, TMatchList(), QImage()).mid(16, 6), Words({ 0, 0, 0 }));
}

TEST(LeagueFile, PictureRoundTripsAsBmp)
{
    const QImage flag = Flag();
    const QByteArray bytes = SerializeLeagueFile(SmallLeague(), TMatchList(), flag);
    // The size word at offsets 10 and 11, low byte first.
    const int pictureSize
        = static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
    ASSERT_GT(pictureSize, 0);
    const TLeagueFileContents read = ParseLeagueFile(bytes).Value();
    ASSERT_FALSE(read.Picture.isNull());
    EXPECT_EQ(read.Picture.size(), flag.size());
    // (10, 5) lies in the red stripe and (10, 30) in the white part, so the rows come back in
    // their order, not upside down.
    EXPECT_EQ(read.Picture.pixel(10, 5), flag.pixel(10, 5));
    EXPECT_EQ(read.Picture.pixel(10, 30), flag.pixel(10, 30));
}

TEST(LeagueFile, PictureWithoutPixelsIsStoredEmpty)
{
    const QByteArray bytes
        = SerializeLeagueFile(SmallLeague(), TMatchList(), QImage(0, 0, QImage::Format_RGB32));
    // A picture with no pixels gives a size word of 0, as no picture does.
    EXPECT_EQ(bytes.mid(10, 2), Words({ 0 }));
}

// A picture that could never be saved back within the 16-bit size word is
// refused when the file is read. One that declares so many pixels that no BMP of
// them fits is refused on its declared size, before it is decoded.
TEST(LeagueFile, PictureThatCouldNotBeSavedBackIsRefused)
{
    struct Case
    {
        const char *what;
        QByteArray section;
        const char *expected;
    };
    // The first two figures equal a 1-bit BMP whose rows are padded to four bytes, plus a 62-byte
    // header: 5000 bits need 625 bytes, padded to 628, and 628 × 5000 + 62 = 3140062; likewise 128
    // × 1000 + 62 = 128062. The third is at 8 bits a pixel: 300 × 300 + 1078 = 91078.
    const std::vector<Case> cases = {
        { "32-bit 5000 x 5000 in 60 KB", Bmp(5000, 5000, 32, 0, {}, QByteArray(60000 - 54, '\x7f')),
          "5000 x 5000 pixels take at least 3140062 bytes" },
        { "RLE8 1000 x 1000", Bmp(1000, 1000, 8, 1, GreyColours(), Rle8Rows(1000, 1000)),
          "1000 x 1000 pixels take at least 128062 bytes" },
        // Small enough to decode; saved back with 8 bits a pixel it would take 91078 bytes.
        { "RLE8 300 x 300", Bmp(300, 300, 8, 1, GreyColours(), Rle8Rows(300, 300)),
          "300 x 300 pixels take 91078 bytes" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each section fits the size word itself, so the refusal rests on what the picture
        // declares, not on the file's framing.
        ASSERT_LE(c.section.size(), 0xFFFF);
        const TLoaded<TLeagueFileContents> read = ParseLeagueFile(WithPicture(c.section));
        ASSERT_FALSE(read.Ok()) << "accepted";
        const TLoadError &error = read.Error();
        EXPECT_TRUE(error.Message.contains(QString::fromUtf8(c.expected)))
            << error.Text().toStdString();
        EXPECT_TRUE(error.Message.contains(QStringLiteral("at most 65535")))
            << error.Text().toStdString();
        // Offset 66 is where the picture section starts.
        EXPECT_EQ(error.Where, TWhere::ByteOffset(66));
    }

    // The same kind of picture at the size the league setup makes is read.
    const TLeagueFileContents read
        = ParseLeagueFile(WithPicture(Bmp(90, 45, 8, 1, GreyColours(), Rle8Rows(90, 45)))).Value();
    EXPECT_EQ(read.Picture.size(), QSize(90, 45));
    EXPECT_EQ(read.Picture.pixel(40, 20), qRgb(5, 5, 5));
}

// A 300 × 300 picture cannot be written within the 16-bit size word, so the write throws
// ELeagueFile.
TEST(LeagueFile, PictureTooLargeForTheSizeWordIsRefused)
{
    QImage huge(300, 300, QImage::Format_RGB32);
    huge.fill(Qt::blue);
    EXPECT_THROW(SerializeLeagueFile(SmallLeague(), TMatchList(), huge), ELeagueFile);
}

// Every file the model cannot hold is refused with a message naming the problem and its offset.
TEST(LeagueFile, MalformedFilesAreRejectedWithTheirOffset)
{
    const QByteArray good = SmallFileBytes();
    // Overwrites one word of the good file at the given byte offset.
    auto patched = [&](int offset, int word) {
        QByteArray bytes = good;
        bytes.replace(offset, 2, Words({ word }));
        return bytes;
    };
    // A 4-byte section that does not start with "BM".
    QByteArray notBmp = good;
    notBmp.replace(10, 2, Words({ 4 }));
    notBmp.insert(66, "XX\0\0", 4);
    // "BM" followed by four zero bytes: the BMP signature with no usable headers behind it.
    QByteArray brokenBmp = good;
    brokenBmp.replace(10, 2, Words({ 6 }));
    brokenBmp.insert(66, "BM\0\0\0\0", 6);
    // Words({}) is empty, so this is the good file plus one stray byte: half a tail word after the
    // flags.
    QByteArray shortTail = good + Words({});
    shortTail.append('\x01');

    struct Case
    {
        const char *what;
        QByteArray bytes;
        const char *expected;
    };
    // Cut points follow the layout: 21 bytes stop inside the 22-byte header, 24 inside the name at
    // 22–25, 35 inside the team names at 32–39, 60 inside the entry at 44–65; a picture size of 40
    // declares more bytes than remain.
    const std::vector<Case> cases = {
        { "header cut", good.left(21), "header is cut short" },
        { "61 teams", patched(4, 61), "byte offset 4" },
        { "3601 entries", patched(8, 3601), "byte offset 8" },
        { "name cut", good.left(24), "league name is cut short" },
        { "team names cut", good.left(35), "team names section is cut short" },
        { "entries cut", good.left(60), "match entries section is cut short" },
        { "home team 0", patched(52, 0), "home team 0 of 2 (byte offset 52)" },
        { "away team 3", patched(54, 3), "away team 3 of 2 (byte offset 54)" },
        { "round 3601", patched(50, 3601), "round 3601, more than 3600 (byte offset 50)" },
        { "picture cut", patched(10, 40), "picture section is cut short" },
        { "picture not BMP", notBmp, "not a BMP image (byte offset 66)" },
        { "picture unreadable", brokenBmp, "BMP picture cannot be read" },
        { "tail cut", shortTail, "tail section is cut short" },
        { "longer than any league file",
          good + QByteArray(static_cast<qsizetype>(MaxLeagueFileSize) + 1 - good.size(), '\0'),
          "9327002 bytes long, more than the 9327001 bytes a league file can take (byte offset "
          "9327001)" },
    };
    for (const Case &c : cases) {
        const TLoaded<TLeagueFileContents> read = ParseLeagueFile(c.bytes);
        ASSERT_FALSE(read.Ok()) << c.what << ": accepted";
        const TLoadError &error = read.Error();
        EXPECT_TRUE(error.Text().contains(QString::fromUtf8(c.expected)))
            << c.what << ": " << error.Text().toStdString();
        // The place is a field of its own too.
        EXPECT_EQ(error.Where.Kind, TWhere::TKind::ByteOffset) << c.what;
    }
}

TEST(LeagueFile, FailedReadReturnsTheReasonInsteadOfALeague)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.kvl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 50 bytes stop inside the entry, which runs to offset 65.
    file.write(SmallFileBytes().left(50));
    file.close();

    // ReadLeagueFile reports the failure through TLoaded instead of throwing.
    const TLoaded<TLeagueFileContents> cut = ReadLeagueFile(path);
    ASSERT_FALSE(cut.Ok());
    EXPECT_EQ(cut.Error().Where.Kind, TWhere::TKind::ByteOffset);
    // Asking a failed load for its value raises the failure itself.
    try {
        (void)cut.Value();
        ADD_FAILURE() << "a value";
    } catch (const ELoadError &error) {
        // The exception carries the error's full text and the same place.
        EXPECT_EQ(error.Message, cut.Error().Text());
        EXPECT_EQ(error.Error.Where, cut.Error().Where);
    }

    const QString missing = dir.filePath(QStringLiteral("missing.kvl"));
    const TLoaded<TLeagueFileContents> none = ReadLeagueFile(missing);
    ASSERT_FALSE(none.Ok());
    // A file that cannot be opened has no place in its bytes, so Where is empty, and the message
    // names the path with native separators.
    EXPECT_FALSE(none.Error().Where);
    EXPECT_TRUE(none.Error().Message.contains(QDir::toNativeSeparators(missing)))
        << none.Error().Message.toStdString();
}

TEST(LeagueFile, WriteAndReadThroughTheFileSystem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("league.kvl"));
    // Written through the file system, the bytes equal the hand-built file exactly.
    WriteLeagueFile(SmallLeague(), MakeList({ SmallEntry() }), QImage(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), SmallFileBytes());

    const TLeagueFileContents read = ReadLeagueFile(path).Value();
    EXPECT_EQ(read.League.Name, QStringLiteral("XY"));
    EXPECT_EQ(read.Matches.size(), 1U);
}

TEST(LeagueFile, WriteOptionsReachTheFileOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("league.kvl"));
    TMatchList list = MakeList({ SmallEntry() });
    list.begin()->TailValue = 77;
    // Designated initializers name each option; the fields not named keep their defaults.
    const TWriteOptions options { .StampDownloadDate = true,
                                  .WriteTail = true,
                                  .Today = QDate(2026, 12, 16) };
    WriteLeagueFile(SmallLeague(), list, QImage(), path, options);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TLeagueFileContents read = ParseLeagueFile(file.readAll()).Value();
    EXPECT_EQ(read.League.DownloadYear, 2026);
    EXPECT_EQ(read.Matches.begin()->TailValue, 77);
}

// Both failures, the too-large picture and a folder that does not exist, leave the earlier file
// byte for byte.
TEST(LeagueFile, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("league.kvl"));
    WriteLeagueFile(SmallLeague(), MakeList({ SmallEntry() }), QImage(), path);
    QImage huge(300, 300, QImage::Format_RGB32);
    huge.fill(Qt::blue);
    EXPECT_THROW(WriteLeagueFile(SmallLeague(), TMatchList(), huge, path), ELeagueFile);
    EXPECT_THROW(WriteLeagueFile(SmallLeague(), TMatchList(), QImage(),
                                 dir.filePath(QStringLiteral("no/such/folder/x.kvl"))),
                 ELeagueFile);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), SmallFileBytes());
}

// Prices go into a block after the classic sections: a file without prices is
// byte for byte what it always was, a file with them is that file, the tail
// words and the block, and a reader of the classic format reads the same league
// from both.
TEST(LeagueFile, PricesTravelInABlockThatClassicReadersSkip)
{
    const TLeague league = SmallLeague();
    TMatchList plain
        = MakeList({ Played(1, 1, 2, 1, 0), Played(2, 2, 1, 0, 0), Upcoming(3, 1, 2) });
    TMatchList priced = plain;
    auto it = priced.begin();
    // Only the first and third entries carry prices; the second has none.
    it->OpeningOdds = { 2.5, 3.2, 2.9 };
    it->ClosingOdds = { 2.4, 3.25, 3.05 };
    std::next(it, 2)->OpeningOdds = { 1.55, 4.2, 6.0 };

    const QByteArray without = SerializeLeagueFile(league, plain, QImage());
    const QByteArray with = SerializeLeagueFile(league, priced, QImage());
    // The classic sections are unchanged, so the block is purely appended.
    ASSERT_TRUE(with.startsWith(without));
    EXPECT_EQ(with.mid(without.size(), 6), QByteArray(6, '\0')); // the tail words
    // The block follows the tail words and starts with the marker "KVLA".
    EXPECT_TRUE(with.mid(without.size() + 6).startsWith("KVLA"));

    const oracle::TClassicLeagueFile classicWith = oracle::ReadClassicLeagueFile(with);
    const oracle::TClassicLeagueFile classicWithout = oracle::ReadClassicLeagueFile(without);
    EXPECT_EQ(classicWith.Entries, classicWithout.Entries);
    EXPECT_EQ(classicWith.NoDraws, classicWithout.NoDraws);
    EXPECT_EQ(classicWith.EditedAfterDownload, classicWithout.EditedAfterDownload);
    // The tail words are there though no entry has a tail value, one zero word per entry.
    EXPECT_EQ(classicWith.Tail, std::vector<quint16>(3, 0));

    const TLeagueFileContents read = ParseLeagueFile(with).Value();
    EXPECT_FALSE(read.AdditionsProblem.has_value());
    const std::vector<TMatchEntry> got(read.Matches.begin(), read.Matches.end());
    const std::vector<TMatchEntry> written(priced.begin(), priced.end());
    ASSERT_EQ(got.size(), 3U);
    // Prices stay with their entries through the reversal on read.
    EXPECT_EQ(got[2], written[0]);
    EXPECT_EQ(got[1], written[1]);
    EXPECT_EQ(got[0], written[2]);
    // Rewriting what was read gives the same size, so the block is written again.
    EXPECT_EQ(SerializeLeagueFile(read.League, read.Matches, QImage()).size(), with.size());

    // A damaged block costs only the prices; the league reads, with the reason.
    QByteArray damaged = with;
    // Flipping the lowest bit of the last byte damages the block.
    damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 1);
    const TLeagueFileContents kept = ParseLeagueFile(damaged).Value();
    ASSERT_TRUE(kept.AdditionsProblem.has_value());
    EXPECT_EQ(kept.AdditionsProblem->Message, QStringLiteral("its checksum does not match"));
    // The entries still read, equal to those of the file without prices.
    EXPECT_EQ(kept.Matches, ParseLeagueFile(without)->Matches);
}

// The previous season's file and shots go into the same block as new records:
// a classic reader reads the same league, this reader gets both back, and a
// league without them is written as before.
TEST(LeagueFile, PreviousSeasonAndShotsTravelInTheBlock)
{
    const TLeague league = SmallLeague();
    const TMatchList plain
        = MakeList({ Played(1, 1, 2, 1, 0), Played(2, 2, 1, 0, 0), Upcoming(3, 1, 2) });
    const QByteArray without = SerializeLeagueFile(league, plain, QImage());

    // Kind 0 sets only the previous-season file, 1 only shots, 2 both.
    for (const int kind : { 0, 1, 2 }) {
        SCOPED_TRACE(kind);
        TLeague named = league;
        TMatchList shot = plain;
        if (kind != 1)
            named.PreviousSeasonFile = QStringLiteral("../2013/Saison 2013–14 ü.kvl");
        if (kind != 0)
            shot.begin()->Shots = { 14, 3, 4, 2 };
        const QByteArray with = SerializeLeagueFile(named, shot, QImage());
        ASSERT_TRUE(with.startsWith(without));
        EXPECT_TRUE(with.mid(without.size() + 6).startsWith("KVLA"));
        const oracle::TClassicLeagueFile classicWith = oracle::ReadClassicLeagueFile(with);
        EXPECT_EQ(classicWith.Entries, oracle::ReadClassicLeagueFile(without).Entries);

        const TLeagueFileContents read = ParseLeagueFile(with).Value();
        EXPECT_FALSE(read.AdditionsProblem.has_value());
        EXPECT_EQ(read.League.PreviousSeasonFile, named.PreviousSeasonFile);
        // The list reads back reversed, so the first entry written is the last read.
        EXPECT_EQ(std::prev(read.Matches.end())->Shots, shot.begin()->Shots);
        EXPECT_EQ(SerializeLeagueFile(read.League, read.Matches, QImage()).size(), with.size());
    }
    // Shots that are not all known are not kept: the file stays as it was.
    TMatchList partial = plain;
    // Only the home count is set, so the shots are dropped and the write equals the plain file.
    partial.begin()->Shots.Home = 12;
    EXPECT_EQ(SerializeLeagueFile(league, partial, QImage()), without);
}
