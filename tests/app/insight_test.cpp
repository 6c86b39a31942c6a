#include "app/insight/forecast_accuracy_form.h"
#include "app/insight/why_forecast_form.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/forecast/accuracy.h"
#include "core/forecast/match_forecast.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Calls `action` once, as soon as `find` returns a visible window.
template<typename T>
void WhenShown(QObject *context, std::function<T *()> find, std::function<void(T *)> action)
{
    auto *poll = new QTimer(context);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, context, [poll, find, action] {
        T *window = find();
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(window);
    });
    poll->start();
}

template<typename T> T *TopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

QString CellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// A league of six teams whose rounds 1..rounds are all played.
TSmallLeague LongLeague(int rounds)
{
    TSmallLeague league;
    league.League = MakeLeague({ "A", "B", "C", "D", "E", "F" });
    league.League.Name = QStringLiteral("Long league");
    league.Matches.Clear();
    for (int r = 1; r <= rounds; ++r) {
        for (int m = 0; m < 3; ++m) {
            const auto home = quint16(1 + (m + r) % 6);
            const auto away = quint16(1 + (m + 3 + r) % 6);
            league.Matches.Append(
                Played(quint16(r), home, away, quint16((r + m) % 3), quint16((r * m) % 2)));
        }
    }
    return league;
}

} // namespace

class TInsightTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void whyOpensFromEveryWayIn_data();
    void whyOpensFromEveryWayIn();
    void whyNeedsExactlyOneForecastRow();
    void whyInALeagueWithoutDraws();
    void accuracyShowsTheCoresFigures();
    void accuracyOfALeagueTooShortToScore();
    void accuracyCanBeCancelled();

private:
    void OpenLeague(const TSmallLeague &league);
    void ShowForecasts();
    void Select(const std::vector<int> &rows);
    // Runs the command through the given menu and hands the window it opens
    // to `check`, then closes it with its Close button.
    template<typename T>
    void RunCommand(const char *menu, const char *action, std::function<void(T *)> check);

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<QSettings> Settings;
    std::unique_ptr<TMainForm> Form;
};

void TInsightTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    TMessageBoxes::SetTestMode(true);
    FilterOffscreenMessages();
}

void TInsightTest::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Settings = std::make_unique<QSettings>(Dir->filePath(QStringLiteral("settings.ini")),
                                           QSettings::IniFormat);
    const QString reference = Dir->filePath(QStringLiteral("kelvora.dat"));
    WriteReferenceData(reference);
    TMessageBoxes::ClearShown();
    TMainFormOptions options;
    options.Settings = Settings.get();
    options.ReferenceDataPath = reference;
    Form = std::make_unique<TMainForm>(options);
    Form->show();
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
}

void TInsightTest::cleanup()
{
    Form.reset();
    CloseAllHelp();
    Settings.reset();
    Dir.reset();
}

void TInsightTest::OpenLeague(const TSmallLeague &league)
{
    const QString path = league.Write(Dir->filePath(QStringLiteral("league.kvl")));
    QVERIFY(Form->OpenLeagueFile(path));
}

void TInsightTest::ShowForecasts()
{
    Form->Action(QStringLiteral("ForecastsView"))->trigger();
    QVERIFY(Form->ListView(TViewKind::Forecasts)->isVisible());
}

