/*
 * Encodes and decodes one versioned, checksummed block of tagged records that holds each entry's
 * opening and closing prices, tip and shots, plus the name of the league's previous season file.
 * EncodeAdditions builds each kind of record in its own TBlockWriter, then wraps the records with
 * the mark, the version, the payload length and a CRC-32 of everything before it. DecodeAdditions
 * checks the size, mark, version, length and checksum before it reads any record, and reads each
 * record through a TBlockReader that ends where the record ends. Records find their entry by its
 * index in `fileOrder`. Any EBadBlock thrown during decoding puts back copies of all entries and
 * of the previous season name taken beforehand, so a refused block changes nothing.
 */
#include "core/league/league_additions.h"

#include <QCoreApplication>
#include <QtEndian>

#include <array>
#include <cmath>

namespace kelvora {

namespace {

// What the message of a block cut short calls the part it was reading.
const char *const OddsRecordName = QT_TRANSLATE_NOOP("kelvora::LeagueAdditions", "odds record");
const char *const TipRecordName = QT_TRANSLATE_NOOP("kelvora::LeagueAdditions", "tip record");
const char *const ShotsRecordName = QT_TRANSLATE_NOOP("kelvora::LeagueAdditions", "shots record");
const char *const PreviousSeasonRecordName
    = QT_TRANSLATE_NOOP("kelvora::LeagueAdditions", "previous season record");
const char *const WholeBlockName = QT_TRANSLATE_NOOP("kelvora::LeagueAdditions", "block");

// Tags are written as the first word of each record. DecodeAdditions reads tags from OddsRecord to
// PreviousSeasonRecord and skips any other tag by its size, so the range check depends on these
// values staying consecutive.
enum TRecordTag : quint16
{
    OddsRecord = 1,
    TipRecord = 2,
    ShotsRecord = 3,
    PreviousSeasonRecord = 4,
};

// A file name longer than this is no file name.
constexpr int MaxPreviousSeasonBytes = 4096;

// The bit set written after an entry's index in an odds record. The encoder writes an item only
// when at least one bit is set, and the reader refuses zero or any other bit.
enum TOddsSets : quint8
{
    HasOpening = 1,
    HasClosing = 2,
};

// Prices are kept in thousandths, which every published price fits exactly;
// stakes in hundredths, as money is written.
constexpr double PriceScale = 1000.0;
// For example, a stake of 12.5 is stored as 1250 and a price of 2.375 as 2375, each in 32 bits.
constexpr double StakeScale = 100.0;

// Appends little-endian values to Bytes. It has no limits; callers decide what goes where.
class TBlockWriter
{
public:
    void Byte(quint8 value) { Bytes.append(char(value)); }
    void Word(quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        Bytes.append(raw, 2);
    }
    void Long(quint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        Bytes.append(raw, 4);
    }
    void Prices(const TOdds &odds)
    {
        // Each price set takes three longs, so 12 bytes. TBlockReader::Prices relies on that size
        // when it reports an error.
        for (const double price : { odds.Home, odds.Draw, odds.Away })
            Long(quint32(std::lround(price * PriceScale)));
    }

    // Layout: tag word, size long, count word, items. The size counts the count word and the
    // items, hence the +2. DecodeAdditions skips a record by exactly this size.
    void Record(quint16 tag, quint16 count, const QByteArray &items)
    {
        Word(tag);
        Long(quint32(items.size() + 2));
        Word(count);
        Bytes += items;
    }

    QByteArray Bytes;
};

// Thrown by the block reader and the record readers. Offset is measured from the start of the
// block. DecodeAdditions catches it and turns it into a TLoadError.
class EBadBlock
{
public:
    QString Message;
    qint64 Offset = 0;
};

// Reads little-endian values from a view and throws EBadBlock instead of reading past its end. A
// reader made over `block.first(end)` and skipped forward keeps block-relative offsets and cannot
// cross `end`.
class TBlockReader
{
public:
    explicit TBlockReader(QByteArrayView bytes)
        : Bytes(bytes)
    { }

