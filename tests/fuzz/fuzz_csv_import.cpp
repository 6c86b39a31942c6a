// Feeds arbitrary bytes to the CSV import. The first byte picks the separator
// (bits 0-1) and the header flag (bit 2); the rest is the file. The import must
// either succeed with a league within the model's limits, one entry per data
// line with every value in its range and trimmed team names, or fail with a line
// number inside the file and a message; the preview must read the same lines the
// same way. Never crash.
#include "core/csv/csv_import.h"
#include "core/text/unicode.h"

#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QUtf8StringView>

#include <cstdint>
#include <cstdlib>

namespace {

// Lines as the import counts them: LF ends a line (in UTF-8 and Windows-1252
// alike), a break after the last line adds none, and a byte-order mark is no
// line of its own.
qsizetype LineCount(QByteArray bytes)
{
    if (bytes.startsWith(QByteArray("\xEF\xBB\xBF", 3)))
        bytes.remove(0, 3);
    qsizetype lines = bytes.count('\n') + 1;
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        --lines;
    return lines;
}

// The text lines of the file, decoded as the import promises to decode them.
QStringList TextLines(QByteArray bytes)
{
    if (bytes.startsWith(QByteArray("\xEF\xBB\xBF", 3)))
        bytes.remove(0, 3);
    // Either the whole file is valid UTF-8 (a character cut short at its end
    // makes it invalid) or it is Windows-1252. A further byte-order mark is text.
    QString text;
    if (QUtf8StringView(bytes).isValidUtf8()) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        text = utf8.decode(bytes);
    } else {
        text = kelvora::AnsiToWide(bytes);
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A field as a team name: without the characters at or below U+0020 around it.
QString Trimmed(const QString &field)
{
    qsizetype first = 0;
    qsizetype last = field.size();
    while (first < last && field[first].unicode() <= 0x20)
        ++first;
    while (last > first && field[last - 1].unicode() <= 0x20)
        --last;
    return field.mid(first, last - first);
}

bool GoalsInRange(quint16 goals)
{
    return goals == kelvora::UnknownGoals || goals <= kelvora::MaxCSVGoals;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The program sets no limit of its own; Qt's default (in megabytes) is
    // pinned so that an oversized picture fails the same way everywhere.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(16);
        return true;
    }();
    (void)limited;
    if (size == 0)
        return 0;

    static const QChar separators[]
        = { kelvora::CSVComma, kelvora::CSVSemicolon, kelvora::CSVSpace, kelvora::CSVTab };
    const QChar separator = separators[data[0] & 3];
    const bool headerRow = (data[0] & 4) != 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1),
                           static_cast<qsizetype>(size - 1));

    const kelvora::TLoaded<kelvora::TCSVImport> result
        = kelvora::ImportCSVData(bytes, separator, headerRow);
    const qsizetype lines = LineCount(bytes);
    // A quoted field may hold line breaks: records and lines are the same only
    // in a file without quotes. With quotes the import and the preview must
    // still agree with each other.
    const bool quoted = bytes.contains('"');

    // The preview of the first lines reads them as the import does.
    constexpr int PreviewLines = 8;
    const kelvora::TCSVPreview preview
        = kelvora::PreviewCSVData(bytes, separator, headerRow, PreviewLines);
    Check(quoted || preview.DataLineCount == (headerRow && lines > 0 ? lines - 1 : lines));
    Check(preview.DataLineCount <= lines);
    Check(preview.Lines.size() <= std::size_t(PreviewLines));
    const QByteArray body = bytes.startsWith(QByteArray("\xEF\xBB\xBF", 3)) ? bytes.mid(3) : bytes;
    Check((preview.Encoding == kelvora::TCSVEncoding::Utf8) == QUtf8StringView(body).isValidUtf8());
    for (std::size_t i = 0; i < preview.Lines.size(); ++i) {
        const kelvora::TCSVPreviewLine &line = preview.Lines[i];
        // With quotes a record starts on its own line or later; an unclosed
        // quote fails on the line that opens it, the header row included.
        Check(quoted ? line.LineNo >= 1 && line.LineNo <= lines
                     : line.LineNo == int(i) + (headerRow ? 2 : 1));
        const bool last = i + 1 == preview.Lines.size();
        Check(line.Error.isEmpty() || last);
        if (!line.Error.isEmpty()) {
            Check(!result.Ok() && kelvora::CSVErrorLine(result.Error()) == line.LineNo);
            Check(result.Error().Message == line.Error);
        } else if (!result.Ok()) {
            Check(kelvora::CSVErrorLine(result.Error()) > line.LineNo);
        }
    }

    if (!result.Ok()) {
        // Bytes in memory are always readable: the fault lies on a line.
        Check(kelvora::CSVErrorLine(result.Error()) >= 1
              && kelvora::CSVErrorLine(result.Error()) <= lines);
        Check(quoted || !(headerRow && kelvora::CSVErrorLine(result.Error()) == 1));
        Check(!result.Error().Message.isEmpty());
        return 0;
    }

    const qsizetype dataLines = headerRow && lines > 0 ? lines - 1 : lines;
    Check(result->Matches.size() == std::size_t(quoted ? preview.DataLineCount : dataLines));
    Check(result->Matches.size() <= std::size_t(kelvora::MaxEntries));
    const qsizetype teams = result->TeamNames.size();
    Check(teams <= kelvora::MaxTeams);
    Check(QSet<QString>(result->TeamNames.begin(), result->TeamNames.end()).size() == teams);
    Check(result->Matches.size() == 0 || teams >= 1);
    // The entries come in reverse order of the lines; each names the teams of
    // fields 3 and 4 of its line.
    const QStringList text = quoted ? QStringList() : TextLines(bytes);
    Check(quoted || text.size() == lines);
    qsizetype line = quoted ? preview.DataLineCount + (headerRow ? 1 : 0) : text.size();
    for (const kelvora::TMatchEntry &e : result->Matches) {
        --line;
        Check(e.HomeTeam >= 1 && e.HomeTeam <= teams);
        Check(e.AwayTeam >= 1 && e.AwayTeam <= teams);
        Check(e.Round >= 1 && e.Round <= kelvora::MaxRound);
        Check(GoalsInRange(e.HomeGoals) && GoalsInRange(e.AwayGoals));
        Check(e.Day >= 1 && e.Day <= 31 && e.Month >= 1 && e.Month <= 12 && e.Year <= 9999);
        const QString home = result->TeamNames[e.HomeTeam - 1];
        const QString away = result->TeamNames[e.AwayTeam - 1];
        if (!quoted) {
            Check(home == Trimmed(kelvora::GetCSVField(text[line], separator, 3)));
            Check(away == Trimmed(kelvora::GetCSVField(text[line], separator, 4)));
        }
        // The preview shows the first data lines with these very entries.
        const std::size_t shown = std::size_t(line - (headerRow ? 1 : 0));
        if (shown < preview.Lines.size()) {
            Check(preview.Lines[shown].Entry == e);
            Check(preview.Lines[shown].HomeTeam == home && preview.Lines[shown].AwayTeam == away);
        }
    }

    kelvora::TLeague league;
    kelvora::TMatchList list;
    kelvora::ApplyCSVImport(result, league, list);
    Check(league.TeamCount == teams && list == result->Matches);
    for (int k = 1; k <= league.TeamCount; ++k)
        Check(league.Teams[std::size_t(k)].Name == result->TeamNames[k - 1]);
    list.Clear();
    return 0;
}
