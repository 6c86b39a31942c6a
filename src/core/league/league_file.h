#pragma once

#include "core/error.h"
#include "core/league/league.h"
#include "core/league/league_additions.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

namespace kelvora {

// The longest text the format stores: its lengths are 16-bit words.
inline constexpr qint64 MaxStoredTextLength = 0xFFFF;
// The largest picture section: its size is a 16-bit word.
inline constexpr qint64 MaxPictureBytes = 0xFFFF;
// The largest league file the format can describe within the model's limits: the
// header, name and description of the longest length, the points, 60 team names
// of the greatest width with their positions, 3600 entries, the largest picture,
// both flags, the tail and the largest block of additions. A larger file is refused before it is
// read.
inline constexpr qint64 MaxLeagueFileSize = 22 + 2 * MaxStoredTextLength + 2 * MaxStoredTextLength
    + 6 + MaxTeams * (2 * MaxStoredTextLength + 2) + 22 * MaxEntries + MaxPictureBytes + 2
    + 2 * MaxEntries + MaxAdditionsBytes;

// The stored content of one league file.
struct TLeagueFileContents
{
    TLeague League;
    TMatchList Matches;
    QImage Picture;
    // Why the block of prices after the classic sections was not read; the
    // league itself read and its entries carry no prices.
    std::optional<TLoadError> AdditionsProblem;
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

// Parses the bytes of a league file. Fails naming the problem with its byte
// offset (Error().Where) when the bytes are not a league the model can
// hold: counts beyond the model's limits, team numbers outside the team table,
// sections cut short, more bytes than MaxLeagueFileSize, or a picture that is not
// a BMP image or could not be saved back within MaxPictureBytes (checked on its
// declared size before it is decoded).
TLoaded<TLeagueFileContents> ParseLeagueFile(const QByteArray &bytes);

// The bytes of the league file for this league, list (written from the head) and picture.
// Throws ELeagueFile when the picture does not fit the format's 16-bit size.
QByteArray SerializeLeagueFile(const TLeague &league, const TMatchList &list, const QImage &picture,
                               const TWriteOptions &options = {});

// Reads the file as ParseLeagueFile does. Refuses, before reading, what is not a
// regular file and a file larger than MaxLeagueFileSize; the failure then names
// the file and the reason.
TLoaded<TLeagueFileContents> ReadLeagueFile(const QString &fileName);

// Writes the whole league through a temporary file renamed over the target
// (WriteFileAtomically), so that a failed save leaves the previous file intact
// byte for byte. Throws ELeagueFile naming the file and the system's reason.
void WriteLeagueFile(const TLeague &league, const TMatchList &list, const QImage &picture,
                     const QString &fileName, const TWriteOptions &options = {});

} // namespace kelvora
