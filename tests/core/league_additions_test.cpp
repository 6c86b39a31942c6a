/*
 * Checks the additions block, which stores prices, tips, shots and the previous-season file
 * alongside a league's entries. It also checks how prices and tips carry over when a league is
 * replaced. EncodeAdditions writes the block from a list of entry pointers, and DecodeAdditions
 * reads one back into such a list, returning an error only when it refuses the block. BlockOf
 * builds blocks by hand with a valid checksum, so that single rules can be tested beyond the
 * checksum.
 */
#include "core/league/kept_additions.h"
#include "core/league/league_additions.h"
#include "support/league_builder.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace kelvora;
using namespace Qt::StringLiterals;

namespace {

std::vector<TMatchEntry> SomeEntries()
{
    // Entries 0 and 2 hold opening odds, entries 2 and 3 closing odds, and entries 1 and 3 tips.
    // The prices come near both ends of the accepted 1..1000 range, and everything else stays at
    // its default.
    std::vector<TMatchEntry> entries(4);
    entries[0].OpeningOdds = { 2.05, 3.4, 3.75 };
    entries[2].OpeningOdds = { 1.001, 21.5, 1000.0 };
    entries[2].ClosingOdds = { 1.9, 3.333, 4.1 };
    entries[3].ClosingOdds = { 7.0, 4.5, 1.44 };
    entries[1].Tip = { 1, 12.5, 3.3 };
    entries[3].Tip = { 2, 999999.99, 1.444 };
    return entries;
}

std::vector<const TMatchEntry *> ConstOrder(const std::vector<TMatchEntry> &entries)
{
    std::vector<const TMatchEntry *> order;
    for (const TMatchEntry &entry : entries)
        order.push_back(&entry);
    return order;
}

std::vector<TMatchEntry *> Order(std::vector<TMatchEntry> &entries)
{
    std::vector<TMatchEntry *> order;
    for (TMatchEntry &entry : entries)
        order.push_back(&entry);
    return order;
}

// A block with the given payload and a correct checksum.
QByteArray BlockOf(const QByteArray &payload, quint16 version = AdditionsVersion)
{
    // The block is laid out as the mark, a two-byte little-endian version, a four-byte
    // little-endian payload length, the payload, and then a little-endian CRC-32 of every byte
    // before it.
    QByteArray block("KVLA", 4);
    char word[2];
    qToLittleEndian(version, word);
    block.append(word, 2);
    char length[4];
    qToLittleEndian(quint32(payload.size()), length);
    block.append(length, 4);
    block += payload;
    char crc[4];
    qToLittleEndian(Crc32(block), crc);
    return block.append(crc, 4);
}

} // namespace

TEST(LeagueAdditionsTest, PricesComeBackForTheirEntries)
{
    const std::vector<TMatchEntry> written = SomeEntries();
    const QByteArray block = EncodeAdditions(ConstOrder(written));
    std::vector<TMatchEntry> read(written.size());
    // No error means the whole block was taken.
    EXPECT_FALSE(DecodeAdditions(block, Order(read)).has_value());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(read[i].OpeningOdds, written[i].OpeningOdds) << i;
        EXPECT_EQ(read[i].ClosingOdds, written[i].ClosingOdds) << i;
        EXPECT_EQ(read[i].Tip, written[i].Tip) << i;
    }
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); // the standard check value
}