void TInsightTest::Select(const std::vector<int> &rows)
{
    QTreeView *view = Form->ListView(TViewKind::Forecasts);
    const TViewModel *model = Form->ViewModel(TViewKind::Forecasts);
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(model->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

template<typename T>
void TInsightTest::RunCommand(const char *menu, const char *action, std::function<void(T *)> check)
{
    emit Form->findChild<QMenu *>(QLatin1String(menu))->aboutToShow();
    QAction *command = Form->Action(QLatin1String(action));
    QVERIFY2(command->isEnabled(), action);
    bool checked = false;
    WhenShown<T>(
        this, [] { return TopLevel<T>(); },
        [&](T *window) {
            check(window);
            checked = true;
            QTest::mouseClick(
                window->template findChild<QPushButton *>(QStringLiteral("CloseButton")),
                Qt::LeftButton);
        });
    command->trigger();
    QVERIFY(checked);
    QVERIFY(!TopLevel<T>());
    QVERIFY(!QApplication::activeModalWidget());
}

void TInsightTest::whyOpensFromEveryWayIn_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("popup menu") << QStringLiteral("ForecastsPopupMenu");
    QTest::newRow("analysis menu") << QStringLiteral("AnalysisMenu");
}

void TInsightTest::whyOpensFromEveryWayIn()
{
    QFETCH(QString, menu);
    OpenLeague(TSmallLeague());
    ShowForecasts();
    QVERIFY(menu != QLatin1String("ForecastsPopupMenu")
            || Form->findChild<QMenu *>(menu)->actions().contains(
                Form->Action(QStringLiteral("WhyForecastMenu"))));
    // Row 1 shows an older forecast, row 3 none.
    for (int row : { 1, 3 }) {
        Select({ row });
        const TMatchEntry &entry = *Form->ViewModel(TViewKind::Forecasts)->Row(row).Entry;
        const TMatchEntry before = entry;
        // The forecast an independent run of the engine gives the entry now.
        TMatchList copy = Form->Matches();
        TMatchEntry expected = entry;
        {
            auto original = Form->Matches().begin();
            for (TMatchEntry &e : copy) {
                if (&*original == &entry) {
                    ForecastEntry(Form->History(), Form->ProfileTable(), Form->League(), copy, e);
                    expected = e;
                }
                ++original;
            }
        }
        QCOMPARE(expected.HomeWinPct + expected.DrawPct + expected.AwayWinPct, 100);

        RunCommand<TWhyForecastForm>(
            menu.toLatin1().constData(), "WhyForecastMenu", [&](TWhyForecastForm *why) {
                const auto *percent = why->findChild<QLabel *>(QStringLiteral("PercentLabel"));
                QCOMPARE(percent->text(),
                         QStringLiteral("Home win %1 %   Draw %2 %   Away win %3 %")
                             .arg(expected.HomeWinPct)
                             .arg(expected.DrawPct)
                             .arg(expected.AwayWinPct));
                const QString story
                    = why->findChild<QLabel *>(QStringLiteral("StoryLabel"))->text();
                const TVotes &tally = why->Trace().Result.Tally;
                QVERIFY2(story.contains(QStringLiteral("Of the 50 past matches with the closest "
                                                       "rating difference")),
                         qPrintable(story));
                QVERIFY2(
                    story.contains(QStringLiteral("%1 were home wins, %2 draws and %3 away wins")
                                       .arg(tally.HomeVotes)
                                       .arg(tally.DrawVotes)
                                       .arg(tally.AwayVotes)),
                    qPrintable(story));
                QVERIFY(story.contains(Form->League().Teams[entry.HomeTeam].Name));
                // The stored 45/30/25 of row 1 is not what the engine gives now.
                const bool stale = entry.HasPercentages()
                    && (entry.HomeWinPct != expected.HomeWinPct
                        || entry.DrawPct != expected.DrawPct);
                QCOMPARE(story.contains(QStringLiteral("older forecast")), stale);
                QCOMPARE(stale, row == 1);
                QCOMPARE(story.contains(QStringLiteral("no forecast yet")),
                         !entry.HasPercentages());

                const auto *nearest
                    = why->findChild<QTableWidget *>(QStringLiteral("NearestTable"));
                QCOMPARE(nearest->rowCount(), int(NearestCount));
                for (int r = 1; r < nearest->rowCount(); ++r)
                    QVERIFY(CellText(nearest, r - 1, 2).toDouble()
                            <= CellText(nearest, r, 2).toDouble());
                auto *chart = why->findChild<QChartView *>(QStringLiteral("OutcomeChart"));
                auto *bars = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
                QVERIFY(bars);
                const QBarSet *set = bars->barSets().value(0);
                QCOMPARE(set->at(0), double(tally.HomeVotes));
                QCOMPARE(set->at(1), double(tally.DrawVotes));
                QCOMPARE(set->at(2), double(tally.AwayVotes));

                QTest::mouseClick(why->findChild<QPushButton *>(QStringLiteral("CopyButton")),
                                  Qt::LeftButton);
                const QString copied = QApplication::clipboard()->text();
                QVERIFY(copied.contains(story));
                QVERIFY(copied.contains(percent->text()));
                QCOMPARE(copied.count(QLatin1Char('\n')) > NearestCount, true);
            });
        // Explaining changes nothing.
        QCOMPARE(Form->ViewModel(TViewKind::Forecasts)->Row(row).Entry->HomeWinPct,
                 before.HomeWinPct);
        QVERIFY(!Form->Modified());
    }
}

void TInsightTest::whyNeedsExactlyOneForecastRow()
{
    OpenLeague(TSmallLeague());
    QAction *why = Form->Action(QStringLiteral("WhyForecastMenu"));
    auto *analysis = Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"));
    struct Case
    {
        bool forecastsShown;
        std::vector<int> rows;
        bool enabled;
    };
    const Case cases[] = {
        { true, {}, false },
        { true, { 0, 2 }, false },
        { true, { 2 }, true },
        { false, { 2 }, false },
    };
    for (const Case &c : cases) {
        Form->Action(c.forecastsShown ? QStringLiteral("ForecastsView")
                                      : QStringLiteral("TeamsView"))
            ->trigger();
        Select(c.rows);
        emit analysis->aboutToShow();
        QCOMPARE(why->isEnabled(), c.enabled);
    }
    // A disabled command opens nothing.
    Select({});
    emit analysis->aboutToShow();
    why->trigger();
    QVERIFY(!TopLevel<TWhyForecastForm>());
}

void TInsightTest::whyInALeagueWithoutDraws()
{
    OpenLeague(TSmallLeague(true));
    ShowForecasts();
    Select({ 0 });
    RunCommand<TWhyForecastForm>(
        "ForecastsPopupMenu", "WhyForecastMenu", [](TWhyForecastForm *why) {
            const TForecastTrace &t = why->Trace();
            QCOMPARE(t.DrawPct, quint16(0));
            QCOMPARE(t.Steps.back().Kind, TForecastStepKind::DrawSplit);
            QVERIFY(why->Story().contains(QStringLiteral("The league has no draws")));
            const auto *steps = why->findChild<QTableWidget *>(QStringLiteral("StepsTable"));
            const int last = steps->rowCount() - 1;
            QCOMPARE(CellText(steps, last - 1, 2), QStringLiteral("0"));
            QCOMPARE(CellText(steps, last, 1), QString::number(t.HomeWinPct));
        });
}

void TInsightTest::accuracyShowsTheCoresFigures()
{
    const TSmallLeague league = LongLeague(8);
    OpenLeague(league);
    const TLeagueAccuracy expected = ComputeLeagueAccuracy(Form->League(), Form->Matches(),
                                                           Form->History(), Form->ProfileTable());
    QVERIFY(expected.Engine.Count() > 10);
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [&](TForecastAccuracyForm *form) {
            const auto *measures = form->findChild<QTableWidget *>(QStringLiteral("MeasuresTable"));
            QVERIFY(measures->isVisible());
            QCOMPARE(CellText(measures, 0, 1), QString::number(expected.Engine.Count()));
            QCOMPARE(CellText(measures, 1, 1), QString::number(expected.Engine.MeanRps(), 'f', 3));
            QCOMPARE(CellText(measures, 1, 2),
                     QString::number(expected.BaseRate.MeanRps(), 'f', 3));
            QCOMPARE(CellText(measures, 4, 1),
                     QString::number(expected.Engine.HitRate() * 100, 'f', 1));
            const auto *misses = form->findChild<QTableWidget *>(QStringLiteral("MissesTable"));
            QCOMPARE(misses->rowCount(), AccuracyMisses);
            QCOMPARE(CellText(misses, 0, 1),
                     Form->League().Teams[expected.Misses[0].HomeTeam].Name);
            const auto *bins = form->findChild<QTableWidget *>(QStringLiteral("CalibrationTable"));
            int counted = 0;
            for (int r = 0; r < bins->rowCount(); ++r)
                counted += CellText(bins, r, 1).toInt();
            QCOMPARE(counted, 3 * expected.Engine.Count());
            auto *rounds = form->findChild<QChartView *>(QStringLiteral("RoundChart"));
            auto *line = qobject_cast<QLineSeries *>(rounds->chart()->series().value(0));
            QVERIFY(line);
            QCOMPARE(line->count(), 7);
            QCOMPARE(line->at(0).x(), 2.0);
            QCOMPARE(line->at(0).y(), expected.Rounds[0].Engine.MeanRps());
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("CopyButton")),
                              Qt::LeftButton);
            QVERIFY(QApplication::clipboard()->text().contains(
                form->findChild<QLabel *>(QStringLiteral("SummaryLabel"))->text()));
        });
}

