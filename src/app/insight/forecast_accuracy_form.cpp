/*
 * The Forecast Accuracy dialog: Compute runs ComputeLeagueAccuracy over the session's league
 * behind a cancellable progress dialog and keeps the outcome in Result. Fill then turns Result
 * into the summary sentences, the measures table and three tabs: mean RPS per round, calibration
 * as a chart beside a table, and the biggest misses. FillRoundChart and FillCalibration each build
 * a new chart and hand it to their view, and every table is rewritten in full, so Fill can run
 * again on a new Result. Calibration tooltips come from texts kept per series in
 * CalibrationPoints, and Copy as Text rebuilds the shown content as tab-separated text.
 */
#include "app/insight/forecast_accuracy_form.h"

#include "app/insight/chart_room.h"
#include "app/insight/chart_scale.h"
#include "app/insight/insight_tables.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "core/model/score_model.h"
#include "core/session/league_session.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kelvora {

namespace {

// Figures follow the locale in use (a decimal comma in German).
QString Figure(double x)
{
    // The default QLocale is the one in use, with three fixed decimals.
    return QLocale().toString(x, 'f', 3);
}

QString Percent(double x)
{
    // Takes a fraction and gives its percentage without the sign: 0.456 gives "45.6"; callers add
    // " %" where it is wanted.
    return QLocale().toString(x * 100.0, 'f', 1);
}

// Each forecaster keeps its colour in every chart.
void Colour(QLineSeries *series, const QColor &colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour);
    pen.setWidth(2);
    pen.setStyle(style);
    series->setPen(pen);
}

const QColor ClassicColour(32, 159, 223);
const QColor ModelColour(214, 39, 40);
const QColor BaseRateColour(246, 166, 37);
const QColor MarketColour(44, 160, 44);
const QColor DiagonalColour(150, 150, 150);
// The least of the Calibration page's width the chart gets beside its table.
constexpr double CalibrationChartShare = 0.45;

