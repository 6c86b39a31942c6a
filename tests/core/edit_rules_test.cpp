/*
 * Unit tests for the league editing rules and flag pictures: name trimming and case-blind
 * comparison, duplicate-team lookup, match identity, the default round, standings order, and flag
 * composing and loading. Each function is called directly on small leagues, match lists or images
 * built inside the test, so no test depends on another. Parameterised suites feed tables of inputs
 * and expected results. The loading tests write real files, some of them hand-made and damaged,
 * into a temporary folder and expect every failed load to carry a message.
 */
#include "core/league/edit_rules.h"
#include "core/league/flag_picture.h"
#include "support/league_builder.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

struct TTrimCase
{
    const char16_t *Text;
    const char16_t *Trimmed;
};

class TrimNameTest : public ::testing::TestWithParam<TTrimCase>
{
};

// Inner double blanks stay, and a leading no-break space is not trimmed, as the last case shows.
TEST_P(TrimNameTest, DropsBlanksAndControlCharactersAtBothEnds)
{
    EXPECT_EQ(TrimName(QString::fromUtf16(GetParam().Text)),
              QString::fromUtf16(GetParam().Trimmed));
}

INSTANTIATE_TEST_SUITE_P(Names, TrimNameTest,
                         ::testing::Values(TTrimCase { u"  Arsenal  ", u"Arsenal" },
                                           TTrimCase { u"\t\r\nFC  Porto\x01", u"FC  Porto" },
                                           TTrimCase { u"   ", u"" }, TTrimCase { u"", u"" },
                                           TTrimCase { u"\u00A0Lyon", u"\u00A0Lyon" }));

struct TSameNameCase
{
    const char16_t *A;
    const char16_t *B;
    bool Same;
};

class SameTeamNameTest : public ::testing::TestWithParam<TSameNameCase>
{
};

// Each pair is checked in both argument orders, so the comparison must be symmetric; a trailing
// blank still makes two names differ.
TEST_P(SameTeamNameTest, ComparesUnicodeNamesIgnoringCase)
{
    const QString a = QString::fromUtf16(GetParam().A);
    const QString b = QString::fromUtf16(GetParam().B);
    EXPECT_EQ(SameTeamName(a, b), GetParam().Same);
    EXPECT_EQ(SameTeamName(b, a), GetParam().Same);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SameTeamNameTest,
    ::testing::Values(TSameNameCase { u"Arsenal", u"ARSENAL", true },
                      TSameNameCase { u"Arsenal", u"Arsenal ", false },
                      TSameNameCase { u"\u00D6ster", u"\u00F6ster", true },
                      TSameNameCase { u"\u00D6STER", u"\u00D6ster", true },
                      // Letters the 8-bit code page lacks stay apart.
                      TSameNameCase { u"\u0141odz", u"\u015Aodz", false },
                      TSameNameCase { u"\u0420\u0443\u0431\u0438\u043D",
                                      u"\u0417\u0435\u043D\u0438\u0442", false },
                      TSameNameCase { u"\u0420\u0423\u0411\u0418\u041D",
                                      u"\u0440\u0443\u0431\u0438\u043D", true },
                      TSameNameCase { u"\u0395\u03BB\u03BB\u03AC\u03C2",
                                      u"\u0395\u039B\u039B\u0386\u03A3", true },
                      // Composed and decomposed forms of the same letter.
                      TSameNameCase { u"Malm\u00F6", u"Malmo\u0308", true }));

// Teams are numbered from 1 in the order given, and 0 means no match. The third argument names a
// team to skip: with team 1 skipped, "Alpha" finds team 3, and "bravo" finds nothing once its only
// match, team 2, is skipped.
TEST(FindDuplicateTeam, FirstMatchingTeamOtherThanTheSkippedOne)
{
    const TLeague league = MakeLeague({ "alpha", "Bravo", "ALPHA" });
    EXPECT_EQ(FindDuplicateTeam(league, QStringLiteral("Alpha")), 1);
    EXPECT_EQ(FindDuplicateTeam(league, QStringLiteral("Alpha"), 1), 3);
    EXPECT_EQ(FindDuplicateTeam(league, QStringLiteral("bravo"), 2), 0);
    EXPECT_EQ(FindDuplicateTeam(league, QStringLiteral("Charlie")), 0);
    EXPECT_EQ(FindDuplicateTeam(TLeague(), QStringLiteral("alpha")), 0);
}

// Scores play no part, since a played and an upcoming entry with the same round and teams match;
// swapped home and away, another round or another day each make them differ.
TEST(SameMatch, DateRoundAndRolesCount)
{
    const TMatchEntry base = Played(4, 1, 2, 1, 0);
    EXPECT_TRUE(SameMatch(base, Upcoming(4, 1, 2)));
    EXPECT_FALSE(SameMatch(base, Upcoming(4, 2, 1)));
    EXPECT_FALSE(SameMatch(base, Upcoming(5, 1, 2)));
    TMatchEntry otherDay = base;
    ++otherDay.Day;
    EXPECT_FALSE(SameMatch(base, otherDay));
}

// Both an empty list and a list whose only round is 0 give 1; otherwise the largest round wins,
// here 7 among 3, 7 and 5.
TEST(DefaultRound, LargestRoundOfAnyEntryAtLeastOne)
{
    EXPECT_EQ(DefaultRound(TMatchList()), 1);
    EXPECT_EQ(
        DefaultRound(MakeList({ Played(3, 1, 2, 0, 0), Upcoming(7, 2, 1), Played(5, 1, 2, 1, 1) })),
        7);
    EXPECT_EQ(DefaultRound(MakeList({ Upcoming(0, 1, 2) })), 1);
}

