/*
 * Checks CSV export of the league views. BuildViewRows fills the rows of a Teams, Scores or
 * Forecasts view and SortViewRows orders them. CSVExportText then writes a header from the view's
 * column ids and one line per row, each ended by CRLF. The single result column of a Scores view
 * turns into two fields, home and away score, in both the header and each line. Cells holding the
 * separator, a quote or a line break are quoted, with inner quotes doubled. Further cases write to
 * a QIODevice and to a file, add six odds fields when entries carry prices, and read a Scores
 * export back through ImportCSVData.
 */
#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/views/view_rows.h"
#include "support/league_builder.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Returns a copy of the entry with the three forecast percentages set, which the Forecasts view
// then shows.
TMatchEntry Forecast(TMatchEntry e, quint16 home, quint16 draw, quint16 away)
{
    e.HomeWinPct = home;
    e.DrawPct = draw;
    e.AwayWinPct = away;
    return e;
}

// The export of a view filled from the league and sorted by `column`.
QByteArray ExportView(TViewKind kind, const TLeague &league, const TMatchList &list, int column,
                      bool ascending)
{
    std::vector<TViewRow> rows = BuildViewRows(kind, league, list);
    SortViewRows(kind, league.NoDraws, rows, column, ascending);
    // ViewColumnIds leaves out the Draws column when NoDraws is set, so the header and the cells
    // both follow the league's flag.
    return CSVExportText(ViewColumnIds(kind, league.NoDraws), rows);
}

QByteArray ExportDefault(TViewKind kind, const TLeague &league, const TMatchList &list)
{
    // Uses the order a view starts with, so the expected lines follow DefaultViewSort.
    const TViewSort sort = DefaultViewSort(kind, league.NoDraws);
    return ExportView(kind, league, list, sort.Column, sort.Ascending);
}

// Joins the lines with a CRLF after each one, the last included, as the export writes them. An
// empty list gives no bytes.
QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// A played match by what the file says about it, independent of team numbers.
using TMatchKey = std::tuple<int, int, int, int, QString, QString, int, int>;

