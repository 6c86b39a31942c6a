// The static export: the handler's answers as plain files, without sockets.

#include "core/league/league_file.h"
#include "server/static_export.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kelvora;
using namespace kelvora::server;
using namespace kelvora::testing;

// Root holds the leagues folder the handler reads, and Out receives the export. League is a
// two-team league with one played match, stamped with a download date of 10 September 2022.
struct TStaticExportTest : ::testing::Test
{
    QTemporaryDir Root;
    QTemporaryDir Out;
    QByteArray League;

    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid() && Out.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkdir(QStringLiteral("leagues")));
        TLeague league = MakeLeague({ "North", "South" });
        TMatchList matches = MakeList({ Played(1, 1, 2, 1, 0) });
        TWriteOptions stamp;
        stamp.StampDownloadDate = true;
        stamp.Today = QDate(2022, 9, 10);
        // The stamp options make the file carry that date, which the export must write back as
        // upd/5.txt.
        League = SerializeLeagueFile(league, matches, {}, stamp);
        matches.Clear();
        Put(QStringLiteral("5.kvl"), League);
    }

    // Writes the bytes under leagues/ in Root, keeping the name exactly as given.
    void Put(const QString &name, const QByteArray &bytes)
    {
        WriteAll(QDir(Root.path()).filePath(QStringLiteral("leagues/") + name), bytes);
    }

    QString Exported(const QString &name) const { return QDir(Out.path()).filePath(name); }
};

TEST_F(TStaticExportTest, WritesWhatTheServerAnswersAndNothingItRefuses)
{
    // These three files are all refused and reported, never published: a league cut to 30 bytes, a
    // zero-padded name holding valid league bytes, and a file that is not a league.
    Put(QStringLiteral("6.kvl"), League.left(30));
    Put(QStringLiteral("007.kvl"), League);
    Put(QStringLiteral("notes.txt"), "not a league");
    // A league an earlier export published and the folder no longer has.
    ASSERT_TRUE(QDir(Out.path()).mkpath(QStringLiteral("upd")));
    ASSERT_TRUE(QDir(Out.path()).mkpath(QStringLiteral("updf")));
    // Files for league 9 are left over in the output, to show that the export removes what the
    // folder no longer holds.
    WriteAll(Exported(QStringLiteral("upd/9.txt")), "01.01.2020");
    WriteAll(Exported(QStringLiteral("updf/9.kvl")), League);

    // The download address contains &, both quote kinds and angle brackets, so the page's escaping
    // is exercised.
    const TUpdateHandler handler({ Root.path(), QStringLiteral("1.6.2 Build 2901"),
                                   QStringLiteral("https://example.org/get?a=1&b='x'\"<y>") });
    const TStaticExport result = ExportStatic(handler, Out.path());

    // Only league 5 is published. 007.kvl has valid bytes, but its name is not the plain number,
    // so it is reported as not a league.
    EXPECT_EQ(result.Leagues, QList<quint64> { 5 });
    // Each skipped entry reads "path: reason", and the entries come in name order. The reason for
    // 6.kvl is whatever the reader reports, so only its prefix is checked.
    ASSERT_EQ(result.Skipped.size(), 3) << result.Skipped.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(result.Skipped[0].startsWith(QStringLiteral("leagues/007.kvl: not a league")));
    EXPECT_TRUE(result.Skipped[1].startsWith(QStringLiteral("leagues/6.kvl: ")));
    EXPECT_TRUE(result.Skipped[2].startsWith(QStringLiteral("leagues/notes.txt: not a league")));

    // The date file holds the stamp in dd.MM.yyyy form.
    EXPECT_EQ(ReadAll(Exported(QStringLiteral("upd/5.txt"))), QByteArray("10.09.2022"));
    EXPECT_EQ(ReadAll(Exported(QStringLiteral("updf/5.kvl"))), League);
    EXPECT_EQ(ReadAll(Exported(QStringLiteral("softupd.txt"))), QByteArray("1.6.2 Build 2901"));
    // Nothing appears for the refused files, not even upd/7.txt for 007.kvl, and league 9's old
    // files are deleted.
    for (const char *gone : { "upd/6.txt", "updf/6.kvl", "upd/7.txt", "upd/9.txt", "updf/9.kvl" }) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(QFile::exists(Exported(QString::fromLatin1(gone))));
    }
    // The page's address cannot break out of its attribute.
    const QByteArray page = ReadAll(Exported(QStringLiteral("download.html")));
    EXPECT_TRUE(page.contains("url=https://example.org/get?a=1&amp;b=&#39;x&#39;&quot;&lt;y&gt;\""))
        << page.constData();
    EXPECT_FALSE(page.contains("<y>"));

    // Without a download page the page goes.
    const TUpdateHandler noPage({ Root.path(), QStringLiteral("1.6.2 Build 2901"), {} });
    // A second export into the same folder without a download address removes download.html and
    // leaves the league files in place.
    ExportStatic(noPage, Out.path());
    EXPECT_FALSE(QFile::exists(Exported(QStringLiteral("download.html"))));
    EXPECT_EQ(ReadAll(Exported(QStringLiteral("updf/5.kvl"))), League);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
