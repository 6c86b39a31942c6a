// Feeds arbitrary bytes to the update client's readers of the server's
// answers. Byte 0 picks the reader (its value modulo 3): 0 the version line of
// the software check, 1 the date answer of the league check, 2 the body of a
// league download; the rest is the answer. What a reader accepts must read
// back the same from its own written form; what it refuses must say why.
#include "core/error.h"
#include "core/league/editable_league.h"
#include "core/league/league_file.h"
#include "core/net/web_update.h"

#include <QImageReader>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void VersionLine(const QByteArray &answer)
{
    const auto version = kelvora::ParseSoftwareVersion(answer);
    if (!version)
        return;
    Check(answer.contains(" Build "));
    const auto again = kelvora::ParseSoftwareVersion(version->ToString().toLatin1());
    Check(again && *again == *version);
}

void DateAnswer(const QByteArray &answer)
{
    const auto date = kelvora::ParseServerDate(answer);
    kelvora::TLeague league;
    const kelvora::TCheckResult check = kelvora::ClassifyCheckAnswer(league, answer);
    if (!date) {
        Check(check.Outcome == kelvora::TCheckOutcome::BadAnswer && !check.Error.isEmpty());
        return;
    }
    Check(date->isValid() && !answer.contains("Error"));
    Check(check.ServerDate == *date);
    Check(check.Outcome
          == (*date > kelvora::LocalDownloadDate(league) ? kelvora::TCheckOutcome::UpdateAvailable
                                                         : kelvora::TCheckOutcome::UpToDate));
    const QByteArray written = date->toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
    // Years beyond four digits do not fit the answer's form.
    if (written.size() == 10)
        Check(kelvora::ParseServerDate(written) == *date);
}

void LeagueBody(const QByteArray &body)
{
    const QString fault = kelvora::DownloadedLeagueFault(body);
    if (!fault.isEmpty())
        return;
    // Taken: a league file whose league could have come from the editing
    // dialogs, and that stays one when written and read again.
    kelvora::TLeagueFileContents contents = kelvora::ParseLeagueFile(body).Value();
    Check(kelvora::EditableLeagueFault(contents.League, contents.Matches).isEmpty());
    QByteArray written;
    try {
        written
            = kelvora::SerializeLeagueFile(contents.League, contents.Matches, contents.Picture, {});
    } catch (const kelvora::ELeagueFile &) {
        // A picture stored smaller than the format's plain form can exceed
        // its size field when written again; Save says so, as here.
        contents.Matches.Clear();
        return;
    }
    Check(kelvora::DownloadedLeagueFault(written).isEmpty());
    kelvora::TLeagueFileContents again = kelvora::ParseLeagueFile(written).Value();
    Check(again.League.TeamCount == contents.League.TeamCount);
    Check(again.Matches.size() == contents.Matches.size());
    again.Matches.Clear();
    contents.Matches.Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // As the league file fuzzer: a fixed limit for pictures in a body.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(16);
        return true;
    }();
    (void)limited;
    if (size < 1)
        return 0;
    const QByteArray answer(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        VersionLine(answer);
        break;
    case 1:
        DateAnswer(answer);
        break;
    default:
        LeagueBody(answer);
        break;
    }
    return 0;
}
