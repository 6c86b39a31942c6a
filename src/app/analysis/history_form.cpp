/*
 * Shows line charts of one or two teams over the rounds, chosen from a tree of groups and views,
 * and exports them as a PNG image or an SVG drawing. ShowHistory stores the league data and
 * computes a TTeamHistory for each team, then runs the dialog. Each showing from code fills the
 * name fields and rebuilds the tree. The tree's current item stores a group index and a view
 * index, and DrawChart reads it to fill two QLineSeries and fit the axes, or to show a warning
 * when a series is too short. Picture and ChartImage rebuild what is on screen for Save and Copy,
 * and hovering a line shows its value in a tooltip.
 */
#include "app/analysis/history_form.h"

#include "app/insight/chart_room.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "core/analysis/number_text.h"
#include "core/session/league_session.h"

#include <QApplication>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// A series needs at least three values. Since DrawChart plots ValueCount - 1 of them, each line
// then has at least two points.
constexpr int MinimumValueCount = 3;
constexpr int TreeWidth = 150;
constexpr int LegendBarWidth = 24;
constexpr int LegendBarHeight = 4;
constexpr int LegendPadding = 8;
constexpr int HeadingPixelSize = 16;
constexpr int HeadingMargin = 8;
// Each tree item stores a QPoint: its group's index in Groups() and its view index, with view -1
// for a group item.
constexpr int NodeRole = Qt::UserRole;

// Returns untranslated source text that is marked for lupdate; Tr translates it where it is shown.
// An unknown value gives an empty string.
const char *GroupText(THistoryChart chart)
{
    switch (chart) {
    case THistoryChart::Form:
        return QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Team Form");
    case THistoryChart::Wins:
        return QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Wins");
    case THistoryChart::Draws:
        return QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Draws");
    case THistoryChart::Losses:
        return QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Losses");
    case THistoryChart::GoalDifference:
        return QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Goal Difference");
    case THistoryChart::Standings:
        return QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Standings");
    }
    return "";
}

// The children of a group: the three views, or for the standings the place and the points.
std::vector<const char *> ViewTexts(THistoryChart chart)
{
    // The standings views are indexed 0 for position and 1 for points, matching SeriesOf.
    if (chart == THistoryChart::Standings)
        return { QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Position"),
                 QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Points") };
    return { QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Overall"),
             QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Home"),
             QT_TRANSLATE_NOOP("kelvora::THistoryForm", "Away") };
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::THistoryForm", text);
}

bool IsPercent(THistoryChart chart)
{
    return chart == THistoryChart::Wins || chart == THistoryChart::Draws
        || chart == THistoryChart::Losses;
}

QFrame *LegendBar(QWidget *parent, const char *name, const QColor &colour)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFixedSize(LegendBarWidth, LegendBarHeight);
    bar->setAutoFillBackground(true);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, colour);
    bar->setPalette(colours);
    return bar;
}

QLineEdit *NameField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFrame(false);
    // Clicking the names leaves the focus in the tree.
    field->setFocusPolicy(Qt::NoFocus);
    field->setCursor(Qt::ArrowCursor);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    field->setPalette(colours);
    return field;
}

} // namespace