// QChartView does not delete the chart it lets go of, so the old one, with its series and axes, is
// deleted here once the view holds the new one.
void ReplaceChart(QChartView *view, QChart *chart)
{
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace

TForecastAccuracyForm::TForecastAccuracyForm(const TLeagueSession &session,
                                             const THistoryAccess &history,
                                             const TProfileTable &profiles, QWidget *parent)
    : QDialog(parent)
    , Session(session)
    , History(history)
    , Profiles(profiles)
{
    setObjectName(QStringLiteral("ForecastAccuracyForm"));
    setWindowTitle(tr("Forecast Accuracy"));
    resize(900, 660);

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);
    // The user can select the summary texts with the mouse and copy parts of them.
    SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ModelLabel = new QLabel(this);
    ModelLabel->setObjectName(QStringLiteral("ModelLabel"));
    ModelLabel->setWordWrap(true);
    ModelLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The columns depend on whether the model took part; FillMeasures sets them.
    MeasuresTable = MakeTable(QStringLiteral("MeasuresTable"), { tr("Measure") }, this);
    MeasuresTable->horizontalHeader()->setStretchLastSection(false);
    MeasuresTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MeasuresTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized to its contents with no scroll bars; FillMeasures fixes the height to fit every row.
    MeasuresTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    MeasuresTable->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("AccuracyTabs"));
    RoundChart = new QChartView(Tabs);
    RoundChart->setObjectName(QStringLiteral("RoundChart"));
    RoundChart->setRenderHint(QPainter::Antialiasing);
    Tabs->addTab(RoundChart, tr("&Rounds"));

    // The chart beside the table, the table as wide as its columns unless the
    // chart would get less than 45 % of the page (a small or scaled screen): then
    // the table scrolls. The user can move the divide.
    auto *calibrationPage = new QSplitter(Qt::Horizontal, Tabs);
    calibrationPage->setObjectName(QStringLiteral("CalibrationSplitter"));
    // With the minimum widths below, neither the table (160) nor the chart (300) can be dragged
    // away entirely.
    calibrationPage->setChildrenCollapsible(false);
    CalibrationChart = new QChartView(calibrationPage);
    CalibrationChart->setObjectName(QStringLiteral("CalibrationChart"));
    CalibrationChart->setRenderHint(QPainter::Antialiasing);
    CalibrationTable
        = MakeTable(QStringLiteral("CalibrationTable"), { tr("Forecast") }, calibrationPage);
    CalibrationTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    CalibrationTable->setMinimumWidth(160);
    CalibrationChart->setMinimumWidth(300);
    CalibrationTable->horizontalHeader()->setStretchLastSection(false);
    calibrationPage->addWidget(CalibrationChart);
    calibrationPage->addWidget(CalibrationTable);
    // Extra width goes to the chart when the splitter resizes on its own, though the share keeper
    // sets both sizes itself until the user moves the handle.
    calibrationPage->setStretchFactor(0, 1);
    calibrationPage->setStretchFactor(1, 0);
    // Called once both widgets are in the splitter, since the keeper sets exactly two sizes;
    // before the dialog is laid out the first call may do nothing, and the resize events do the
    // work.
    ShareChartAndTable(calibrationPage, CalibrationTable, CalibrationChartShare);
    // Alt+C belongs to Copy as Text.
    Tabs->addTab(calibrationPage, tr("Ca&libration"));

    MissesTable = MakeTable(QStringLiteral("MissesTable"), { tr("Round") }, Tabs);
    Tabs->addTab(MissesTable, tr("&Biggest misses"));

    CopyButton = new QPushButton(tr("&Copy as Text"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    connect(HelpButton, &QPushButton::clicked, this, &TForecastAccuracyForm::HelpClick);
    CloseButton = new QPushButton(tr("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Enter closes the dialog.
    CloseButton->setDefault(true);
    connect(CopyButton, &QPushButton::clicked, this, &TForecastAccuracyForm::CopyClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(HelpButton);
    buttons->addStretch();
    buttons->addWidget(CopyButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    layout->addWidget(ModelLabel);
    layout->addWidget(MeasuresTable);
    // Only the tabs stretch, so extra height goes to the charts while the labels and the measures
    // table keep their size.
    layout->addWidget(Tabs, 1);
    layout->addLayout(buttons);
}

QString TForecastAccuracyForm::TeamName(int team) const
{
    const TLeague &league = Session.League();
    // Teams are indexed from 1 to TeamCount; any other number is named "team N" instead of read
    // out of range.
    if (team >= 1 && team <= league.TeamCount)
        return league.Teams[team].Name;
    return tr("team %1").arg(team);
}

bool TForecastAccuracyForm::Compute()
{
    // The bar runs from 0 to 1000 so that the fraction reported by the computation maps to tenths
    // of a percent; it is parented to the dialog's parent when there is one.
    QProgressDialog progress(tr("Forecasting the played rounds..."), tr("Cancel"), 0, 1000,
                             parentWidget() ? parentWidget() : this);
    progress.setObjectName(QStringLiteral("AccuracyProgress"));
    progress.setWindowTitle(tr("Forecast Accuracy"));
    // Application-modal, since processEvents below would otherwise let the user act in other
    // windows while the work runs.
    progress.setWindowModality(Qt::ApplicationModal);
    // The bar appears only if the work lasts longer than ProgressDelay.
    progress.setMinimumDuration(ProgressDelay);
    // Without auto-reset, reaching 1000 does not reset the bar, so it is closed explicitly below.
    progress.setAutoReset(false);
    progress.setValue(0);
    Result = ComputeLeagueAccuracy(
        Session.League(), Session.Matches(), History, Profiles,
        [&progress](double fraction) {
            // E.g. a fraction of 0.5 sets the bar to 500.
            progress.setValue(int(fraction * 1000.0));
            // Lets the bar repaint and a click on Cancel be seen while the computation runs on
            // this thread.
            QCoreApplication::processEvents();
            // Returning false asks the computation to stop; it then reports Cancelled with the
            // rounds done so far.
            return !progress.wasCanceled();
        },
        Session.ModelConstants(), Session.PreviousSeason());
    progress.close();
    // The figures are shown even after a cancel: they cover the rounds scored before it.
    Fill();
    // False tells the caller the user stopped the work.
    return !Result.Cancelled;
}

void TForecastAccuracyForm::Fill()
{
    // No match was scored for the classic engine: the measures table and the tabs are hidden
    // below.
    const bool empty = Result.Engine.Count() == 0;
    QString summary;
    if (Result.TooShort()) {
        summary = tr("The league has no played match after its first round yet, so there is "
                     "nothing to score. Forecast accuracy needs played matches in at least two "
                     "rounds.");
    } else {
        const double rps = Result.Engine.MeanRps();
        const double base = Result.BaseRate.MeanRps();
        // A count of exactly 1 takes the singular sentence; every other count takes the plural.
        summary = (Result.Engine.Count() == 1
                       ? tr("1 played match from round 2 on was forecast as the engine would "
                            "have forecast it before its round.")
                       : tr("%1 played matches from round 2 on were forecast as the engine would "
                            "have forecast them before their round.")
                             .arg(Result.Engine.Count()))
            + QLatin1Char(' ')
            + tr("Mean ranked probability score %1 against %2 for the base rate of the reference "
                 "data (lower is better): the engine did %3.")
                  .arg(Figure(rps), Figure(base),
                       rps < base       ? tr("better than the base rate")
                           : rps > base ? tr("worse than the base rate")
                                        : tr("as well as the base rate"))
            + QLatin1Char(' ')
            + tr("Its likeliest outcome happened in %1 % of the matches.")
                  .arg(Percent(Result.Engine.HitRate()));
        if (Result.Unforecast > 0)
            summary += QLatin1Char(' ')
                + tr("Matches the engine could not forecast count as one third each: %1.")
                      .arg(Result.Unforecast);
        if (Result.Cancelled)
            summary += QLatin1Char(' ')
                + tr("The work was stopped: these figures cover only the rounds up to %1.")
                      .arg(Result.Rounds.empty() ? 1 : Result.Rounds.back().Round);
    }
    // Replaces every other sentence, the too-short one included, when nothing was scored before
    // the cancel.
    if (empty && Result.Cancelled)
        summary = tr("The work was stopped before any match was scored.");
    SummaryLabel->setText(summary);
    // The market's sentence follows the model's: one paragraph about the
    // other forecasters keeps the charts their room on a small screen.
    QStringList others { ModelText() };
    // The market is only described when the engine scored matches.
    if (!empty)
        others << MarketText();
    // ModelText gives an empty string when the model scored nothing; dropping it keeps the join
    // from leaving a stray space, and an empty result hides the label.
    others.removeAll(QString());
    ModelLabel->setText(others.join(QLatin1Char(' ')));
    ModelLabel->setVisible(!ModelLabel->text().isEmpty());
    // Hidden but still filled below, so the tables stay consistent with Result for Copy as Text.
    MeasuresTable->setVisible(!empty);
    Tabs->setVisible(!empty);
    FillMeasures();
    FillRoundChart();
    FillCalibration();
    FillMisses();
}

QString TForecastAccuracyForm::ModelText() const
{
    if (!Result.HasModel)
        return tr("The score model is unavailable (its constants file kelvora-model.json was not "
                  "found or could not be read), so only the classic engine is shown.");
    // The model was available but scored no match: no sentence at all.
    if (Result.Model.Count() == 0)
        return QString();
    // Compared as shown, so the words never contradict the figures.
    const QString model = Figure(Result.Model.MeanRps());
    const QString engine = Figure(Result.Engine.MeanRps());
    const double difference = model.toDouble() - engine.toDouble();
    return tr("The score model, fitted before each round on the earlier rounds only, scored a "
              "mean ranked probability score of %1 on the same matches, %2 the classic "
              "engine's %3. Its likeliest outcome happened in %4 % of the matches.")
        .arg(model,
             difference < 0.0       ? tr("lower than")
                 : difference > 0.0 ? tr("higher than")
                                    : tr("equal to"),
             engine, Percent(Result.Model.HitRate()));
}

QString TForecastAccuracyForm::MarketText() const
{
    if (!Result.HasMarket())
        return tr("No entry has odds: the market is not scored.");
    // The market, the engine and the model are compared here on the same matches, those with odds,
    // so the figures can be set side by side.
    QString text
        = tr("The market, the bookmakers' opening odds with their margin removed in proportion "
             "(closing odds where an entry has no opening ones), scored a mean ranked "
             "probability score of %1 on the %2 matches with odds; on those same matches the "
             "classic engine scored %3")
              .arg(Figure(Result.Market.MeanRps()))
              .arg(Result.Market.Count())
              .arg(Figure(Result.EngineWhereMarket.MeanRps()));
    // The model's figure on those matches is added only when the model was available.
    if (Result.HasModel)
        text += tr(" and the score model %1").arg(Figure(Result.ModelWhereMarket.MeanRps()));
    return text + QLatin1Char('.');
}

void TForecastAccuracyForm::FillMeasures()
{
    const bool model = Result.HasModel;
    const bool market = Result.HasMarket();
    // Columns: Measure, Classic, then Model and Market when present, then Base rate; the row
    // lambda below must append its cells in this same order.
    QStringList headers { tr("Measure"), tr("Classic") };
    if (model)
        headers << tr("Model");
    if (market)
        headers << tr("Market");
    headers << tr("Base rate");
    MeasuresTable->setColumnCount(int(headers.size()));
    MeasuresTable->setHorizontalHeaderLabels(headers);
    // One row of a measure: classic, model (when scored) and base rate.
    const auto row
        = [model, market, this](const QString &name,
                                const std::function<QString(const TForecastScore &)> &text) {
              QStringList cells { name, text(Result.Engine) };
              if (model)
                  cells << text(Result.Model);
              // The market on its own matches: those with odds.
              if (market)
                  cells << text(Result.Market);
              cells << text(Result.BaseRate);
              return cells;
          };
    // Five measures, each one row, with one cell per forecaster in the header order.
    const std::vector<QStringList> rows = {
        row(tr("Matches"), [](const TForecastScore &s) { return QString::number(s.Count()); }),
        row(tr("Ranked probability score"),
            [](const TForecastScore &s) { return Figure(s.MeanRps()); }),
        row(tr("Brier score"), [](const TForecastScore &s) { return Figure(s.MeanBrier()); }),
        row(tr("Log-loss"), [](const TForecastScore &s) { return Figure(s.MeanLogLoss()); }),
        row(tr("Hit rate %"), [](const TForecastScore &s) { return Percent(s.HitRate()); }),
    };
    MeasuresTable->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        SetRow(MeasuresTable, int(r), rows[r]);
    // Column widths come first, since they decide whether the header wraps and so its height.
    MeasuresTable->resizeColumnsToContents();
    // Every row in view, without a scroll bar.
    int height
        = MeasuresTable->horizontalHeader()->sizeHint().height() + 2 * MeasuresTable->frameWidth();
    for (int r = 0; r < MeasuresTable->rowCount(); ++r)
        height += MeasuresTable->rowHeight(r);
    MeasuresTable->setFixedHeight(height);
}

void TForecastAccuracyForm::FillRoundChart()
{
    // The series are handed to the chart by addSeries, and the chart then owns and deletes them.
    auto *engine = new QLineSeries;
    engine->setName(tr("Classic"));
    QLineSeries *model = nullptr;
    if (Result.HasModel) {
        model = new QLineSeries;
        model->setName(tr("Model"));
        model->setPointsVisible(true);
    }
    QLineSeries *market = nullptr;
    if (Result.HasMarket()) {
        market = new QLineSeries;
        market->setName(tr("Market"));
        market->setPointsVisible(true);
    }
    auto *base = new QLineSeries;
    base->setName(tr("Base rate"));
    // Starting at 0.1 keeps a readable axis when every mean RPS is tiny or there are no rounds.
    double top = 0.1;
    for (const TRoundAccuracy &r : Result.Rounds) {
        engine->append(r.Round, r.Engine.MeanRps());
        base->append(r.Round, r.BaseRate.MeanRps());
        top = std::max({ top, r.Engine.MeanRps(), r.BaseRate.MeanRps() });
        if (model) {
            model->append(r.Round, r.Model.MeanRps());
            top = std::max(top, r.Model.MeanRps());
        }
        // Rounds without odds add no market point, so the market's line joins the rounds that have
        // odds across the gaps.
        if (market && r.Market.Count() > 0) {
            market->append(r.Round, r.Market.MeanRps());
            top = std::max(top, r.Market.MeanRps());
        }
    }
    engine->setPointsVisible(true);
    Colour(engine, ClassicColour);
    if (model)
        Colour(model, ModelColour);
    if (market)
        Colour(market, MarketColour);
    Colour(base, BaseRateColour);
    auto *chart = new QChart;
    LocalizeChartNumbers(chart);
    chart->setTitle(tr("Mean RPS per round (lower is better)"));
    // This order is also the legend's order.
    std::vector<QLineSeries *> lines { engine };
    if (model)
        lines.push_back(model);
    if (market)
        lines.push_back(market);
    lines.push_back(base);
    for (QLineSeries *s : lines)
        chart->addSeries(s);
    auto *rounds = new QValueAxis(chart);
    rounds->setObjectName(QStringLiteral("RoundAxis"));
    rounds->setTitleText(tr("Round"));
    rounds->setLabelFormat(QStringLiteral("%.0f"));
    const int first = Result.Rounds.empty() ? 1 : Result.Rounds.front().Round;
    // The range is never empty: no rounds gives 1 to 2, a single round r gives r to r + 1.
    const int last = std::max(Result.Rounds.empty() ? 2 : Result.Rounds.back().Round, first + 1);
    rounds->setRange(first, last);
    // Whole rounds only, about ten of them.
    rounds->setTickType(QValueAxis::TicksDynamic);
    rounds->setTickAnchor(first);
    // E.g. rounds 2 to 34: ceil(3.2) = 4, ticks at 2, 6, 10, ...; eleven rounds or fewer tick
    // every round.
    rounds->setTickInterval(std::max(1.0, std::ceil((last - first) / 10.0)));
    auto *rps = new QValueAxis(chart);
    rps->setObjectName(QStringLiteral("RpsAxis"));
    rps->setTitleText(tr("RPS"));
    // Round ticks (0.05, 0.10, ...) with a little room above the highest point.
    const TAxisScale scale = RoundScale(top * 1.05);
    rps->setRange(0.0, scale.Top);
    rps->setTickCount(scale.TickCount);
    // The decimals of the scale, e.g. "%.2f", so each tick shows exactly.
    rps->setLabelFormat(QStringLiteral("%.") + QString::number(scale.Decimals) + QLatin1Char('f'));
    chart->addAxis(rounds, Qt::AlignBottom);
    chart->addAxis(rps, Qt::AlignLeft);
    // Series can only be attached to axes already added to the chart.
    for (QLineSeries *s : lines) {
        s->attachAxis(rounds);
        s->attachAxis(rps);
    }
    // The old chart goes with its series and axes.
    ReplaceChart(RoundChart, chart);
}

void TForecastAccuracyForm::FillCalibration()
{
    auto *diagonal = new QLineSeries;
    diagonal->setName(tr("Perfect calibration"));
    // The diagonal spans the whole 0 to 100 square of both axes.
    diagonal->append(0, 0);
    diagonal->append(100, 100);
    Colour(diagonal, DiagonalColour, Qt::DashLine);
    const bool withModel = Result.HasModel;
    const bool withMarket = Result.HasMarket();
    auto *observed = new QLineSeries;
    // Alone, the classic engine's line is simply the observed one.
    observed->setName(withModel || withMarket ? tr("Classic") : tr("Observed"));
    observed->setPointsVisible(true);
    Colour(observed, ClassicColour);
    QLineSeries *modelObserved = nullptr;
    if (withModel) {
        modelObserved = new QLineSeries;
        modelObserved->setName(tr("Model"));
        modelObserved->setPointsVisible(true);
        Colour(modelObserved, ModelColour);
    }
    QLineSeries *marketObserved = nullptr;
    if (withMarket) {
        marketObserved = new QLineSeries;
        marketObserved->setName(tr("Market"));
        marketObserved->setPointsVisible(true);
        Colour(marketObserved, MarketColour);
    }
    // Two-line headers keep the columns of several forecasters narrow.
    QStringList headers = withModel || withMarket
        ? QStringList { tr("Forecast"), tr("Classic\ncount"), tr("Classic\nforecast %"),
                        tr("Classic\nobserved %") }
        : QStringList { tr("Forecast"), tr("Count"), tr("Mean forecast %"), tr("Observed %") };
    if (withModel)
        headers << tr("Model\ncount") << tr("Model\nforecast %") << tr("Model\nobserved %");
    if (withMarket)
        headers << tr("Market\ncount") << tr("Market\nforecast %") << tr("Market\nobserved %");
    CalibrationTable->setColumnCount(int(headers.size()));
    CalibrationTable->setHorizontalHeaderLabels(headers);
    // An empty bin shows its count of 0 with blank percentages.
    const auto binCells = [](const TCalibrationBin &bin) {
        return QStringList { QString::number(bin.Count),
                             bin.Count ? Percent(bin.Forecast) : QString(),
                             bin.Count ? Percent(bin.Observed) : QString() };
    };
    CalibrationTable->setRowCount(CalibrationBins);
    // The texts of the previous chart's series are dropped before the new series are filled; the
    // old chart itself is deleted only in ReplaceChart.
    CalibrationPoints.clear();
    int largest = 0;
    for (int b = 0; b < CalibrationBins; ++b) {
        // The largest bin over every forecaster shown, so a point's size means the same count in
        // every series.
        largest = std::max(largest, Result.Calibration[std::size_t(b)].Count);
        if (withModel)
            largest = std::max(largest, Result.ModelCalibration[std::size_t(b)].Count);
        if (withMarket)
            largest = std::max(largest, Result.MarketCalibration[std::size_t(b)].Count);
    }
    // A point as large as its bin is full: a bin of 4 forecasts is no bin of 320.
    const auto addPoint = [this, largest](QLineSeries *series, const QString &name,
                                          const TCalibrationBin &bin) {
        // An empty bin adds neither a point nor a text, so the i-th point of a series and the i-th
        // text in CalibrationPoints always belong together, which CalibrationHovered relies on.
        if (bin.Count == 0)
            return;
        series->append(bin.Forecast * 100.0, bin.Observed * 100.0);
        // The size is set on the point just appended, the last in the series.
        series->setPointConfiguration(int(series->count()) - 1, QXYSeries::PointConfiguration::Size,
                                      CalibrationPointSize(bin.Count, largest));
        CalibrationPoints[series].push_back(
            tr("%1, forecasts of %2-%3 %: %4 forecasts, %5 % on average, %6 % happened")
                .arg(name)
                .arg(qRound(bin.From * 100.0))
                .arg(qRound(bin.To * 100.0))
                .arg(bin.Count)
                .arg(Percent(bin.Forecast), Percent(bin.Observed)));
    };
    for (int b = 0; b < CalibrationBins; ++b) {
        const TCalibrationBin &bin = Result.Calibration[std::size_t(b)];
        addPoint(observed, observed->name(), bin);
        QStringList cells {
            QStringLiteral("%1-%2 %").arg(qRound(bin.From * 100.0)).arg(qRound(bin.To * 100.0))
        };
        cells << binCells(bin);
        if (withModel) {
            const TCalibrationBin &modelBin = Result.ModelCalibration[std::size_t(b)];
            addPoint(modelObserved, modelObserved->name(), modelBin);
            cells << binCells(modelBin);
        }
        if (withMarket) {
            const TCalibrationBin &marketBin = Result.MarketCalibration[std::size_t(b)];
            addPoint(marketObserved, marketObserved->name(), marketBin);
            cells << binCells(marketBin);
        }
        SetRow(CalibrationTable, b, cells);
    }
    // Resized after every row is set, so the widths and the table's size hint fit the longest
    // cells, which the share keeper then uses.
    CalibrationTable->resizeColumnsToContents();
    // The model's and the market's series are null when absent and skipped.
    for (QLineSeries *series : { observed, modelObserved, marketObserved }) {
        if (!series)
            continue;
        connect(series, &QLineSeries::hovered, this,
                [this, series](const QPointF &point, bool state) {
                    CalibrationHovered(series, point, state);
                });
    }
    auto *chart = new QChart;
    LocalizeChartNumbers(chart);
    // One short line: the chart beside the table is small on a small screen.
    chart->setTitle(tr("Point size: number of forecasts"));
    std::vector<QLineSeries *> lines { diagonal, observed };
    if (modelObserved)
        lines.push_back(modelObserved);
    if (marketObserved)
        lines.push_back(marketObserved);
    for (QLineSeries *s : lines)
        chart->addSeries(s);
    auto *x = new QValueAxis(chart);
    x->setTitleText(tr("Forecast %"));
    x->setRange(0, 100);
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto *y = new QValueAxis(chart);
    y->setTitleText(tr("Observed %"));
    y->setRange(0, 100);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries *s : lines) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // After the axes are attached, since CompactChart only changes the axes the chart has at the
    // time.
    CompactChart(chart);
    ReplaceChart(CalibrationChart, chart);
}

// Point diameter from 5 up to 16: e.g. largest 320 gives 16 for 320, 5 + 11 * 0.5 = 10.5 for 80
// and about 6.2 for 4; counts above largest are held at 16.
qreal CalibrationPointSize(int count, int largest)
{
    constexpr qreal Smallest = 5.0;
    constexpr qreal Growth = 11.0;
    // No count, or nothing to compare with, gives the smallest point.
    if (largest <= 0 || count <= 0)
        return Smallest;
    // By area: the point's area grows with the count.
    return Smallest + Growth * std::sqrt(double(std::min(count, largest)) / largest);
}

void TForecastAccuracyForm::CalibrationHovered(const QLineSeries *series, const QPointF &point,
                                               bool state)
{
    const auto texts = CalibrationPoints.find(series);
    // Leaving a point does nothing here; a series without texts or points shows no tooltip.
    if (!state || texts == CalibrationPoints.end() || series->count() == 0)
        return;
    // The point nearest the pointer along the forecast axis.
    int nearest = 0;
    // Only the forecast axis is compared, so the point chosen is the one nearest in x.
    for (int i = 1; i < series->count(); ++i) {
        if (std::abs(series->at(i).x() - point.x()) < std::abs(series->at(nearest).x() - point.x()))
            nearest = i;
    }
    const std::vector<QString> &shown = texts->second;
    CalibrationHover
        = std::size_t(nearest) < shown.size() ? shown[std::size_t(nearest)] : QString();
    QToolTip::showText(QCursor::pos(), CalibrationHover, CalibrationChart);
}

void TForecastAccuracyForm::FillMisses()
{
    const bool withModel = Result.HasModel;
    QStringList headers { tr("Round"), tr("Home team"), tr("Away team"), tr("Score") };
    // Side by side, both forecasters' columns break over two lines to fit the window.
    if (withModel)
        headers << tr("Classic\nhome %") << tr("Classic\ndraw %") << tr("Classic\naway %")
                << tr("Classic\nRPS") << tr("Model\nhome %") << tr("Model\ndraw %")
                << tr("Model\naway %") << tr("Model\nRPS");
    else
        headers << tr("Home win %") << tr("Draw %") << tr("Away win %") << tr("RPS");
    MissesTable->setColumnCount(int(headers.size()));
    MissesTable->setHorizontalHeaderLabels(headers);
    // One row per entry of Result.Misses, in its order.
    MissesTable->setRowCount(int(Result.Misses.size()));
    int row = 0;
    for (const TScoredMatch &m : Result.Misses) {
        const auto pct = [&m](quint16 value) {
            // A match the engine could not forecast shows "-" for its percentages; its RPS is
            // still shown.
            return m.Unforecast ? QStringLiteral("-") : QString::number(value);
        };
        QStringList cells {
            QString::number(m.Round), TeamName(m.HomeTeam),
            TeamName(m.AwayTeam),     QStringLiteral("%1:%2").arg(m.HomeGoals).arg(m.AwayGoals),
            pct(m.HomeWinPct),        pct(m.DrawPct),
            pct(m.AwayWinPct),        Figure(m.Rps)
        };
        if (withModel) {
            // Whole percentages as the Forecasts view shows the model's.
            const std::array<quint16, 3> model = ModelPercentages(m.ModelProbabilities);
            cells << QString::number(model[0]) << QString::number(model[1])
                  << QString::number(model[2]) << Figure(m.ModelRps);
        }
        SetRow(MissesTable, row++, cells);
    }
    MissesTable->resizeColumnsToContents();
}

QString TForecastAccuracyForm::ReportText() const
{
    // Title and summary first, then the model and market sentences only when the label has any.
    QStringList parts { windowTitle(), SummaryLabel->text() };
    if (!ModelLabel->text().isEmpty())
        parts << ModelLabel->text();
    // The tables are left out when nothing was scored, as they are hidden then.
    if (Result.Engine.Count() > 0) {
        parts << TableText(MeasuresTable) << TableText(CalibrationTable) << TableText(MissesTable);
        // The per-round figures are written out here, as the chart has no text; the market's
        // per-round means are not among them.
        QStringList rounds { Result.HasModel ? tr("Round\tMatches\tRPS\tModel RPS\tBase rate RPS")
                                             : tr("Round\tMatches\tRPS\tBase rate RPS") };
        for (const TRoundAccuracy &r : Result.Rounds) {
            QStringList cells { QString::number(r.Round), QString::number(r.Engine.Count()),
                                Figure(r.Engine.MeanRps()) };
            if (Result.HasModel)
                cells << Figure(r.Model.MeanRps());
            cells << Figure(r.BaseRate.MeanRps());
            rounds << cells.join(QLatin1Char('\t'));
        }
        parts << rounds.join(QLatin1Char('\n'));
    }
    // Parts are separated by a blank line, and the text ends with a newline.
    return parts.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

void TForecastAccuracyForm::CopyClick()
{
    QApplication::clipboard()->setText(ReportText());
    ShowMessageBox(this, tr("The forecast accuracy report has been copied to clipboard."),
                   QMessageBox::Information, QMessageBox::Ok);
}

void TForecastAccuracyForm::HelpClick()
{
    // The dialog's frame geometry goes to ShowHelpTopic with the topic.
    ShowHelpTopic(THelpTopic::ForecastAccuracy, frameGeometry());
}

void TForecastAccuracyForm::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the help and is not passed on.
    if (event->key() == Qt::Key_F1) {
        HelpClick();
        return;
    }
    // Every other key keeps the dialog's handling, such as Esc to close.
    QDialog::keyPressEvent(event);
}

} // namespace kelvora