// Turns team numbers into names through names[number - 1], since team numbers start at 1, then
// sorts. Two lists therefore compare equal whatever their entry order and team numbering.
std::vector<TMatchKey> PlayedMatches(const QStringList &names, const TMatchList &list)
{
    std::vector<TMatchKey> keys;
    for (const TMatchEntry &e : list) {
        // Upcoming entries are skipped, as the Scores view skips them.
        if (e.IsPlayed()) {
            keys.emplace_back(e.Day, e.Month, e.Year, e.Round, names[e.HomeTeam - 1],
                              names[e.AwayTeam - 1], e.HomeGoals, e.AwayGoals);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TEST(CSVExport, HeaderSplitsTheResultColumn)
{
    struct Case
    {
        std::vector<TViewColumn> columns;
        const char *header;
    };
    using C = TViewColumn;
    // Result stands for two header fields wherever it sits, so three columns give four names. No
    // columns give an empty header.
    const Case cases[] = {
        { ViewColumnIds(TViewKind::Teams, false), "Team,Wins,Draws,Loses,Matches,Points" },
        { ViewColumnIds(TViewKind::Teams, true), "Team,Wins,Loses,Matches,Points" },
        { ViewColumnIds(TViewKind::Scores, false),
          "Date,Round,Home Team,Away Team,Home Score,Away Score" },
        { ViewColumnIds(TViewKind::Forecasts, false),
          "Date,Round,Home Team,Away Team,Home Win,Draw,Away Win" },
        { ViewColumnIds(TViewKind::Forecasts, true),
          "Date,Round,Home Team,Away Team,Home Win,Away Win" },
        // Columns dragged into another order: the result splits wherever it stands.
        { { C::Result, C::Date, C::HomeTeam }, "Home Score,Away Score,Date,Home Team" },
        { { C::AwayTeam, C::Result }, "Away Team,Home Score,Away Score" },
        { {}, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CSVExportHeader(c.columns), QString::fromUtf8(c.header));
}

TEST(CSVExport, RowsJoinCellsAndSplitOnlyTheResultCell)
{
    struct Case
    {
        QStringList cells;
        int resultColumn;
        const char *line;
    };
    // resultColumn is a cell index counted from 0, and -1 splits no cell. In the first case cell
    // 4, "10:0", becomes the fields 10 and 0. In the case with an empty result, cell 4 stays one
    // empty field, so seven cells give six commas.
    const Case cases[] = {
        { { QStringLiteral("05.03.2005"), QStringLiteral("1"), QStringLiteral("A"),
            QStringLiteral("B"), QStringLiteral("10:0") },
          4,
          "05.03.2005,1,A,B,10,0" },
        // A ":" in a team name is the name's own; only the result splits.
        { { QStringLiteral("05.03.2005"), QStringLiteral("1"), QStringLiteral("FC 1:0 Club"),
            QStringLiteral("B:2"), QStringLiteral("1:1") },
          4,
          "05.03.2005,1,FC 1:0 Club,B:2,1,1" },
        // A "," in a name still becomes a field boundary: nothing is quoted.
        { { QStringLiteral("05.03.2005"), QStringLiteral("1"), QStringLiteral("St. Pauli, Hamburg"),
            QStringLiteral("B"), QStringLiteral("1:1") },
          4,
          "05.03.2005,1,\"St. Pauli, Hamburg\",B,1,1" },
        // Forecasts and Teams views have no result column.
        { { QStringLiteral("05.03.2005"), QStringLiteral("1"), QStringLiteral("A:B"),
            QStringLiteral("C"), QStringLiteral("45%"), QStringLiteral("30%"),
            QStringLiteral("25%") },
          -1,
          "05.03.2005,1,A:B,C,45%,30%,25%" },
        { { QStringLiteral("Team:X"), QStringLiteral("0"), QStringLiteral("0") },
          -1,
          "Team:X,0,0" },
        // A Scores row without a result shows no ":" to split.
        { { QStringLiteral("05.03.2005"), QStringLiteral("1"), QStringLiteral("A"),
            QStringLiteral("B"), QString(), QString(), QString() },
          4,
          "05.03.2005,1,A,B,,," },
        { { QString(), QStringLiteral("0"), QStringLiteral("0") }, -1, ",0,0" },
        { { QStringLiteral("\"A\"") }, -1, "\"\"\"A\"\"\"" },
        // RFC 4180: a cell holding the separator, a quote or a line break is quoted.
        { { QStringLiteral("Kings, \"Bridge\""), QStringLiteral("1") },
          -1,
          "\"Kings, \"\"Bridge\"\"\",1" },
        { { QStringLiteral("Two\nLines"), QStringLiteral("Cr\rHere"), QStringLiteral("O'Neil") },
          -1,
          "\"Two\nLines\",\"Cr\rHere\",O'Neil" },
        { { QStringLiteral("A, B"), QStringLiteral("2:1") }, 1, "\"A, B\",2,1" },
        { {}, 4, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CSVExportLine(c.cells, c.resultColumn), QString::fromUtf8(c.line));
}

TEST(CSVExport, ViewsAsTheyAreShown)
{
    // The empty name must come out as an empty field. The non-ASCII name must come out as the same
    // bytes it was given as.
    TLeague league = MakeLeague({ "Alpha", "", "Z\xC3\xBCrich" });
    // The Teams rows come from these counts alone: team 3 drew in round 3, yet its row shows no
    // draw and no match.
    league.Teams[1].Wins = 1;
    league.Teams[1].Points = 3;
    league.Teams[2].Losses = 1;
    const TMatchList list = MakeList({ Forecast(Upcoming(5, 1, 3), 45, 30, 25), Upcoming(6, 3, 1),
                                       Played(4, 1, 2, 10, 0), Played(3, 2, 3, 1, 1) });

    // In the default order, the team with no match stands between Alpha and the empty-named team
    // with a loss, all three ranked by these counts.
    EXPECT_EQ(ExportDefault(TViewKind::Teams, league, list),
              Lines({ "Team,Wins,Draws,Loses,Matches,Points", "Alpha,1,0,0,1,3",
                      "Z\xC3\xBCrich,0,0,0,0,0", ",0,0,1,1,0" }));
    // Scores shows played matches only, the round-4 match before the round-3 one. Every line
    // carries the same date, the one the builder gave.
    EXPECT_EQ(ExportDefault(TViewKind::Scores, league, list),
              Lines({ "Date,Round,Home Team,Away Team,Home Score,Away Score",
                      "01.08.2014,4,Alpha,,10,0", "01.08.2014,3,,Z\xC3\xBCrich,1,1" }));
    // Column 4 is the home-win percentage. Sorted ascending, the round-6 entry with no forecast
    // comes first, and its three percentage cells are empty.
    EXPECT_EQ(ExportView(TViewKind::Forecasts, league, list, 4, true),
              Lines({ "Date,Round,Home Team,Away Team,Home Win,Draw,Away Win",
                      "01.08.2014,6,Z\xC3\xBCrich,Alpha,,,",
                      "01.08.2014,5,Alpha,Z\xC3\xBCrich,45%,30%,25%" }));
    EXPECT_EQ(ExportView(TViewKind::Forecasts, league, list, 4, false),
              Lines({ "Date,Round,Home Team,Away Team,Home Win,Draw,Away Win",
                      "01.08.2014,5,Alpha,Z\xC3\xBCrich,45%,30%,25%",
                      "01.08.2014,6,Z\xC3\xBCrich,Alpha,,," }));

    // With NoDraws the Draw column leaves the header and every line, here taking the 30% of round
    // 5.
    league.NoDraws = true;
    EXPECT_EQ(ExportView(TViewKind::Forecasts, league, list, 4, true),
              Lines({ "Date,Round,Home Team,Away Team,Home Win,Away Win",
                      "01.08.2014,6,Z\xC3\xBCrich,Alpha,,",
                      "01.08.2014,5,Alpha,Z\xC3\xBCrich,45%,25%" }));
    EXPECT_EQ(ExportDefault(TViewKind::Teams, league, list),
              Lines({ "Team,Wins,Loses,Matches,Points", "Alpha,1,0,1,3", "Z\xC3\xBCrich,0,0,0,0",
                      ",0,1,1,0" }));
}

TEST(CSVExport, NamesWithSeparatorsQuotesOrLineBreaksAreQuoted)
{
    // The first name holds the separator and quotes and the second a line break, so both are
    // quoted in either view.
    TLeague league = MakeLeague({ "Kings, \"Bridge\"", "Line\nBreak" });
    league.Teams[1].Wins = 1;
    league.Teams[1].Points = 3;
    league.Teams[2].Losses = 1;
    const TMatchList list = MakeList({ Played(1, 1, 2, 2, 1) });
    EXPECT_EQ(ExportDefault(TViewKind::Teams, league, list),
              Lines({ "Team,Wins,Draws,Loses,Matches,Points", "\"Kings, \"\"Bridge\"\"\",1,0,0,1,3",
                      "\"Line\nBreak\",0,0,1,1,0" }));
    EXPECT_EQ(ExportDefault(TViewKind::Scores, league, list),
              Lines({ "Date,Round,Home Team,Away Team,Home Score,Away Score",
                      "01.08.2014,1,\"Kings, \"\"Bridge\"\"\",\"Line\nBreak\",2,1" }));
}

TEST(CSVExport, AnEmptyViewGivesTheHeaderAlone)
{
    const TLeague league = MakeLeague({ "A", "B" });
    const TMatchList list = MakeList({ Played(1, 1, 2, 1, 0) });
    EXPECT_EQ(ExportDefault(TViewKind::Forecasts, league, list),
              Lines({ "Date,Round,Home Team,Away Team,Home Win,Draw,Away Win" }));
    // A default league has no teams, so its Teams view has no row.
    EXPECT_EQ(ExportDefault(TViewKind::Teams, TLeague {}, list),
              Lines({ "Team,Wins,Draws,Loses,Matches,Points" }));
}

TEST(CSVExport, ScoresImportBackToTheSamePlayedMatches)
{
    TLeague league
        = MakeLeague({ "Malm\xC3\xB6 FF", "Kings, \"Bridge\"", "\"Quoted\"", "Hammarby IF: 1897" });
    TMatchList list
        = MakeList({ Played(3, 4, 1, 0, 0), Upcoming(4, 1, 2), Played(1, 1, 2, 2, 1),
                     Played(2, 3, 4, 10, 0), Played(2, 2, 1, 1, 3), Played(3, 2, 3, 0, 2) });
    // The first entry gets a date of its own, so the comparison also checks that day, month and
    // year come back.
    list.begin()->Day = 31;
    list.begin()->Month = 12;
    list.begin()->Year = 2003;

    // The export starts with a header line, so the import below is told to skip its first line.
    const QByteArray exported = ExportDefault(TViewKind::Scores, league, list);
    const TLoaded<TCSVImport> imported = ImportCSVData(exported, CSVComma, true);
    ASSERT_TRUE(imported.Ok()) << imported.Error().Message.toStdString();

    QStringList names;
    for (int k = 1; k <= league.TeamCount; ++k)
        names.append(league.Teams[k].Name);
    // The comparison is by names because the import numbers teams by their first appearance in the
    // file, not as the league numbers them.
    EXPECT_EQ(PlayedMatches(imported->TeamNames, imported->Matches), PlayedMatches(names, list));
    // Five of the six entries are played. The upcoming one is not in the Scores view, so it does
    // not come back.
    EXPECT_EQ(imported->Matches.size(), 5u);
}

TEST(CSVExport, WritesToADevice)
{
    const TLeague league = MakeLeague({ "A", "B" });
    const TMatchList list = MakeList({ Played(1, 1, 2, 2, 1) });
    const std::vector<TViewRow> rows = BuildViewRows(TViewKind::Scores, league, list);
    const std::vector<TViewColumn> columns = ViewColumnIds(TViewKind::Scores, false);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    WriteCSVExport(buffer, columns, rows);
    // Writing through a device gives the same bytes as the in-memory text.
    EXPECT_EQ(bytes, CSVExportText(columns, rows));

    // A QBuffer never opened cannot be written, and WriteCSVExport reports this by throwing
    // ECSVExport.
    QBuffer closed;
    EXPECT_THROW(WriteCSVExport(closed, columns, rows), ECSVExport);
}

TEST(CSVExport, WritesAFileAsAWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("scores.csv"));
    {
        // A longer file already sits at the path. The check below finds only the new bytes, so
        // nothing of the old 1000 bytes is left behind.
        QFile old(fileName);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1000, 'x'));
    }
    const TLeague league = MakeLeague({ "A", "B" });
    const TMatchList list = MakeList({ Played(1, 1, 2, 2, 1) });
    const std::vector<TViewRow> rows = BuildViewRows(TViewKind::Scores, league, list);
    const std::vector<TViewColumn> columns = ViewColumnIds(TViewKind::Scores, false);

    ExportCSVFile(fileName, columns, rows);
    QFile written(fileName);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        written.readAll(),
        Lines({ "Date,Round,Home Team,Away Team,Home Score,Away Score", "01.08.2014,1,A,B,2,1" }));

    // The folders of this path do not exist. The error must name the path, and no file may appear
    // there.
    const QString unreachable = dir.filePath(QStringLiteral("no/such/folder/out.csv"));
    try {
        ExportCSVFile(unreachable, columns, rows);
        ADD_FAILURE() << "no error for " << unreachable.toStdString();
    } catch (const ECSVExport &error) {
        EXPECT_TRUE(error.Message.contains(unreachable)) << error.Message.toStdString();
    }
    EXPECT_FALSE(QFile::exists(unreachable));
}

TEST(CSVExport, OddsAreAppendedOnlyWhenTheLeagueHasThemAndImportBack)
{
    const TLeague league = MakeLeague({ "A", "B", "C" });
    TMatchList list = MakeList(
        { Played(1, 1, 2, 2, 1), Played(1, 3, 1, 0, 0), Played(2, 2, 3, 1, 1), Upcoming(3, 1, 3) });
    const QByteArray plain = ExportDefault(TViewKind::Scores, league, list);
    const QByteArray plainForecasts = ExportDefault(TViewKind::Forecasts, league, list);
    // Prices that need every digit, prices of one kind only, and none.
    auto it = list.begin();
    // The first entry of the list gets opening and closing prices, and the second gets opening
    // prices only.
    it->OpeningOdds = { 2.1, 3.35, 3.6 };
    it->ClosingOdds = { 2.05, 3.4, 3.7 };
    (++it)->OpeningOdds = { 1.8333333333333333, 3.5, 4.75 };
    const QByteArray withOdds = ExportDefault(TViewKind::Scores, league, list);

    // Without odds nothing changes; with them each line ends with six fields.
    EXPECT_FALSE(plain.contains("Odds"));
    EXPECT_EQ(ExportDefault(TViewKind::Forecasts, league, list), plainForecasts)
        << "the forecast entry has no odds, so its view exports as before";
    // Splitting on LF alone leaves each line's CR at its end. That is why the expected header tail
    // ends in \r and why the CR is chopped below.
    const QList<QByteArray> lines = withOdds.split('\n');
    EXPECT_TRUE(lines[0].endsWith(",Odds 1,Odds X,Odds 2,Closing 1,Closing X,Closing 2\r"))
        << lines[0].toStdString();
    // The plain export's first data line without its CR. The line with odds must be that line
    // followed by the odds fields.
    const QByteArray plainFirst = plain.split('\n')[1].chopped(1);
    EXPECT_TRUE(lines[1].startsWith(plainFirst + ',')) << lines[1].toStdString();

    // Reading the header lets the import find the odds columns by their names.
    const TLoaded<TCSVImport> imported = ImportCSVData(withOdds, CSVComma, true);
    ASSERT_TRUE(imported.Ok()) << imported.Error().Message.toStdString();
    std::vector<std::pair<TOdds, TOdds>> read;
    for (const TMatchEntry &e : imported->Matches)
        read.emplace_back(e.OpeningOdds, e.ClosingOdds);
    std::vector<std::pair<TOdds, TOdds>> expected;
    for (const TMatchEntry &e : list) {
        if (e.IsPlayed())
            expected.emplace_back(e.OpeningOdds, e.ClosingOdds);
    }
    // Orders the pairs by home opening price, then home closing price, because the import's entry
    // order need not match the list's.
    const auto order = [](const auto &a, const auto &b) {
        return std::tie(a.first.Home, a.second.Home) < std::tie(b.first.Home, b.second.Home);
    };
    std::sort(read.begin(), read.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    // EXPECT_EQ compares the prices exactly, so 1.8333333333333333 comes back equal only if the
    // export writes every digit it needs.
    EXPECT_EQ(read, expected);
}
