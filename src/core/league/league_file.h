#pragma once

#include "core/league/league.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

namespace kelvora {

// The stored content of one league file.
struct TLeagueFileContents
{
    TLeague League;
    TMatchList Matches;
    QImage Picture;
};

struct TWriteOptions
{
    // Write today's date into the download date words (web update); otherwise 0.
    bool StampDownloadDate = false;
    // Append the TailValue of every entry.
    bool WriteTail = false;
    // The day used for the stamp; the local clock's today when null.
    QDate Today;
};

// Parses the bytes of a league file. Throws ELeagueFile naming the problem and
// its byte offset when the bytes are not a league the model can hold.
TLeagueFileContents ParseLeagueFile(const QByteArray &bytes);

// The bytes of the league file for this league, list (written from the head) and picture.
// Throws ELeagueFile when the picture does not fit the format's 16-bit size.
QByteArray SerializeLeagueFile(const TLeague &league, const TMatchList &list, const QImage &picture,
                               const TWriteOptions &options = {});

// Reads the file into the league's stored fields, a new match list and the
// picture. On any failure throws ELeagueFile and leaves all three untouched.
void ReadLeagueFile(TLeague &league, TMatchList &list, QImage &picture, const QString &fileName);

// Writes the whole league through a temporary file renamed over the target,
// so that a failed save leaves the previous file intact. Throws ELeagueFile.
void WriteLeagueFile(const TLeague &league, const TMatchList &list, const QImage &picture,
                     bool stampDownloadDate, bool writeTail, const QString &fileName);

// Rewrites every team name so that only characters of the 8-bit code page remain.
void ConvertTeamNamesToAscii(TLeague &league);

} // namespace kelvora
