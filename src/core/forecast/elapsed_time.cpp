/*
 * Turns two clock times into the whole seconds between them, wrapping past midnight. It also
 * writes a duration as translated text, with hour, minute and second parts that follow the
 * language's plural forms.
 */
#include "core/forecast/elapsed_time.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

constexpr int SecondsPerDay = 24 * 3600;

// Seconds since midnight, rounded up only when the milliseconds are over 500. An invalid time
// counts as midnight.
int RoundedSecondOfDay(const QTime &time)
{
    if (!time.isValid())
        return 0;
    const int second = time.hour() * 3600 + time.minute() * 60 + time.second();
    return time.msec() > 500 ? second + 1 : second;
}

// `many` holds %n: the translation picks the language's plural form.
QString Count(int n, const char *one, const char *many)
{
    // A count of exactly one uses the fixed singular text; any other count goes through the plural
    // lookup with n.
    if (n == 1)
        return QCoreApplication::translate("kelvora::ElapsedTime", one);
    return QCoreApplication::translate("kelvora::ElapsedTime", many, nullptr, n);
}

} // namespace

int ElapsedSeconds(const QTime &start, const QTime &end)
{
    const int elapsed = RoundedSecondOfDay(end) - RoundedSecondOfDay(start);
    // A negative gap means the end fell after midnight. For example, 23:59:50 to 00:00:10 gives 10
    // − 86390 + 86400 = 20.
    return elapsed < 0 ? elapsed + SecondsPerDay : elapsed;
}

QString ElapsedTimeText(int seconds)
{
    // Zero or negative seconds give an empty string.
    if (seconds <= 0)
        return {};
    // 3725 seconds splits into 1, 2 and 5 and reads " in 1 hour 2 minutes 5 seconds ". Parts that
    // are zero are left out.
    const int h = seconds / 3600;
    const int m = (seconds - h * 3600) / 60;
    const int s = seconds - h * 3600 - m * 60;
    QString text;
    if (h >= 1)
        text += Count(h, QT_TRANSLATE_NOOP("kelvora::ElapsedTime", "1 hour "),
                      QT_TRANSLATE_N_NOOP("kelvora::ElapsedTime", "%n hours "));
    if (m >= 1)
        text += Count(m, QT_TRANSLATE_NOOP("kelvora::ElapsedTime", "1 minute "),
                      QT_TRANSLATE_N_NOOP("kelvora::ElapsedTime", "%n minutes "));
    if (s >= 1)
        text += Count(s, QT_TRANSLATE_NOOP("kelvora::ElapsedTime", "1 second "),
                      QT_TRANSLATE_N_NOOP("kelvora::ElapsedTime", "%n seconds "));
    return QCoreApplication::translate("kelvora::ElapsedTime", " in ") + text;
}

} // namespace kelvora