TEST(LeagueAdditionsTest, DamagedBlocksAreRefusedWhole)
{
    const std::vector<TMatchEntry> written = SomeEntries();
    const QByteArray good = EncodeAdditions(ConstOrder(written));

    // Every single flipped byte and every cut is caught.
    for (qsizetype at = 0; at < good.size(); ++at) {
        QByteArray bad = good;
        // XOR with 0x5A changes every byte value, so each position is damaged once, the mark and
        // the checksum included.
        bad[at] = char(bad[at] ^ 0x5A);
        std::vector<TMatchEntry> read(written.size());
        EXPECT_TRUE(DecodeAdditions(bad, Order(read)).has_value()) << "byte " << at;
        // A refused block leaves every entry at its default, so nothing is written before the
        // whole block passes.
        for (const TMatchEntry &entry : read)
            EXPECT_EQ(entry, TMatchEntry {}) << at;
    }
    for (qsizetype size = 0; size < good.size(); ++size) {
        std::vector<TMatchEntry> read(written.size());
        // Every proper prefix, starting from the empty one, must be refused.
        EXPECT_TRUE(DecodeAdditions(good.first(size), Order(read)).has_value()) << size;
    }

    struct Case
    {
        const char *Name;
        QByteArray Block;
        std::size_t Entries;
        QString Message;
    };
    const QByteArray oddsForEntry9 = QByteArray::fromHex("0100"
                                                         "11000000"
                                                         "0100"
                                                         "0900"
                                                         "01"
                                                         "08070000"
                                                         "480d0000"
                                                         "a60e0000");
    const QByteArray priceOfOne = QByteArray::fromHex("0100"
                                                      "11000000"
                                                      "0100"
                                                      "0000"
                                                      "01"
                                                      "e8030000"
                                                      "480d0000"
                                                      "a60e0000");
    // BlockOf gives each payload a correct checksum, so these refusals come from the rule each
    // message names, not from the checksum.
    const Case cases[] = {
        { "later version", BlockOf({}, 2), 4,
          u"it was written by a later version of Kelvora (block version 2)"_s },
        { "entry beyond the file", BlockOf(oddsForEntry9), 4,
          u"a record for entry 10 of a file of 4 entries"_s },
        { "a price of 1", BlockOf(priceOfOne), 4, u"a price is outside 1..1000"_s },
        { "a tip on outcome 3",
          BlockOf(QByteArray::fromHex("0200"
                                      "0d000000"
                                      "0100"
                                      "0000"
                                      "03"
                                      "e8030000"
                                      "d0070000")),
          4, u"a tip without a valid outcome, stake or price"_s },
        { "too large", BlockOf(QByteArray(MaxAdditionsBytes, '\0')), 4,
          u"it is larger than 1048576 bytes"_s },
        { "no mark", QByteArray("KVLB") + good.mid(4), 4, u"it does not start with its mark"_s },
    };
    for (const Case &c : cases) {
        std::vector<TMatchEntry> read(c.Entries);
        const auto error = DecodeAdditions(c.Block, Order(read));
        ASSERT_TRUE(error.has_value()) << c.Name;
        EXPECT_EQ(error->Message, c.Message) << c.Name;
    }
}

TEST(LeagueAdditionsTest, UnknownRecordsAreSkipped)
{
    const QByteArray later = QByteArray::fromHex("0900"
                                                 "03000000"
                                                 "aabbcc");
    const QByteArray odds = QByteArray::fromHex("0100"
                                                "11000000"
                                                "0100"
                                                "0100"
                                                "01"
                                                "08070000"
                                                "480d0000"
                                                "a60e0000");
    std::vector<TMatchEntry> read(2);
    // The record of an unknown kind is skipped, and the odds record after it still reaches entry
    // 1.
    EXPECT_FALSE(DecodeAdditions(BlockOf(later + odds), Order(read)).has_value());
    EXPECT_EQ(read[1].OpeningOdds, (TOdds { 1.8, 3.4, 3.75 }));
    // Entry 0 gets no record and keeps unknown odds.
    EXPECT_FALSE(read[0].OpeningOdds.IsKnown());
}

