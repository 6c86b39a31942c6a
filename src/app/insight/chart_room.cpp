/*
 * Helpers that tidy Qt charts for small windows and divide a splitter between a chart and a table.
 * ShareChartAndTable creates a TShareKeeper owned by the splitter and applies the division once.
 * From then on the keeper's event filter repeats it on every resize of the splitter, until a
 * splitterMoved signal marks the division as the user's.
 */
#include "app/insight/chart_room.h"

#include <QAbstractAxis>
#include <QChart>
#include <QEvent>
#include <QGraphicsLayout>
#include <QLocale>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace kelvora {

namespace {

// Re-divides the splitter on each resize until the user takes over.
class TShareKeeper final : public QObject
{
public:
    // Parented to the splitter, the keeper is deleted with it and needs no other owner.
    TShareKeeper(QSplitter *split, QWidget *table, double chartShare)
        : QObject(split)
        , Split(split)
        , Table(table)
        , ChartShare(chartShare)
    {
        split->installEventFilter(this);
        // The flag is never cleared, so one drag of the handle ends the automatic division for
        // good.
        connect(split, &QSplitter::splitterMoved, this, [this] { UserSized = true; });
    }

    void Share()
    {
        // Before the splitter is first laid out its width can be zero or less, and nothing is
        // divided.
        const int width = Split->width() - Split->handleWidth();
        if (width <= 0)
            return;
        // E.g. width 1000 and share 0.45: tableRoom is 550; a table hinting 400 gets {600, 400},
        // one hinting 700 gets {450, 550} and scrolls.
        const int tableRoom = width - int(width * ChartShare);
        const int table = std::min(Table->sizeHint().width(), tableRoom);
        Split->setSizes({ width - table, table });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == Split && event->type() == QEvent::Resize && !UserSized)
            Share();
        // The event is never consumed, so the splitter still lays itself out after the sizes are
        // set.
        return QObject::eventFilter(watched, event);
    }

private:
    QSplitter *Split;
    QWidget *Table;
    double ChartShare;
    bool UserSized = false;
};

} // namespace

void CompactChart(QChart *chart)
{
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(2, 2, 2, 2);
    chart->setBackgroundRoundness(0);
    // Only the axes attached at the time of the call are changed.
    for (QAbstractAxis *axis : chart->axes())
        axis->setTruncateLabels(false);
}

void LocalizeChartNumbers(QChart *chart)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
}

void ShareChartAndTable(QSplitter *split, QWidget *table, double chartShare)
{
    (new TShareKeeper(split, table, chartShare))->Share();
}

} // namespace kelvora
