#include "core/forecast/elapsed_time.h"

namespace kelvora {

namespace {

constexpr int SecondsPerDay = 24 * 3600;

int RoundedSecondOfDay(const QTime &time)
{
    if (!time.isValid())
        return 0;
    const int second = time.hour() * 3600 + time.minute() * 60 + time.second();
    return time.msec() > 500 ? second + 1 : second;
}

QString Count(int n, const char *one, const char *many)
{
    if (n == 1)
        return QLatin1String(one);
    return QString::number(n) + QLatin1String(many);
}

} // namespace

int ElapsedSeconds(const QTime &start, const QTime &end)
{
    const int elapsed = RoundedSecondOfDay(end) - RoundedSecondOfDay(start);
    return elapsed < 0 ? elapsed + SecondsPerDay : elapsed;
}

QString ElapsedTimeText(int seconds)
{
    if (seconds <= 0)
        return {};
    const int h = seconds / 3600;
    const int m = (seconds - h * 3600) / 60;
    const int s = seconds - h * 3600 - m * 60;
    QString text;
    if (h >= 1)
        text += Count(h, "1 hour ", " hours ");
    if (m >= 1)
        text += Count(m, "1 minute ", " minutes ");
    if (s >= 1)
        text += Count(s, "1 second ", " seconds ");
    return QStringLiteral(" in ") + text;
}

} // namespace kelvora