// The web update's download replaces the entries; prices and tips the user's
// copy holds stay with their matches, found by date and team names.
TEST(LeagueAdditionsTest, ReplacingLeagueKeepsPricesAndTips)
{
    TLeague previousLeague = kelvora::testing::MakeLeague({ "Ajax", "PSV", "Twente" });
    // The read league lists the same clubs in another order and spelling, so team numbers differ
    // between the two lists, and AJAX must still match Ajax.
    TLeague readLeague = kelvora::testing::MakeLeague({ "Twente", "AJAX", "PSV" }); // numbered anew
    TMatchEntry priced = kelvora::testing::Upcoming(3, 1, 2); // Ajax - PSV
    priced.Day = 9;
    priced.Month = 3;
    priced.Year = 2027;
    priced.OpeningOdds = { 1.9, 3.6, 4.0 };
    priced.Tip = { 0, 10.0, 1.9 };
    TMatchEntry other = priced; // PSV - Twente on the same day, no prices
    other.HomeTeam = 2;
    other.AwayTeam = 3;
    other.OpeningOdds = {};
    other.Tip = {};
    const TMatchList previous = kelvora::testing::MakeList({ priced, other });

    TMatchEntry played = kelvora::testing::Played(3, 2, 3, 2, 1); // AJAX - PSV with its result
    played.Day = 9;
    played.Month = 3;
    played.Year = 2027;
    TMatchEntry serverPriced = played; // the server's own prices win
    serverPriced.HomeTeam = 3;
    serverPriced.AwayTeam = 1;
    serverPriced.OpeningOdds = { 2.5, 3.1, 2.8 };
    TMatchEntry moved = played; // played a day later: another match
    moved.Day = 10;
    TMatchList read = kelvora::testing::MakeList({ played, serverPriced, moved });

    // Only one entry takes kept prices and tips: played gets priced's odds and tip. serverPriced
    // keeps its own odds and gets no tip, and moved, a day later, matches nothing.
    EXPECT_EQ(KeepPricesAndTips(previousLeague, previous, readLeague, read), 1);
    auto it = read.begin();
    EXPECT_EQ(it->OpeningOdds, priced.OpeningOdds);
    EXPECT_EQ(it->Tip, priced.Tip);
    EXPECT_EQ(std::next(it)->OpeningOdds, (TOdds { 2.5, 3.1, 2.8 }));
    EXPECT_FALSE(std::next(it)->Tip.IsSet());
    EXPECT_FALSE(std::next(it, 2)->OpeningOdds.IsKnown());
}

TEST(LeagueAdditionsTest, ShotsAndThePreviousSeasonComeBackAndBadShotsAreRefused)
{
    std::vector<TMatchEntry> written(3);
    written[1].Shots = { 20, 0, 20, 0 };
    // Entry 0 keeps unknown shots, and the others include zeros and 65534.
    written[2].Shots = { 0, 65534, 0, 7 };
    TLeague league;
    league.PreviousSeasonFile = u"/leagues/E0 2013–14.kvl"_s;
    // Passing the league also writes its PreviousSeasonFile, a name with a non-ASCII dash, into
    // the block.
    const QByteArray block = EncodeAdditions(ConstOrder(written), &league);
    std::vector<TMatchEntry> read(3);
    TLeague readLeague;
    EXPECT_FALSE(DecodeAdditions(block, Order(read), &readLeague).has_value());
    EXPECT_EQ(readLeague.PreviousSeasonFile, league.PreviousSeasonFile);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(read[i].Shots, written[i].Shots) << i;
    // A reader that keeps no league-wide records skips the file name.
    std::vector<TMatchEntry> entriesOnly(3);
    // The shots still come back when no league is passed to DecodeAdditions.
    EXPECT_FALSE(DecodeAdditions(block, Order(entriesOnly)).has_value());
    EXPECT_EQ(entriesOnly[2].Shots, written[2].Shots);

    // Record 3: count 1, entry 0, 5 shots of which 6 on target.
    const QByteArray badShots = QByteArray("\x01\x00\x02\x00\x00\x00\x00\x00", 8)
        + QByteArray("\x03\x00\x0c\x00\x00\x00\x01\x00\x00\x00\x05\x00\x05\x00\x06\x00\x01\x00",
                     18);
    std::vector<TMatchEntry> refused(3);
    TLeague refusedLeague;
    refusedLeague.PreviousSeasonFile = u"kept.kvl"_s;
    // A refusal touches neither the entries nor the league, so the file name set beforehand stays.
    const auto error = DecodeAdditions(BlockOf(badShots), Order(refused), &refusedLeague);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message, u"more shots on target than shots"_s);
    EXPECT_FALSE(refused[0].Shots.IsKnown());
    EXPECT_EQ(refusedLeague.PreviousSeasonFile, u"kept.kvl"_s);
}