    qint64 Offset() const { return At; }
    bool AtEnd() const { return At >= Bytes.size(); }
    // A negative count is refused as well. The reported offset is where the read would have
    // started. `what` is translated here, which works because the names were marked with
    // QT_TRANSLATE_NOOP in the same context.
    void Require(qint64 count, const char *what) const
    {
        if (count < 0 || Bytes.size() - At < count)
            throw EBadBlock {
                QCoreApplication::translate("kelvora::LeagueAdditions", "the %1 is cut short")
                    .arg(QCoreApplication::translate("kelvora::LeagueAdditions", what)),
                At
            };
    }
    quint8 Byte(const char *what)
    {
        Require(1, what);
        return quint8(Bytes[At++]);
    }
    quint16 Word(const char *what)
    {
        Require(2, what);
        const quint16 value = qFromLittleEndian<quint16>(Bytes.data() + At);
        At += 2;
        return value;
    }
    quint32 Long(const char *what)
    {
        Require(4, what);
        const quint32 value = qFromLittleEndian<quint32>(Bytes.data() + At);
        At += 4;
        return value;
    }
    // Reads all three prices before checking them, so the error offset At - 12 points back at the
    // first of the three longs.
    TOdds Prices(const char *what)
    {
        TOdds odds;
        for (double *price : { &odds.Home, &odds.Draw, &odds.Away })
            *price = Long(what) / PriceScale;
        if (!odds.IsKnown())
            throw EBadBlock { QCoreApplication::translate("kelvora::LeagueAdditions",
                                                          "a price is outside 1..1000"),
                              At - 12 };
        return odds;
    }
    void Skip(qint64 count, const char *what)
    {
        Require(count, what);
        At += count;
    }

private:
    QByteArrayView Bytes;
    qint64 At = 0;
};

// Declared ahead so that ReadOddsRecord, defined first, can use it.
quint16 EntryIndex(TBlockReader &in, const std::vector<TMatchEntry *> &fileOrder, const char *what);

// Each item is an index word, a bit set byte and 12 bytes for each set named. A later item for the
// same index overwrites an earlier one.
void ReadOddsRecord(TBlockReader &in, const std::vector<TMatchEntry *> &fileOrder)
{
    const quint16 count = in.Word(OddsRecordName);
    for (quint16 i = 0; i < count; ++i) {
        const qint64 at = in.Offset();
        const quint16 index = EntryIndex(in, fileOrder, OddsRecordName);
        const quint8 sets = in.Byte(OddsRecordName);
        // at + 2 skips the index word and points at the bit set byte.
        if (sets == 0 || (sets & ~(HasOpening | HasClosing)) != 0)
            throw EBadBlock { QCoreApplication::translate("kelvora::LeagueAdditions",
                                                          "an unknown kind of prices"),
                              at + 2 };
        TMatchEntry &entry = *fileOrder[index];
        if (sets & HasOpening)
            entry.OpeningOdds = in.Prices(OddsRecordName);
        if (sets & HasClosing)
            entry.ClosingOdds = in.Prices(OddsRecordName);
    }
}

// The message gives the entry number counted from 1, and the offset points at the index word. With
// an empty `fileOrder`, every index is refused.
quint16 EntryIndex(TBlockReader &in, const std::vector<TMatchEntry *> &fileOrder, const char *what)
{
    const qint64 at = in.Offset();
    const quint16 index = in.Word(what);
    if (index >= fileOrder.size()) {
        throw EBadBlock { QCoreApplication::translate(
                              "kelvora::LeagueAdditions",
                              "a record for entry %1 of a file of %2 entries")
                              .arg(index + 1)
                              .arg(fileOrder.size()),
                          at };
    }
    return index;
}

// Each item is 11 bytes: an index word, an outcome byte, the stake in hundredths and the price in
// thousandths. TTip::IsSet decides whether the tip is accepted.
void ReadTipRecord(TBlockReader &in, const std::vector<TMatchEntry *> &fileOrder)
{
    const quint16 count = in.Word(TipRecordName);
    for (quint16 i = 0; i < count; ++i) {
        const qint64 at = in.Offset();
        TMatchEntry &entry = *fileOrder[EntryIndex(in, fileOrder, TipRecordName)];
        TTip tip;
        tip.Outcome = in.Byte(TipRecordName);
        tip.Stake = in.Long(TipRecordName) / StakeScale;
        tip.Price = in.Long(TipRecordName) / PriceScale;
        if (!tip.IsSet())
            throw EBadBlock { QCoreApplication::translate(
                                  "kelvora::LeagueAdditions",
                                  "a tip without a valid outcome, stake or price"),
                              at };
        entry.Tip = tip;
    }
}

// Each item is 10 bytes: an index word and four shot counts. TShots::IsKnown decides whether the
// counts are accepted.
void ReadShotsRecord(TBlockReader &in, const std::vector<TMatchEntry *> &fileOrder)
{
    const quint16 count = in.Word(ShotsRecordName);
    for (quint16 i = 0; i < count; ++i) {
        const qint64 at = in.Offset();
        TMatchEntry &entry = *fileOrder[EntryIndex(in, fileOrder, ShotsRecordName)];
        TShots shots;
        shots.Home = in.Word(ShotsRecordName);
        shots.Away = in.Word(ShotsRecordName);
        shots.HomeOnTarget = in.Word(ShotsRecordName);
        shots.AwayOnTarget = in.Word(ShotsRecordName);
        if (!shots.IsKnown())
            throw EBadBlock { QCoreApplication::translate("kelvora::LeagueAdditions",
                                                          "more shots on target than shots"),
                              at };
        entry.Shots = shots;
    }
}

// The record is a length word followed by that many UTF-8 bytes. A length above
// MaxPreviousSeasonBytes is refused before any byte is read. Without a league, the name is still
// read so that the record is consumed and passes DecodeAdditions' check that nothing is left over.
void ReadPreviousSeasonRecord(TBlockReader &in, TLeague *league)
{
    const qint64 at = in.Offset();
    const quint16 size = in.Word(PreviousSeasonRecordName);
    if (size > MaxPreviousSeasonBytes)
        throw EBadBlock { QCoreApplication::translate(
                              "kelvora::LeagueAdditions",
                              "the previous season's file name is too long"),
                          at };
    QByteArray name;
    for (quint16 i = 0; i < size; ++i)
        name.append(char(in.Byte(PreviousSeasonRecordName)));
    if (league)
        league->PreviousSeasonFile = QString::fromUtf8(name);
}

} // namespace

// Uses a table for the reflected polynomial, built once on the first call; a static local is
// initialised only once, even with threads. The register starts at all ones and is inverted at the
// end.
quint32 Crc32(QByteArrayView bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Looks only at prices and tips. The overload that takes the league adds shots and the previous
// season.
bool NeedsAdditions(const TMatchList &list)
{
    for (const TMatchEntry &entry : list) {
        if (entry.OpeningOdds.IsKnown() || entry.ClosingOdds.IsKnown() || entry.Tip.IsSet())
            return true;
    }
    return false;
}

bool NeedsAdditions(const TLeague &league, const TMatchList &list)
{
    if (!league.PreviousSeasonFile.isEmpty())
        return true;
    for (const TMatchEntry &entry : list) {
        if (entry.Shots.IsKnown())
            return true;
    }
    return NeedsAdditions(list);
}

// Items are written with their position in `fileOrder` as the index. Each kind is collected in its
// own writer and counted, and the record headers are added once the counts are known.
QByteArray EncodeAdditions(const std::vector<const TMatchEntry *> &fileOrder, const TLeague *league)
{
    TBlockWriter odds;
    TBlockWriter tips;
    TBlockWriter shots;
    quint16 oddsCount = 0;
    quint16 tipCount = 0;
    quint16 shotsCount = 0;
    for (std::size_t i = 0; i < fileOrder.size(); ++i) {
        const TMatchEntry &entry = *fileOrder[i];
        const quint8 sets = (entry.OpeningOdds.IsKnown() ? HasOpening : 0)
            | (entry.ClosingOdds.IsKnown() ? HasClosing : 0);
        if (sets != 0) {
            odds.Word(quint16(i));
            odds.Byte(sets);
            if (sets & HasOpening)
                odds.Prices(entry.OpeningOdds);
            if (sets & HasClosing)
                odds.Prices(entry.ClosingOdds);
            ++oddsCount;
        }
        if (entry.Tip.IsSet()) {
            tips.Word(quint16(i));
            tips.Byte(quint8(entry.Tip.Outcome));
            // The stake is written in hundredths and the price in thousandths, rounded to the
            // nearest unit.
            tips.Long(quint32(std::llround(entry.Tip.Stake * StakeScale)));
            tips.Long(quint32(std::lround(entry.Tip.Price * PriceScale)));
            ++tipCount;
        }
        if (entry.Shots.IsKnown()) {
            shots.Word(quint16(i));
            for (const quint16 count : { entry.Shots.Home, entry.Shots.Away,
                                         entry.Shots.HomeOnTarget, entry.Shots.AwayOnTarget })
                shots.Word(count);
            ++shotsCount;
        }
    }

    TBlockWriter payload;
    // The odds record is written even when no entry has prices. It then takes 8 bytes: tag, size 2
    // and a count of 0.
    payload.Record(OddsRecord, oddsCount, odds.Bytes);
    if (tipCount > 0)
        payload.Record(TipRecord, tipCount, tips.Bytes);
    if (shotsCount > 0)
        payload.Record(ShotsRecord, shotsCount, shots.Bytes);
    // Built by hand because its count word holds the name's byte length, not a number of items.
    // The size is again the name plus the 2-byte count. The name is cut to MaxPreviousSeasonBytes,
    // as the reader requires.
    if (league && !league->PreviousSeasonFile.isEmpty()) {
        const QByteArray name = league->PreviousSeasonFile.toUtf8().left(MaxPreviousSeasonBytes);
        TBlockWriter record;
        record.Word(PreviousSeasonRecord);
        record.Long(quint32(name.size() + 2));
        record.Word(quint16(name.size()));
        record.Bytes += name;
        payload.Bytes += record.Bytes;
    }

    // A 10-byte header (mark, version, payload length), then the payload, then a CRC-32 of the
    // header and payload.
    TBlockWriter block;
    block.Bytes = QByteArray(AdditionsMagic, 4);
    block.Word(AdditionsVersion);
    block.Long(quint32(payload.Bytes.size()));
    block.Bytes += payload.Bytes;
    block.Long(Crc32(block.Bytes));
    return block.Bytes;
}

// Copies of every entry and of the previous season name are taken before any read. On failure they
// are put back, which gives the all-or-nothing behaviour.
std::optional<TLoadError>
DecodeAdditions(QByteArrayView block, const std::vector<TMatchEntry *> &fileOrder, TLeague *league)
{
    const QString keptPrevious = league ? league->PreviousSeasonFile : QString();
    std::vector<TMatchEntry> kept;
    kept.reserve(fileOrder.size());
    for (const TMatchEntry *entry : fileOrder)
        kept.push_back(*entry);
    try {
        if (block.size() > MaxAdditionsBytes) {
            throw EBadBlock { QCoreApplication::translate("kelvora::LeagueAdditions",
                                                          "it is larger than %1 bytes")
                                  .arg(MaxAdditionsBytes),
                              0 };
        }
        TBlockReader in(block);
        // Checked before `first(4)`, which needs the view to hold at least 4 bytes.
        in.Require(4, WholeBlockName);
        if (block.first(4) != QByteArrayView(AdditionsMagic, 4))
            throw EBadBlock { QCoreApplication::translate("kelvora::LeagueAdditions",
                                                          "it does not start with its mark"),
                              0 };
        in.Skip(4, WholeBlockName);
        const quint16 version = in.Word(WholeBlockName);
        // The comparison is for equality, so any version other than AdditionsVersion is refused.
        if (version != AdditionsVersion) {
            throw EBadBlock { QCoreApplication::translate(
                                  "kelvora::LeagueAdditions",
                                  "it was written by a later version of Kelvora (block version %1)")
                                  .arg(version),
                              4 };
        }
        const quint32 length = in.Long(WholeBlockName);
        // The payload and the 4-byte checksum must both be present. For example, with a length of
        // 8, payloadEnd is 18, the CRC sits at 18..21 and the block needs at least 22 bytes. Bytes
        // after the checksum are not looked at.
        in.Require(qint64(length) + 4, WholeBlockName);
        const qint64 payloadEnd = in.Offset() + length;
        const quint32 stored = qFromLittleEndian<quint32>(block.data() + payloadEnd);
        if (stored != Crc32(block.first(payloadEnd)))
            throw EBadBlock { QCoreApplication::translate("kelvora::LeagueAdditions",
                                                          "its checksum does not match"),
                              payloadEnd };
        // Ends at payloadEnd so that records cannot run into the checksum. It skips the header so
        // that its offsets stay measured from the block start.
        TBlockReader payload(block.first(payloadEnd));
        payload.Skip(in.Offset(), WholeBlockName);
        while (!payload.AtEnd()) {
            const quint16 tag = payload.Word("record");
            const quint32 size = payload.Long("record");
            payload.Require(size, "record");
            const qint64 recordEnd = payload.Offset() + size;
            if (tag >= OddsRecord && tag <= PreviousSeasonRecord) {
                // Bounded at the record's end, so a reader cannot take bytes of the next record.
                // Bytes it leaves unread are refused as a record longer than its contents.
                TBlockReader record(block.first(recordEnd));
                record.Skip(payload.Offset(), "record");
                if (tag == OddsRecord)
                    ReadOddsRecord(record, fileOrder);
                else if (tag == TipRecord)
                    ReadTipRecord(record, fileOrder);
                else if (tag == ShotsRecord)
                    ReadShotsRecord(record, fileOrder);
                else
                    ReadPreviousSeasonRecord(record, league);
                if (!record.AtEnd())
                    throw EBadBlock { QCoreApplication::translate(
                                          "kelvora::LeagueAdditions",
                                          "a record is longer than its contents"),
                                      record.Offset() };
            }
            // The payload reader has not moved past the record, so both known and unknown tags are
            // stepped over by their size here.
            payload.Skip(size, "record");
        }
    } catch (const EBadBlock &bad) {
        for (std::size_t i = 0; i < fileOrder.size(); ++i)
            *fileOrder[i] = kept[i];
        if (league)
            league->PreviousSeasonFile = keptPrevious;
        // The offset is still relative to the block. ParseContents adds the block's place in the
        // file.
        return TLoadError { bad.Message, TWhere::ByteOffset(bad.Offset) };
    }
    return std::nullopt;
}

} // namespace kelvora