void TInsightTest::accuracyOfALeagueTooShortToScore()
{
    OpenLeague(LongLeague(1));
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [](TForecastAccuracyForm *form) {
            QVERIFY(form->Accuracy().TooShort());
            QVERIFY(form->findChild<QLabel *>(QStringLiteral("SummaryLabel"))
                        ->text()
                        .contains(QStringLiteral("nothing to score")));
            QVERIFY(!form->findChild<QTableWidget *>(QStringLiteral("MeasuresTable"))->isVisible());
        });
}

void TInsightTest::accuracyCanBeCancelled()
{
    OpenLeague(LongLeague(30));
    TForecastAccuracyForm form(Form->Session(), Form->History(), Form->ProfileTable(), Form.get());
    form.SetProgressDelay(0);
    bool clicked = false;
    WhenShown<QProgressDialog>(
        this,
        [this] { return Form->findChild<QProgressDialog *>(QStringLiteral("AccuracyProgress")); },
        [&](QProgressDialog *progress) {
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            clicked = true;
        });
    QVERIFY(!form.Compute());
    QVERIFY(clicked);
    QVERIFY(form.Accuracy().Cancelled);
    QVERIFY(!form.Accuracy().TooShort());
    QVERIFY(form.Accuracy().Rounds.size() < 29);
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("SummaryLabel"))
                ->text()
                .contains(QStringLiteral("stopped")));
}

QTEST_MAIN(TInsightTest)
#include "insight_test.moc"
