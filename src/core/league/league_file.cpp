/*
 * Reads and writes the league file. Its layout is a header of eleven little-endian words, the name
 * and description in UTF-16, three points words, fixed-width team names, places, 22-byte match
 * entries and a BMP picture. After these come two flag bytes, an optional word per entry (the
 * tail) and an optional additions block. ParseContents checks every count, length and team number
 * against the limits and the bytes left, throwing ELeagueFile through Damaged with the offset;
 * ParseLeagueFile turns that into a TLoadError. SerializeLeagueFile writes the same layout, and
 * WriteLeagueFile stores it with WriteFileAtomically. A damaged additions block is reported in
 * AdditionsProblem and does not fail the load.
 */
#include "core/league/league_file.h"

#include "core/error.h"
#include "core/io/file_access.h"
#include "core/league/league_additions.h"
#include "core/text/unicode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

namespace kelvora {
namespace {

// Eleven words each, so both are 22 bytes.
constexpr int HeaderSize = 22;
constexpr int EntrySize = 22;

ELeagueFile Damaged(const QString &problem, qint64 offset)
{
    return ELeagueFile(TLoadError { QStringLiteral("The league file is damaged: %1.").arg(problem),
                                    TWhere::ByteOffset(offset) });
}

// Reads little-endian words and UTF-16 text, checking every length against
// what is left, so that a cut file is reported instead of read past its end.
class TReader
{
public:
    // Keeps a reference, so `bytes` must outlive the reader.
    explicit TReader(const QByteArray &bytes)
        : Bytes(bytes)
    { }

    qint64 Offset() const { return Position; }
    qint64 Remaining() const { return Bytes.size() - Position; }
    bool AtEnd() const { return Remaining() <= 0; }

    void Require(qint64 count, const QString &section) const
    {
        if (count > Remaining()) {
            throw Damaged(QStringLiteral("the %1 is cut short: %2 bytes needed, %3 left")
                              .arg(section)
                              .arg(count)
                              .arg(Remaining()),
                          Position);
        }
    }

    quint16 Word(const QString &section)
    {
        Require(2, section);
        const auto lo = static_cast<unsigned char>(Bytes[Position]);
        const auto hi = static_cast<unsigned char>(Bytes[Position + 1]);
        Position += 2;
        return static_cast<quint16>(lo | (hi << 8));
    }

    quint8 Byte(const QString &section)
    {
        Require(1, section);
        return static_cast<quint8>(Bytes[Position++]);
    }