struct TStandingsCase
{
    std::vector<quint16> Positions;
    std::vector<int> Order;
};

class StandingsOrderTest : public ::testing::TestWithParam<TStandingsCase>
{
};

// Positions go to teams 1 to n. Besides the exact order, the sorted result must be 1 to n, so
// every team appears once whatever places are set. For { 3, 1, 2 }, team 2 holds place 1 and comes
// first.
TEST_P(StandingsOrderTest, ListsEveryTeamOnce)
{
    TLeague league = MakeNumberedLeague(int(GetParam().Positions.size()));
    for (std::size_t i = 0; i < GetParam().Positions.size(); ++i)
        league.Teams[i + 1].Position = GetParam().Positions[i];
    const std::vector<int> order = StandingsOrder(league);
    EXPECT_EQ(order, GetParam().Order);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], int(i) + 1);
}

INSTANTIATE_TEST_SUITE_P(Places, StandingsOrderTest,
                         ::testing::Values(TStandingsCase { {}, {} },
                                           TStandingsCase { { 0, 0, 0 }, { 1, 2, 3 } },
                                           TStandingsCase { { 0, 1, 2 }, { 1, 2, 3 } },
                                           TStandingsCase { { 3, 1, 2 }, { 2, 3, 1 } },
                                           // Place 2 twice: the lower team number keeps it.
                                           TStandingsCase { { 2, 2, 1, 0 }, { 3, 1, 2, 4 } },
                                           // Places beyond the team count go after the valid ones.
                                           TStandingsCase { { 9, 1, 65535, 3 }, { 2, 4, 1, 3 } }));

TEST(ComposeFlag, CentresAndCutsThePictureOnWhite)
{
    QImage wide(100, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QImage flag = ComposeFlag(wide);
    ASSERT_EQ(flag.size(), QSize(FlagWidth, FlagHeight));
    // 100 wide on 90: five columns cut on each side; 10 high on 45: rows 17..26.
    EXPECT_EQ(flag.pixel(0, 17), QColor(Qt::red).rgb());
    EXPECT_EQ(flag.pixel(89, 26), QColor(Qt::red).rgb());
    // Rows 16 and 27 lie just outside the 10-row band, so the picture was centred without being
    // stretched to the flag height.
    EXPECT_EQ(flag.pixel(45, 16), QColor(Qt::white).rgb());
    EXPECT_EQ(flag.pixel(45, 27), QColor(Qt::white).rgb());
    EXPECT_TRUE(IsAllWhite(ComposeFlag(QImage())));
    EXPECT_FALSE(IsAllWhite(flag));
}

TEST(IsAllWhite, NeedsPixelsAllPureWhite)
{
    // A null image has no pixels and counts as not white; a single channel at 254 is enough to
    // fail.
    EXPECT_FALSE(IsAllWhite(QImage()));
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    EXPECT_TRUE(IsAllWhite(image));
    image.setPixel(2, 1, qRgb(255, 255, 254));
    EXPECT_FALSE(IsAllWhite(image));
}

TEST(LoadFlagPicture, ReadsBitmapsIconsAndPngs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(12, 6, QImage::Format_RGB32);
    image.fill(Qt::green);
    // Each format is saved and loaded back from the same path, and the size must survive the round
    // trip.
    for (const char *format : { "bmp", "png", "ico" }) {
        const QString name = dir.filePath(QStringLiteral("flag.") + QLatin1String(format));
        ASSERT_TRUE(image.save(name, format)) << format;
        const TLoaded<QImage> loaded = LoadFlagPicture(name);
        ASSERT_TRUE(loaded.Ok()) << format << ": " << loaded.Error().Text().toStdString();
        EXPECT_EQ(loaded->size(), image.size()) << format;
    }
}

TEST(LoadFlagPicture, RefusesDamagedHugeAndOtherPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the path even when opening failed, so the loop below still tries every file.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // A BMP header that claims 40000 x 40000 pixels of 32 bits.
    QByteArray huge("BM");
    // Appends v as four little-endian bytes, lowest first, as BMP header fields are stored; 70
    // gives 0x46 and then three zero bytes.
    const auto le32 = [](QByteArray &b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto le16 = [](QByteArray &b, quint16 v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    // File header: total size of 54 header bytes plus 16 data bytes, a reserved zero and pixel
    // data at offset 54. Then comes a 40-byte info header with width, height, one plane and 32
    // bits per pixel, then six zero fields.
    le32(huge, 54 + 16);
    le32(huge, 0);
    le32(huge, 54);
    le32(huge, 40);
    le32(huge, 40000);
    le32(huge, 40000);
    le16(huge, 1);
    le16(huge, 32);
    le32(huge, 0);
    le32(huge, 0);
    le32(huge, 0);
    le32(huge, 0);
    le32(huge, 0);
    le32(huge, 0);
    // Only 16 bytes of pixels follow, although the header claims 40000 × 40000 × 4 bytes, about
    // 6.4 billion.
    huge.append(QByteArray(16, '\0'));

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG bytes that are saved below under a .bmp name, so the content does not match the
    // extension.
    image.save(&buffer, "JPG");

    const QString files[] = {
        write(QStringLiteral("damaged.bmp"), QByteArray("BM\x10\x00garbage", 11)),
        write(QStringLiteral("huge.bmp"), huge),
        write(QStringLiteral("empty.png"), QByteArray()),
        write(QStringLiteral("photo.bmp"), jpeg),
    };
    for (const QString &name : files) {
        const TLoaded<QImage> loaded = LoadFlagPicture(name);
        ASSERT_FALSE(loaded.Ok()) << name.toStdString();
        EXPECT_FALSE(loaded.Error().Message.isEmpty()) << name.toStdString();
    }
}

} // namespace
