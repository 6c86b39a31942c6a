#pragma once

#include "core/forecast/reference_data.h"
#include "core/league/league_file.h"
#include "support/league_builder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace kelvora::testing {

// A reference data file of `count` records with rating differences spread
// around zero.
inline void WriteReferenceData(const QString &fileName, int count = 200)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (int i = 0; i < count; ++i) {
        TReferenceRecord record;
        record.RatingDiff = (i % 21 - 10) * 0.5;
        record.HomeGoals = quint8(i % 4);
        record.AwayGoals = quint8(i % 3);
        file.write(EncodeReferenceRecord(record));
    }
}

inline TMatchEntry Dated(TMatchEntry e, quint16 day, quint16 month, quint16 year)
{
    e.Day = day;
    e.Month = month;
    e.Year = year;
    return e;
}

inline TMatchEntry WithPercentages(TMatchEntry e, quint16 home, quint16 draw, quint16 away)
{
    e.HomeWinPct = home;
    e.DrawPct = draw;
    e.AwayWinPct = away;
    return e;
}

// Four teams, four played matches over two rounds and four upcoming ones:
// results 1:0, 0:3, 2:0 and 1:2; one forecast entry without percentages.
struct TSmallLeague
{
    TLeague League;
    TMatchList Matches;
    QImage Picture;

    explicit TSmallLeague(bool noDraws = false)
    {
        League = MakeLeague({ "alpha", "Bravo", "Charlie", "Delta" });
        League.Name = QStringLiteral("Test League");
        League.Description = QStringLiteral("Four teams");
        League.NoDraws = noDraws;
        Matches = MakeList({
            Dated(Played(1, 1, 2, 1, 0), 31, 12, 2003),
            Dated(Played(1, 3, 4, 0, 3), 1, 1, 2004),
            Dated(Played(2, 2, 3, 2, 0), 7, 1, 2004),
            Dated(Played(2, 4, 1, 1, 2), 8, 1, 2004),
            WithPercentages(Dated(Upcoming(3, 1, 3), 15, 1, 2004), 45, 30, 25),
            WithPercentages(Dated(Upcoming(3, 2, 4), 14, 1, 2004), 9, 11, 80),
            Dated(Upcoming(4, 3, 2), 22, 1, 2004),
            WithPercentages(Dated(Upcoming(4, 4, 1), 21, 1, 2004), 100, 0, 0),
        });
        Picture = QImage(8, 4, QImage::Format_RGB32);
        Picture.fill(Qt::blue);
    }

    QString Write(const QString &fileName) const
    {
        WriteLeagueFile(League, Matches, Picture, fileName);
        return fileName;
    }
};

// The offscreen platform reports every window feature it lacks; those lines
// hide the test's own output. Call once, from initTestCase().
inline void FilterOffscreenMessages()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(QStringLiteral("This plugin does not support")))
                return;
            if (previous)
                previous(type, context, message);
        });
}

} // namespace kelvora::testing