    // The whole length is checked before the loop, so the loop reads without further checks. Code
    // units are copied as they are, with no check on surrogate pairs.
    QString Text(int codeUnits, const QString &section)
    {
        Require(2LL * codeUnits, section);
        QString text(codeUnits, Qt::Uninitialized);
        for (int i = 0; i < codeUnits; ++i) {
            const auto lo = static_cast<unsigned char>(Bytes[Position + 2 * i]);
            const auto hi = static_cast<unsigned char>(Bytes[Position + 2 * i + 1]);
            text[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
        Position += 2LL * codeUnits;
        return text;
    }

    QByteArray Raw(int count, const QString &section)
    {
        Require(count, section);
        QByteArray raw = Bytes.mid(Position, count);
        Position += count;
        return raw;
    }

private:
    const QByteArray &Bytes;
    qint64 Position = 0;
};

class TWriter
{
public:
    void Word(quint16 value)
    {
        Bytes.append(static_cast<char>(value & 0xFF));
        Bytes.append(static_cast<char>(value >> 8));
    }

    // Writes 1 for true and 0 for false; the reader takes any nonzero byte as true.
    void Byte(bool value) { Bytes.append(value ? '\1' : '\0'); }

    // Writes only the code units. Lengths and widths go into the header and the padding.
    void Text(const QString &text)
    {
        for (const QChar c : text)
            Word(c.unicode());
    }

    void Raw(const QByteArray &raw) { Bytes.append(raw); }

    void PutWordAt(qsizetype offset, quint16 value)
    {
        Bytes[offset] = static_cast<char>(value & 0xFF);
        Bytes[offset + 1] = static_cast<char>(value >> 8);
    }

    QByteArray Bytes;
};

// Team names are stored padded with spaces; reading strips every character at
// or below U+0020 from both ends.
QString StripPadding(const QString &name)
{
    // For example, "  Ajax   " gives "Ajax". Control characters at either end go as well.
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name[first].unicode() <= 0x20)
        ++first;
    while (last > first && name[last - 1].unicode() <= 0x20)
        --last;
    return name.mid(first, last - first);
}

QByteArray PictureBytes(const QImage &picture)
{
    // A null or empty picture gives no bytes, so the picture section is written with size 0.
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        throw ELeagueFile(QStringLiteral("The league picture cannot be stored as a BMP image."));
    return bytes;
}

// The fewest bytes in which any BMP writer could store a picture of this size:
// file and information headers, a two-colour table and rows of one bit per pixel.
qint64 SmallestBmpSize(const QSize &size)
{
    // Rows are rounded up to whole 32-bit words. For example, 100 x 50 pixels give (131 / 32) * 4
    // = 16 bytes a row and 62 + 800 = 862 bytes in all.
    const qint64 rowBytes = (qint64(size.width()) + 31) / 32 * 4;
    return 14 + 40 + 8 + rowBytes * size.height();
}

// `bytes` is what the picture takes as a BMP image, or at least takes when `atLeast`.
QString PictureTooLarge(const QSize &size, qint64 bytes, bool atLeast)
{
    // Both texts are marked for translation here and translated below, in the same context.
    const char *text = atLeast
        ? QT_TRANSLATE_NOOP("kelvora::LeagueFile",
                            "the picture is too large: %1 x %2 pixels take at least %3 bytes as a "
                            "BMP image, a league file holds at most %4")
        : QT_TRANSLATE_NOOP("kelvora::LeagueFile",
                            "the picture is too large: %1 x %2 pixels take %3 bytes as a BMP "
                            "image, a league file holds at most %4");
    return QCoreApplication::translate("kelvora::LeagueFile", text)
        .arg(size.width())
        .arg(size.height())
        .arg(bytes)
        .arg(MaxPictureBytes);
}

// A picture is accepted only if it can be saved back: its declared size is
// checked before decoding, so that a small section claiming a huge image costs
// neither the memory to decode it nor a league that can never be saved again.
QImage ReadPicture(const QByteArray &bytes, qint64 offset)
{
    // An empty section means the league has no picture.
    if (bytes.isEmpty())
        return {};
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        throw Damaged(QStringLiteral("the picture is not a BMP image"), offset);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // Only the header is read here, so a huge declared size is refused before any memory is spent
    // on decoding.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        throw Damaged(QStringLiteral("the BMP picture cannot be read"), offset);
    if (const qint64 least = SmallestBmpSize(declared); least > MaxPictureBytes)
        throw Damaged(PictureTooLarge(declared, least, true), offset);

    QImage picture;
    if (!reader.read(&picture))
        throw Damaged(QStringLiteral("the BMP picture cannot be read"), offset);
    // Checks the size SerializeLeagueFile would write, which is the picture saved again by
    // PictureBytes, not the bytes that were read.
    if (const qint64 stored = PictureBytes(picture).size(); stored > MaxPictureBytes)
        throw Damaged(PictureTooLarge(picture.size(), stored, false), offset);
    return picture;
}

// Counts UTF-16 code units, as the header stores them, up to 65535.
quint16 TextLength(const QString &text, const QString &what)
{
    if (text.size() > 0xFFFF)
        throw ELeagueFile(QStringLiteral("The %1 is too long to be saved.").arg(what));
    return static_cast<quint16>(text.size());
}

TLeagueFileContents ParseContents(const QByteArray &bytes)
{
    // A file above the limit is refused whole, with the limit itself as the offset.
    if (bytes.size() > MaxLeagueFileSize) {
        throw Damaged(QStringLiteral("it is %1 bytes long, more than the %2 bytes a league file "
                                     "can take")
                          .arg(bytes.size())
                          .arg(MaxLeagueFileSize),
                      MaxLeagueFileSize);
    }
    TReader in(bytes);
    TLeagueFileContents contents;
    TLeague &league = contents.League;
    const QString header = QStringLiteral("header");

    // The whole header is required at once, so the header words below cannot fail one by one.
    in.Require(HeaderSize, header);
    const quint16 nameLen = in.Word(header);
    const quint16 descLen = in.Word(header);
    // Offsets are kept so that a count above its limit is reported at its own word.
    const qint64 teamCountOffset = in.Offset();
    const quint16 teamCount = in.Word(header);
    const quint16 nameWidth = in.Word(header);
    const qint64 entryCountOffset = in.Offset();
    const quint16 entryCount = in.Word(header);
    const quint16 pictureSize = in.Word(header);
    league.UpdateId = in.Word(header);
    in.Word(header); // reserved
    league.DownloadDay = in.Word(header);
    league.DownloadMonth = in.Word(header);
    league.DownloadYear = in.Word(header);

    // Checked before Teams is indexed from 1 to teamCount below.
    if (teamCount > MaxTeams) {
        throw Damaged(QStringLiteral("it has %1 teams, more than %2").arg(teamCount).arg(MaxTeams),
                      teamCountOffset);
    }
    if (entryCount > MaxEntries) {
        throw Damaged(
            QStringLiteral("it has %1 match entries, more than %2").arg(entryCount).arg(MaxEntries),
            entryCountOffset);
    }
    league.TeamCount = teamCount;

    league.Name = in.Text(nameLen, QStringLiteral("league name"));
    league.Description = in.Text(descLen, QStringLiteral("description"));
    const QString points = QStringLiteral("points section");
    league.WinPoints = in.Word(points);
    league.DrawPoints = in.Word(points);
    league.LosePoints = in.Word(points);

    const QString names = QStringLiteral("team names section");
    // For example, 20 teams with a width of 12 take 480 bytes. Each name is read at the full width
    // and then stripped of its padding.
    in.Require(2LL * nameWidth * teamCount, names);
    for (int k = 1; k <= teamCount; ++k)
        league.Teams[k].Name = StripPadding(in.Text(nameWidth, names));
    const QString positions = QStringLiteral("positions section");
    for (int k = 1; k <= teamCount; ++k)
        league.Teams[k].Position = in.Word(positions);

    const QString entries = QStringLiteral("match entries section");
    in.Require(static_cast<qint64>(EntrySize) * entryCount, entries);
    for (int i = 0; i < entryCount; ++i) {
        const qint64 entryOffset = in.Offset();
        TMatchEntry entry;
        entry.Day = in.Word(entries);
        entry.Month = in.Word(entries);
        entry.Year = in.Word(entries);
        entry.Round = in.Word(entries);
        entry.HomeTeam = in.Word(entries);
        entry.AwayTeam = in.Word(entries);
        entry.HomeGoals = in.Word(entries);
        entry.AwayGoals = in.Word(entries);
        entry.HomeWinPct = in.Word(entries);
        entry.DrawPct = in.Word(entries);
        entry.AwayWinPct = in.Word(entries);
        // Offsets 6, 8 and 10 are the round, home team and away team words within the entry. Only
        // the upper bound of the round is checked here.
        if (entry.Round > MaxRound) {
            throw Damaged(QStringLiteral("match entry %1 has round %2, more than %3")
                              .arg(i + 1)
                              .arg(entry.Round)
                              .arg(MaxRound),
                          entryOffset + 6);
        }
        if (entry.HomeTeam < 1 || entry.HomeTeam > teamCount) {
            throw Damaged(QStringLiteral("match entry %1 names home team %2 of %3")
                              .arg(i + 1)
                              .arg(entry.HomeTeam)
                              .arg(teamCount),
                          entryOffset + 8);
        }
        if (entry.AwayTeam < 1 || entry.AwayTeam > teamCount) {
            throw Damaged(QStringLiteral("match entry %1 names away team %2 of %3")
                              .arg(i + 1)
                              .arg(entry.AwayTeam)
                              .arg(teamCount),
                          entryOffset + 10);
        }
        // Prepending leaves the list in reverse file order. The tail and additions code below rely
        // on that.
        contents.Matches.Prepend(entry);
    }

    const qint64 pictureOffset = in.Offset();
    contents.Picture
        = ReadPicture(in.Raw(pictureSize, QStringLiteral("picture section")), pictureOffset);

    // A file that ends before the flags reads as draws allowed and edited after download. The
    // empty section name cannot show, because Byte is called only when a byte is left.
    league.NoDraws = in.AtEnd() ? false : in.Byte(QString()) != 0;
    league.EditedAfterDownload = in.AtEnd() ? true : in.Byte(QString()) != 0;

    // Any byte after the flags means a tail, and it must hold one word for every entry.
    if (!in.AtEnd()) {
        const QString tail = QStringLiteral("tail section");
        in.Require(2LL * entryCount, tail);
        // The i-th word belongs to the i-th entry of the file, which the
        // reversed list holds i places from its end.
        std::vector<quint16> values(entryCount);
        for (auto &value : values)
            value = in.Word(tail);
        auto it = contents.Matches.begin();
        // For example, with 3 entries the list head, which is the file's last entry, gets
        // values[2].
        for (int i = entryCount - 1; i >= 0; --i, ++it)
            it->TailValue = values[static_cast<std::size_t>(i)];
    }

    // Bytes after the tail were always ignored; a block of additions is read
    // when it carries its mark, and a damaged one costs only what it holds.
    const QByteArrayView rest = QByteArrayView(bytes).sliced(in.Offset());
    if (rest.startsWith(QByteArrayView(AdditionsMagic, 4))) {
        std::vector<TMatchEntry *> fileOrder;
        // Inserting each at the front turns the reversed list back into file order, which is the
        // order the block's indexes use.
        for (auto it = contents.Matches.begin(); it != contents.Matches.end(); ++it)
            fileOrder.insert(fileOrder.begin(), &*it);
        if (auto problem = DecodeAdditions(rest, fileOrder, &contents.League)) {
            // Adds the block's place in the file to the block-relative offset.
            problem->Where = TWhere::ByteOffset(in.Offset() + problem->Where.Value);
            contents.AdditionsProblem = problem;
        }
    }
    return contents;
}

} // namespace

QByteArray SerializeLeagueFile(const TLeague &league, const TMatchList &list, const QImage &picture,
                               const TWriteOptions &options)
{
    TWriter out;
    // The width is the longest name in UTF-16 code units, and shorter names are padded with spaces
    // up to it.
    int nameWidth = 0;
    for (int k = 1; k <= league.TeamCount; ++k)
        nameWidth = std::max(nameWidth, static_cast<int>(league.Teams[k].Name.size()));
    if (nameWidth > 0xFFFF)
        throw ELeagueFile(QStringLiteral("A team name is too long to be saved."));

    quint16 day = 0;
    quint16 month = 0;
    quint16 year = 0;
    if (options.StampDownloadDate) {
        // A valid Today option stands in for the current date. Without StampDownloadDate, the date
        // words are 0.
        const QDate today = options.Today.isValid() ? options.Today : QDate::currentDate();
        day = static_cast<quint16>(today.day());
        month = static_cast<quint16>(today.month());
        year = static_cast<quint16>(today.year());
    }

    // The picture is saved and checked before any byte is written, so a refusal produces no
    // partial output.
    const QByteArray pictureBytes = PictureBytes(picture);
    // A larger picture would not fit the 16-bit size word and the file could
    // not be read back.
    if (pictureBytes.size() > MaxPictureBytes) {
        throw ELeagueFile(QStringLiteral("The league picture takes %1 bytes as a BMP image; "
                                         "a league file holds at most %2.")
                              .arg(pictureBytes.size())
                              .arg(MaxPictureBytes));
    }

    out.Word(TextLength(league.Name, QStringLiteral("league name")));
    out.Word(TextLength(league.Description, QStringLiteral("league description")));
    out.Word(league.TeamCount);
    out.Word(static_cast<quint16>(nameWidth));
    out.Word(static_cast<quint16>(list.size()));
    out.Word(static_cast<quint16>(pictureBytes.size()));
    out.Word(league.UpdateId);
    out.Word(0);
    out.Word(day);
    out.Word(month);
    out.Word(year);

    out.Text(league.Name);
    out.Text(league.Description);
    out.Word(league.WinPoints);
    out.Word(league.DrawPoints);
    out.Word(league.LosePoints);
    for (int k = 1; k <= league.TeamCount; ++k) {
        const QString &name = league.Teams[k].Name;
        out.Text(name);
        for (qsizetype pad = name.size(); pad < nameWidth; ++pad)
            out.Word(0x20);
    }
    for (int k = 1; k <= league.TeamCount; ++k)
        out.Word(league.Teams[k].Position);

    // Each entry writes 11 words, matching EntrySize. Prices, tips, shots and tail values are not
    // part of these words.
    for (const TMatchEntry &e : list) {
        for (const quint16 word :
             { e.Day, e.Month, e.Year, e.Round, e.HomeTeam, e.AwayTeam, e.HomeGoals, e.AwayGoals,
               e.HomeWinPct, e.DrawPct, e.AwayWinPct })
            out.Word(word);
    }
    out.Raw(pictureBytes);
    out.Byte(league.NoDraws);
    out.Byte(league.EditedAfterDownload);
    // The block must follow the tail: readers of the format take any bytes
    // after the flags for it.
    const bool additions = NeedsAdditions(league, list);
    // The tail is written whenever a block follows, because the reader looks for the block only
    // after the tail.
    if (options.WriteTail || additions) {
        for (const TMatchEntry &e : list)
            out.Word(e.TailValue);
    }
    if (additions) {
        // List order is the order in which the entries were just written, so the block's indexes
        // match the file.
        std::vector<const TMatchEntry *> fileOrder;
        for (const TMatchEntry &e : list)
            fileOrder.push_back(&e);
        out.Raw(EncodeAdditions(fileOrder, &league));
    }
    return out.Bytes;
}

TLoaded<TLeagueFileContents> ParseLeagueFile(const QByteArray &bytes)
{
    // Only ELeagueFile is caught and turned into its TLoadError.
    try {
        return ParseContents(bytes);
    } catch (const ELeagueFile &error) {
        return error.Error;
    }
}

TLoaded<TLeagueFileContents> ReadLeagueFile(const QString &fileName)
{
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(fileName, MaxLeagueFileSize,
                              QCoreApplication::translate("kelvora::LeagueFile", "a league file"));
    } catch (const EFileAccess &error) {
        // A read failure has no place in the file, so the error carries no offset.
        return TLoadError { error.Message, {} };
    }
    return ParseLeagueFile(bytes);
}

void WriteLeagueFile(const TLeague &league, const TMatchList &list, const QImage &picture,
                     const QString &fileName, const TWriteOptions &options)
{
    // Serialising comes before the write, so a league that cannot be saved throws without touching
    // the file.
    const QByteArray bytes = SerializeLeagueFile(league, list, picture, options);
    try {
        WriteFileAtomically(fileName, bytes);
    } catch (const EFileAccess &error) {
        throw ELeagueFile(error.Message);
    }
}

} // namespace kelvora