THistoryForm::THistoryForm(TLeagueSession &session, QWidget *parent)
    : QDialog(parent)
    , Session(session)
{
    setObjectName(QStringLiteral("HistoryForm"));
    setWindowTitle(tr("History"));
    setModal(true);

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setFixedWidth(TreeWidth);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, &THistoryForm::TreeViewChange);

    TheChart = new QChart;
    LocalizeChartNumbers(TheChart);
    TheChart->legend()->hide();
    // Object-bounding coordinates make the gradient run from the button colour at the chart's top
    // to white at its bottom, whatever the chart's size.
    QLinearGradient shading(0, 0, 0, 1);
    shading.setCoordinateMode(QGradient::ObjectBoundingMode);
    shading.setColorAt(0, palette().color(QPalette::Button));
    shading.setColorAt(1, Qt::white);
    TheChart->setBackgroundBrush(shading);
    TheChart->setPlotAreaBackgroundBrush(Qt::white);
    TheChart->setPlotAreaBackgroundVisible(true);
    // The top margin of 16 + 2 × 8 = 32 pixels leaves room for the heading, which PlaceHeading
    // puts above the plot.
    TheChart->setMargins(QMargins(4, HeadingPixelSize + 2 * HeadingMargin, 8, 4));

    // The heading is a child item of the chart, so it is drawn with the chart and appears in
    // rendered pictures of it.
    HeadingItem = new QGraphicsSimpleTextItem(TheChart);
    QFont headingFont = font();
    headingFont.setBold(true);
    headingFont.setPixelSize(HeadingPixelSize);
    HeadingItem->setFont(headingFont);
    HeadingItem->setText(tr("Team Form History"));

    // The first team's line is red and the second's is blue. The legend bars, Picture and
    // ChartImage repeat these colours, so all of them must change together.
    Series1 = new QLineSeries;
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setPen(QPen(Qt::red, 2));
    Series2 = new QLineSeries;
    Series2->setObjectName(QStringLiteral("Series2"));
    Series2->setPen(QPen(Qt::blue, 2));
    TheChart->addSeries(Series1);
    TheChart->addSeries(Series2);

    QFont captionFont = font();
    captionFont.setBold(true);
    AxisX = new QValueAxis;
    AxisX->setObjectName(QStringLiteral("BottomAxis"));
    AxisX->setTitleText(tr("Round"));
    AxisY = new QValueAxis;
    AxisY->setObjectName(QStringLiteral("LeftAxis"));
    for (QValueAxis *axis : { AxisX, AxisY }) {
        axis->setTitleBrush(QColor(Qt::darkBlue));
        axis->setTitleFont(captionFont);
        axis->setLineVisible(false);
    }
    // Rounds are whole numbers. Dynamic ticks anchored at 1 fall on round 1 and on every interval
    // after it; DrawChart sets the interval.
    AxisX->setLabelFormat(QStringLiteral("%.0f"));
    AxisX->setTickType(QValueAxis::TicksDynamic);
    AxisX->setTickAnchor(1);
    TheChart->addAxis(AxisX, Qt::AlignBottom);
    TheChart->addAxis(AxisY, Qt::AlignLeft);
    for (QLineSeries *series : { Series1, Series2 }) {
        series->attachAxis(AxisX);
        series->attachAxis(AxisY);
        connect(series, &QLineSeries::hovered, this,
                [this, series](const QPointF &point, bool state) {
                    SeriesHovered(series, point, state);
                });
    }
    connect(TheChart, &QChart::plotAreaChanged, this, &THistoryForm::PlaceHeading);

    ChartView = new QChartView(TheChart, this);
    ChartView->setObjectName(QStringLiteral("TheChart"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(400, 250);
    // The lines report the point under the pointer without a button held.
    ChartView->viewport()->setMouseTracking(true);

    SorryLabel1 = new QLabel(tr("Sorry, but there is insufficient data to plot this view."));
    SorryLabel1->setObjectName(QStringLiteral("SorryLabel1"));
    SorryLabel2 = new QLabel(
        tr("More matches are required to be on record in order to display the chart."));
    SorryLabel2->setObjectName(QStringLiteral("SorryLabel2"));
    WarningImage = new QLabel;
    WarningImage->setObjectName(QStringLiteral("WarningImage"));
    WarningImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    // The layout reparents the three labels to the chart view and centres them over it between two
    // stretches. They stay hidden until a series is too short.
    auto *sorry = new QVBoxLayout(ChartView);
    sorry->addStretch();
    for (QLabel *label : { WarningImage, SorryLabel1, SorryLabel2 }) {
        label->setAlignment(Qt::AlignCenter);
        // As wide as the chart, and broken into lines where the chart is narrower.
        label->setWordWrap(true);
        sorry->addWidget(label);
        label->hide();
    }
    sorry->addStretch();

    HomeLine = LegendBar(this, "HomeLine", Qt::red);
    HomeEdit = NameField(this, "HomeEdit");
    AwayLine = LegendBar(this, "AwayLine", Qt::blue);
    AwayEdit = NameField(this, "AwayEdit");
    auto *legend = new QHBoxLayout;
    legend->addWidget(HomeLine);
    legend->addWidget(HomeEdit, 1);
    legend->addWidget(AwayLine);
    legend->addWidget(AwayEdit, 1);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    CopyButton = new QPushButton(tr("&Copy"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    connect(CopyButton, &QPushButton::clicked, this, &THistoryForm::CopyButtonClick);
    SaveButton = new QPushButton(tr("&Save..."), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    connect(SaveButton, &QPushButton::clicked, this, &THistoryForm::SaveButtonClick);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    connect(HelpButton, &QPushButton::clicked, this, &THistoryForm::HelpButtonClick);
    // No button is auto-default, so Enter goes to OK.
    for (QPushButton *button : { OkButton, CopyButton, SaveButton, HelpButton })
        button->setAutoDefault(false);
    OkButton->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OkButton);
    buttons->addWidget(CopyButton);
    buttons->addWidget(SaveButton);
    buttons->addWidget(HelpButton);
    buttons->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(ChartView, 1);
    right->addLayout(legend);

    auto *main = new QHBoxLayout(this);
    main->addWidget(TreeView);
    main->addLayout(right, 1);
    main->addLayout(buttons);
    resize(686, 347);
}

int THistoryForm::ShowHistory(int firstTeam, int secondTeam, THistoryChart chart)
{
    const TLeague &league = Session.League();
    NoDraws = league.NoDraws;
    TeamCount = league.TeamCount;
    SecondTeamNumber = secondTeam;
    // A league without draws has no Draws group in the tree, so a request for that chart falls
    // back to the form chart.
    ChartKind = chart == THistoryChart::Draws && NoDraws ? THistoryChart::Form : chart;
    // Teams is indexed by team number from 1. Numbers outside 1 .. min(TeamCount, MaxTeams) give
    // an empty name.
    auto name = [&league](int team) {
        return team >= 1 && team <= std::min<int>(league.TeamCount, MaxTeams)
            ? league.Teams[team].Name
            : QString();
    };
    FirstName = name(firstTeam);
    // Team number 0 for the second team means only one team is charted. Its history is then reset
    // to an empty one.
    SecondName = secondTeam != 0 ? name(secondTeam) : QString();
    First = ComputeTeamHistory(league, Session.Matches(), firstTeam);
    Second = secondTeam != 0 ? ComputeTeamHistory(league, Session.Matches(), secondTeam)
                             : TTeamHistory {};
    return exec();
}

QString THistoryForm::Heading() const
{
    return HeadingItem->text();
}

void THistoryForm::showEvent(QShowEvent *event)
{
    // Only shows and hides made by the program, not those sent by the window system, refill or
    // reset the form.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void THistoryForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

void THistoryForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void THistoryForm::FormShow()
{
    HomeEdit->setText(FirstName);
    HomeEdit->setCursorPosition(0);
    AwayEdit->setText(SecondName);
    AwayEdit->setCursorPosition(0);
    BuildTree();
    TreeView->setFocus();
}

void THistoryForm::FormClose()
{
    // The tooltip is a window of its own, so it would otherwise stay on screen after the dialog
    // closes.
    QToolTip::hideText();
    AwayLine->hide();
    AwayEdit->hide();
}

std::vector<THistoryChart> THistoryForm::Groups() const
{
    // The tree's group index is a position in this list, so every lookup from a stored index calls
    // this again with the same NoDraws. In a league without draws, index 3 is Goal Difference
    // instead of Losses.
    std::vector<THistoryChart> groups;
    for (THistoryChart chart :
         { THistoryChart::Form, THistoryChart::Wins, THistoryChart::Draws, THistoryChart::Losses,
           THistoryChart::GoalDifference, THistoryChart::Standings }) {
        if (chart == THistoryChart::Draws && NoDraws)
            continue;
        groups.push_back(chart);
    }
    return groups;
}

void THistoryForm::BuildTree()
{
    // Signals are blocked while the tree is cleared and filled, so TreeViewChange does not run on
    // a half-built tree.
    QSignalBlocker quiet(TreeView);
    TreeView->clear();
    QTreeWidgetItem *selected = nullptr;
    const std::vector<THistoryChart> groups = Groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto *group = new QTreeWidgetItem(TreeView, QStringList(Tr(GroupText(groups[g]))));
        group->setData(0, NodeRole, QPoint(int(g), -1));
        const std::vector<const char *> views = ViewTexts(groups[g]);
        for (std::size_t v = 0; v < views.size(); ++v) {
            auto *child = new QTreeWidgetItem(group, QStringList(Tr(views[v])));
            child->setData(0, NodeRole, QPoint(int(g), int(v)));
            // The first view of the requested group is preselected, and only that group is
            // expanded.
            if (groups[g] == ChartKind && v == 0)
                selected = child;
        }
        group->setExpanded(groups[g] == ChartKind);
    }
    quiet.unblock();
    // Once signals are unblocked, a change of current item redraws the chart through
    // TreeViewChange. DrawChart is still called directly, so the chart is drawn even when no
    // signal fires.
    TreeView->setCurrentItem(selected);
    if (selected)
        selected->setSelected(true);
    DrawChart();
}

void THistoryForm::TreeViewChange()
{
    QToolTip::hideText();
    LastHover.clear();
    DrawChart();
}

THistoryForm::TNode THistoryForm::SelectedNode() const
{
    const QTreeWidgetItem *item = TreeView->currentItem();
    if (!item)
        return {};
    const QPoint node = item->data(0, NodeRole).toPoint();
    return { node.x(), node.y() };
}

const THistorySeries *THistoryForm::SeriesOf(const TTeamHistory &history, THistoryChart chart,
                                             int view) const
{
    // Standings view 1 is points, and any other view is position. The other groups map to the
    // THistoryKind one below their chart number, so the two enums must keep that offset.
    if (chart == THistoryChart::Standings)
        return view == 1 ? &history.Points : &history.Position;
    return &history.Of(THistoryKind(int(chart) - 1), THistoryView(view));
}

void THistoryForm::DrawChart()
{
    const TNode node = SelectedNode();
    const std::vector<THistoryChart> groups = Groups();
    const THistoryChart chart
        = groups[std::size_t(std::clamp<int>(node.Group, 0, int(groups.size()) - 1))];
    // A group item stores view -1, which becomes 0, so selecting a group header shows that group's
    // first view.
    const int view = std::max(node.View, 0);
    const QString groupText = Tr(GroupText(chart));
    const QString viewText = Tr(ViewTexts(chart)[std::size_t(view)]);
    HeadingItem->setText(groupText + QStringLiteral(": ") + viewText);
    PlaceHeading();
    // The Y caption is the view name for standings and the group name otherwise, with ", %" added
    // for wins, draws and losses.
    if (chart == THistoryChart::Standings)
        AxisY->setTitleText(viewText);
    else
        AxisY->setTitleText(IsPercent(chart) ? groupText + QStringLiteral(", %") : groupText);

    // Both series are emptied before the check, so a chart without enough data shows no old lines
    // behind the warning.
    Series1->clear();
    Series2->clear();
    const THistorySeries *first = SeriesOf(First, chart, view);
    const THistorySeries *second = SecondTeamNumber != 0 ? SeriesOf(Second, chart, view) : nullptr;
    // If either team has fewer than three values, the warning is shown, the axes and legend are
    // hidden, and Copy and Save are disabled.
    const bool insufficient = first->ValueCount < MinimumValueCount
        || (second && second->ValueCount < MinimumValueCount);
    AxisX->setVisible(!insufficient);
    AxisY->setVisible(!insufficient);
    for (QLabel *label : { SorryLabel1, SorryLabel2, WarningImage })
        label->setVisible(insufficient);
    CopyButton->setEnabled(!insufficient);
    SaveButton->setEnabled(!insufficient);
    HomeLine->setVisible(!insufficient);
    HomeEdit->setVisible(!insufficient);
    AwayLine->setVisible(!insufficient && second);
    AwayEdit->setVisible(!insufficient && second);
    if (insufficient)
        return;

    double low = 0;
    double high = 0;
    bool any = false;
    int lastRound = 1;
    auto fill = [&](QLineSeries *series, const THistorySeries &values) {
        QList<QPointF> points;
        // Round x plots Values[x - 1] for x from 1 to ValueCount - 1. With ValueCount 5, the
        // points are rounds 1 to 4, taken from Values[0] to Values[3].
        for (int x = 1; x <= values.ValueCount - 1; ++x) {
            const double y = values.Values[std::size_t(x - 1)];
            points.append(QPointF(x, y));
            // low and high span the values of both lines; any records that the first value has set
            // them.
            low = any ? std::min(low, y) : y;
            high = any ? std::max(high, y) : y;
            any = true;
        }
        lastRound = std::max(lastRound, values.ValueCount - 1);
        series->replace(points);
    };
    fill(Series1, *first);
    if (second)
        fill(Series2, *second);

    AxisX->setRange(1, lastRound);
    // This keeps the axis to about ten intervals. For example, 38 rounds give ceil(37 / 10) = 4,
    // so ticks fall on rounds 1, 5, 9 … 37.
    AxisX->setTickInterval(std::max(1.0, std::ceil((lastRound - 1) / 10.0)));
    const bool position = chart == THistoryChart::Standings && view == 0;
    // The position view is reversed so that first place is at the top; every other view clears the
    // reversal.
    AxisY->setReverse(position);
    if (position) {
        // Half a place of room, so that first place is not drawn on the edge.
        AxisY->setRange(0.5, std::max(2, TeamCount) + 0.5);
        AxisY->setLabelFormat(QStringLiteral("%.0f"));
        AxisY->setTickType(QValueAxis::TicksDynamic);
        AxisY->setTickAnchor(1);
        // With 20 teams, the range is 0.5 to 20.5 and ticks fall every ceil(19 / 10) = 2 places,
        // starting from 1.
        AxisY->setTickInterval(std::max(1.0, std::ceil((TeamCount - 1) / 10.0)));
        return;
    }
    AxisY->setTickType(QValueAxis::TicksFixed);
    AxisY->setLabelFormat(QStringLiteral("%g"));
    // A flat line would give an empty range, so the range is widened by one each way. Values that
    // are all 3 give 2 to 4, before nice numbers round the bounds.
    if (low == high) {
        low -= 1;
        high += 1;
    }
    AxisY->setRange(low, high);
    AxisY->applyNiceNumbers();
}

void THistoryForm::PlaceHeading()
{
    // Right-aligns the heading HeadingMargin from the chart's right and top edges. It is rerun
    // after each text change, because the heading's width follows its text.
    const QRectF bounds = HeadingItem->boundingRect();
    HeadingItem->setPos(TheChart->size().width() - bounds.width() - HeadingMargin, HeadingMargin);
}

void THistoryForm::SeriesHovered(const QLineSeries *series, const QPointF &point, bool state)
{
    // Leaving the line is left to the tip itself: it goes when the pointer
    // leaves the spot it was shown for (hiding it here would flicker, as the
    // tip itself takes the pointer off the line).
    if (!state || series->count() == 0)
        return;
    // The hovered position is rounded to the nearest round and clamped to the series' points.
    // Point x sits at index x - 1, because rounds start at 1.
    const int x = std::clamp(int(std::lround(point.x())), 1, int(series->count()));
    const double value = series->at(x - 1).y();
    const TNode node = SelectedNode();
    const std::vector<THistoryChart> groups = Groups();
    // Standings values are whole places or points, so they are shown without decimals; the other
    // charts show two decimals.
    const bool whole = groups[std::size_t(std::clamp<int>(node.Group, 0, int(groups.size()) - 1))]
        == THistoryChart::Standings;
    const QString point_ = locale().decimalPoint();
    const QString name = series == Series1 ? FirstName : SecondName;
    LastHover = tr("%1, round %2: %3")
                    .arg(name)
                    .arg(x)
                    .arg(FixedText(value, whole ? 0 : 2,
                                   point_.isEmpty() ? QLatin1Char('.') : point_.front()));
    // The tooltip's spot is a 16 × 16 square centred on the pointer, in chart view coordinates.
    const QPoint at = ChartView->mapFromGlobal(QCursor::pos());
    QToolTip::showText(QCursor::pos(), LastHover, ChartView,
                       QRect(at - QPoint(8, 8), QSize(16, 16)));
}

// Describes the chart as data for ChartSvg: the captions, the direction of the Y axis, a size of
// at least 320 × 200, and each line's y values in round order, with the round given by position.
TChartPicture THistoryForm::Picture() const
{
    TChartPicture picture;
    picture.Title = Heading();
    picture.XCaption = AxisX->titleText();
    picture.YCaption = AxisY->titleText();
    picture.ReverseY = AxisY->isReverse();
    picture.Width = std::max(ChartView->width(), 320);
    picture.Height = std::max(ChartView->height(), 200);
    auto line = [](const QLineSeries *series, const QString &name, const QColor &colour) {
        TChartLine l { name, colour, {} };
        for (const QPointF &p : series->points())
            l.Values.push_back(p.y());
        return l;
    };
    picture.Lines.push_back(line(Series1, FirstName, Qt::red));
    if (SecondTeamNumber != 0)
        picture.Lines.push_back(line(Series2, SecondName, Qt::blue));
    return picture;
}

QImage THistoryForm::ChartImage() const
{
    // The legend goes under the chart, as in the window: without it the two
    // lines of a picture cannot be told apart.
    struct TLegendEntry
    {
        QString Name;
        QColor Colour;
    };
    std::vector<TLegendEntry> legend { { FirstName, Qt::red } };
    if (SecondTeamNumber != 0)
        legend.push_back({ SecondName, Qt::blue });
    // The legend strip is one text line high, plus padding above and below; a font 16 pixels high
    // gives 32.
    const QFontMetrics metrics(font());
    const int legendHeight = metrics.height() + 2 * LegendPadding;
    const QSize chartSize = ChartView->size();

    // On white, not on the window's shading.
    const QBrush shading = TheChart->backgroundBrush();
    TheChart->setBackgroundBrush(Qt::white);
    const qreal ratio = ChartView->devicePixelRatio();
    // The image is sized in device pixels and tagged with the device pixel ratio, so painting in
    // logical units stays sharp on scaled screens.
    QImage image(QSize(chartSize.width(), chartSize.height() + legendHeight) * ratio,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        // The painter is scoped so that it has finished with the image before the background is
        // restored and the image is returned.
        QPainter painter(&image);
        ChartView->render(&painter, QRectF(QPointF(0, 0), chartSize));
        painter.setFont(font());
        int x = LegendPadding;
        const int top = chartSize.height() + LegendPadding;
        for (const TLegendEntry &entry : legend) {
            // Each legend bar is centred on the text line. Its name follows 4 pixels after the
            // bar, and the next entry starts 16 pixels after the name.
            painter.fillRect(QRect(x, top + (metrics.height() - LegendBarHeight) / 2,
                                   LegendBarWidth, LegendBarHeight),
                             entry.Colour);
            x += LegendBarWidth + LegendPadding / 2;
            painter.setPen(Qt::black);
            painter.drawText(QPoint(x, top + metrics.ascent()), entry.Name);
            x += metrics.horizontalAdvance(entry.Name) + 2 * LegendPadding;
        }
    }
    TheChart->setBackgroundBrush(shading);
    return image;
}

void THistoryForm::CopyButtonClick()
{
    QApplication::clipboard()->setImage(ChartImage());
    ShowMessageBox(this, tr("The chart has been copied to clipboard."), QMessageBox::Information,
                   QMessageBox::Ok);
}

void THistoryForm::SaveButtonClick()
{
    // Beside the league, where the user keeps what belongs to it.
    const QString folder
        = Session.FileName().isEmpty() ? QString() : QFileInfo(Session.FileName()).absolutePath();
    const QString path = TFileDialogs::GetSaveFileNameIn(
        this, tr("Save Chart"), tr("PNG image (*.png);;SVG drawing (*.svg)"), QStringLiteral("png"),
        THelpTopic::HistoryCharts, folder);
    if (path.isEmpty())
        return;
    QString error;
    // A name ending in .svg, in any letter case, gets the vector drawing built from Picture. Any
    // other name gets a PNG of ChartImage.
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // save leaves an existing file unchanged.
        QSaveFile file(path);
        const QByteArray svg = ChartSvg(Picture());
        if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.commit())
            error = file.errorString();
    } else {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !ChartImage().save(&file, "PNG") || !file.commit())
            error = file.errorString().isEmpty() ? tr("The picture could not be written.")
                                                 : file.errorString();
    }
    if (!error.isEmpty()) {
        ShowMessageBox(this, tr("The chart could not be saved to %1.").arg(path),
                       QMessageBox::Critical, QMessageBox::Ok, std::nullopt, error);
        return;
    }
    ShowMessageBox(this, tr("The chart has been saved to %1.").arg(path), QMessageBox::Information,
                   QMessageBox::Ok);
}

void THistoryForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::HistoryCharts, frameGeometry());
}

} // namespace kelvora
