/*
 * Rewrites team names so that they hold only characters of the 8-bit code page, as a round trip
 * through RoundTripThroughAnsi judges it. CodePageName maps a name character by character.
 * ConvertTeamNamesToAscii applies it to each team in place, but keeps a name when the result would
 * add a '?' or match another team's name. TeamNameConversionReport turns the returned records into
 * a translated message. The league changes during the loop, so a later team is checked against the
 * names that earlier teams already took.
 */
#include "core/league/team_name_conversion.h"

#include "core/league/edit_rules.h"
#include "core/text/unicode.h"

#include <QCoreApplication>
#include <QStringList>

namespace kelvora {
namespace {

// Latin letters without a decomposition to a base letter.
QChar BaseLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x0141: // Ł
        return QLatin1Char('L');
    case 0x0142: // ł
        return QLatin1Char('l');
    case 0x0110: // Đ
        return QLatin1Char('D');
    case 0x0111: // đ
        return QLatin1Char('d');
    case 0x0131: // ı
        return QLatin1Char('i');
    case 0x0126: // Ħ
        return QLatin1Char('H');
    case 0x0127: // ħ
        return QLatin1Char('h');
    default:
        return c;
    }
}

bool InCodePage(const QString &text)
{
    // A character the code page lacks comes back changed, so the two strings differ.
    return RoundTripThroughAnsi(text) == text;
}

// The name with every character the code page lacks replaced by its base letter
// where it has one ('?' where not).
QString CodePageName(const QString &name)
{
    // Composing first turns a base letter followed by a combining mark into one precomposed
    // character where one exists, which the code page may hold.
    const QString composed = name.normalized(QString::NormalizationForm_C);
    QString result;
    // Iterates UTF-16 code units, so a character outside the Basic Multilingual Plane is tested as
    // two separate halves.
    for (const QChar c : composed) {
        const QString single(c);
        if (InCodePage(single)) {
            result += c;
            continue;
        }
        // Checked only after the code page test, so a letter the code page already holds stays as
        // it is.
        const QChar base = BaseLetter(c);
        if (base != c) {
            result += base;
            continue;
        }
        // The decomposition without its combining marks: ş -> s + cedilla -> s.
        QString letters;
        for (const QChar part : single.normalized(QString::NormalizationForm_D)) {
            if (!part.isMark())
                letters += part;
        }
        // A single '?' replaces the character when its decomposition leaves no letters, or only
        // letters the code page still lacks.
        result += !letters.isEmpty() && InCodePage(letters) ? letters : QStringLiteral("?");
    }
    return RoundTripThroughAnsi(result);
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::TeamNameConversion", text);
}

} // namespace

std::vector<TTeamNameConversion> ConvertTeamNamesToAscii(TLeague &league)
{
    std::vector<TTeamNameConversion> conversions;
    // Teams are numbered from 1.
    const int count = std::min<int>(league.TeamCount, MaxTeams);
    for (int k = 1; k <= count; ++k) {
        const QString before = league.Teams[k].Name;
        const QString after = CodePageName(before);
        // A name that is already in the code page gets no record.
        if (after == before)
            continue;
        TTeamNameConversion conversion { k, before, after, false };
        // Only '?' characters added by the conversion count as lost letters; a '?' already in the
        // name does not keep the name.
        if (after.count(QLatin1Char('?')) > before.count(QLatin1Char('?'))) {
            conversion.Kept = true;
        } else {
            // Compares against the current names, which include names already converted at lower
            // team numbers. When two names convert to the same text, the later team keeps its own
            // name.
            for (int other = 1; other <= count; ++other) {
                if (other != k && SameTeamName(after, league.Teams[other].Name)) {
                    conversion.Kept = true;
                    break;
                }
            }
        }
        // A kept record gets After equal to Before, so a caller can always read the resulting name
        // from After.
        if (conversion.Kept)
            conversion.After = before;
        else
            league.Teams[k].Name = after;
        conversions.push_back(conversion);
    }
    return conversions;
}

// Returns an empty string when the list is empty, because neither group then adds a sentence.
QString TeamNameConversionReport(const std::vector<TTeamNameConversion> &conversions)
{
    QStringList changed;
    QStringList kept;
    for (const TTeamNameConversion &c : conversions) {
        if (c.Kept)
            kept << QStringLiteral("\"%1\"").arg(c.Before);
        else
            changed << QStringLiteral("\"%1\" -> \"%2\"").arg(c.Before, c.After);
    }
    QStringList parts;
    if (!changed.isEmpty())
        parts << Tr("Team names converted to ASCII: %1.").arg(changed.join(QStringLiteral(", ")));
    if (!kept.isEmpty()) {
        parts << Tr("Kept as they are (converting would lose letters or repeat another team's "
                    "name): %1.")
                     .arg(kept.join(QStringLiteral(", ")));
    }
    // Each group gives at most one sentence; the sentences are joined by a space.
    return parts.join(QLatin1Char(' '));
}

} // namespace kelvora
