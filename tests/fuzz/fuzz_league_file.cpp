// Feeds arbitrary bytes to the league file reader: it must either return a
// league within the model's limits or throw ELeagueFile, never crash or leak.
// A league it returns is fitted by the score model, whose probabilities must
// be finite and add up to 1 whatever the places, rounds and goals.
#include "core/error.h"
#include "core/league/league_file.h"
#include "core/model/score_model.h"

#include <QImageReader>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

kelvora::TModelConstants FuzzConstants()
{
    kelvora::TModelConstants c;
    c.InterceptSpread = 0.1;
    c.HomeAdvantage = 0.3;
    c.HomeSpread = 0.1;
    c.AttackSpread = c.DefenceSpread = 0.2;
    c.UnplacedAttackSpread = c.UnplacedDefenceSpread = 0.25;
    c.Decay = 0.02;
    c.Rho = -0.15;
    c.DrawFactor = 0.9;
    c.Places = { { 0.3, 0.3 }, { 0.0, 0.0 }, { -0.2, -0.2 } };
    return c;
}

void CheckModel(const kelvora::TLeagueFileContents &contents)
{
    static const kelvora::TModelConstants constants = FuzzConstants();
    const kelvora::TModelFit fit
        = kelvora::FitScoreModel(contents.League, contents.Matches, constants);
    for (const kelvora::TMatchEntry &e : contents.Matches) {
        const kelvora::TModelOutcome p
            = kelvora::ForecastWithModel(fit, e.HomeTeam, e.AwayTeam).Probabilities;
        const double sum = p[0] + p[1] + p[2];
        if (!std::isfinite(sum) || std::abs(sum - 1.0) > 1e-9 || p[0] < 0 || p[1] < 0 || p[2] < 0)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(16);
        return true;
    }();
    (void)limited;

    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const kelvora::TLoaded<kelvora::TLeagueFileContents> read = kelvora::ParseLeagueFile(bytes);
    if (read) {
        const kelvora::TLeagueFileContents &contents = read.Value();
        if (contents.League.TeamCount > kelvora::MaxTeams
            || contents.Matches.size() > static_cast<std::size_t>(kelvora::MaxEntries))
            std::abort();
        for (const kelvora::TMatchEntry &e : contents.Matches) {
            if (e.HomeTeam < 1 || e.HomeTeam > contents.League.TeamCount || e.AwayTeam < 1
                || e.AwayTeam > contents.League.TeamCount || e.Round > kelvora::MaxRound)
                std::abort();
        }
        CheckModel(contents);
    }
    return 0;
}
