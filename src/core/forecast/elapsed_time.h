#pragma once

#include <QString>
#include <QTime>

namespace kelvora {

// Whole seconds from `start` to `end`, two times of day, as the forecasting
// command reports them: each time counts one second more when its milliseconds
// exceed 500, and an end that comes before the start (a run past midnight)
// counts the 24 hours in between. Invalid times count as midnight.
int ElapsedSeconds(const QTime &start, const QTime &end);

// The time text of the forecasting status message: empty for 0 seconds,
// otherwise " in " followed by the hours, minutes and seconds that are not 0,
// each with a trailing blank ("1 hour ", "2 minutes ", "1 second ").
QString ElapsedTimeText(int seconds);

} // namespace kelvora
