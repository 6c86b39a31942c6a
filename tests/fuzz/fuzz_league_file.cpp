// Feeds arbitrary bytes to the league file reader: it must either return a
// league within the model's limits or throw ELeagueFile, never crash or leak.
#include "core/error.h"
#include "core/league/league_file.h"

#include <QImageReader>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(16);
        return true;
    }();
    (void)limited;

    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const kelvora::TLeagueFileContents contents = kelvora::ParseLeagueFile(bytes);
        if (contents.League.TeamCount > kelvora::MaxTeams
            || contents.Matches.size() > static_cast<std::size_t>(kelvora::MaxEntries))
            std::abort();
        for (const kelvora::TMatchEntry &e : contents.Matches) {
            if (e.HomeTeam < 1 || e.HomeTeam > contents.League.TeamCount || e.AwayTeam < 1
                || e.AwayTeam > contents.League.TeamCount || e.Round > kelvora::MaxRound)
                std::abort();
        }
    } catch (const kelvora::ELeagueFile &) { }
    return 0;
}
