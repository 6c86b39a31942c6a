#pragma once

class QChart;
class QSplitter;
class QWidget;

namespace kelvora {

// Gives a chart's plot the room its frame takes by default (wide margins, a
// rounded background) and keeps its axis labels whole: a chart that is small
// on a small or scaled screen then still reads.
void CompactChart(QChart *chart);

// The chart's axis numbers in the language in use (a decimal comma in German),
// without group separators (rounds, percentages and units stay short).
void LocalizeChartNumbers(QChart *chart);

// The widths of a chart and the table beside it in `split`: the table as wide as
// its columns as long as the chart keeps at least `chartShare` of the width,
// else the table scrolls. Applied whenever the splitter's size changes until the
// user moves the handle.
void ShareChartAndTable(QSplitter *split, QWidget *table, double chartShare);

} // namespace kelvora
