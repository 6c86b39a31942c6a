/*
 * Drives the forecast explanation window and the forecast accuracy report through the main window,
 * and checks every figure they show against values the core computes on its own: the engine
 * forecast, the score model fit and the league accuracy. Each test starts with a fresh folder and
 * main window, with the model constants cleared in init. It then opens a generated league,
 * optionally gives the session the shipped model constants, selects Forecasts rows and runs a menu
 * command through RunCommand. RunCommand arms a watcher, triggers the action, lets a check lambda
 * inspect the window and then closes it. Further tests cover the round axis scale, calibration
 * point sizes and hover text, the help key, the copy confirmation, cancelling a computation and
 * the layout on a small screen.
 */
#include "app/insight/chart_scale.h"
#include "app/insight/forecast_accuracy_form.h"
#include "app/insight/why_forecast_form.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/evaluation/accuracy.h"
#include "core/forecast/match_forecast.h"
#include "core/model/model_constants.h"
#include "core/model/score_model.h"
#include "core/session/league_session.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Returns the first visible top-level widget of type T, or nullptr. It finds the window a command
// opened, and also proves afterwards that the window is gone.
template<typename T> T *TopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // qobject_cast yields null for other widget types, so only a visible T can match.
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

// Returns an empty string when the cell has no item, so comparing an unfilled cell fails the
// comparison instead of dereferencing null.
QString CellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// Fixed-point text with a set number of decimals, the way the forms print their figures; for
// example Fixed(1.5, 2) gives "1.50".
QString Fixed(double x, int decimals)
{
    return QString::number(x, 'f', decimals);
}

// The column whose header reads `header` (headers may break over two lines), -1 if none.
int Column(const QTableWidget *table, const QString &header)
{
    for (int c = 0; c < table->columnCount(); ++c) {
        // text() returns a copy, so replace works on that copy and leaves the header untouched;
        // this lets a header such as "Model\ncount" match "Model count".
        if (table->horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'), QLatin1Char(' '))
            == header)
            return c;
    }
    // Tests use -1 to assert that a column is absent, as in the runs without the model or without
    // odds.
    return -1;
}

// Finds a chart series by name. The result is nullptr when no series has that name or when the
// named series is not a line series, and tests use nullptr to assert that a series is missing.
QLineSeries *Series(const QChartView *view, const QString &name)
{
    for (QAbstractSeries *s : view->chart()->series()) {
        if (s->name() == name)
            return qobject_cast<QLineSeries *>(s);
    }
    return nullptr;
}

// The score model's constants as the program ships them.
std::optional<TModelConstants> ShippedModelConstants()
{
    const TLoaded<TModelConstants> loaded
        = LoadModelConstants(QStringLiteral(KELVORA_DATA_DIR "/kelvora-model.json"));
    // On a load error the reason is logged and nullopt returned, so the caller's
    // QVERIFY(constants) fails with the cause visible in the output.
    if (!loaded.Ok()) {
        qWarning("%s", qPrintable(loaded.Error().Text()));
        return std::nullopt;
    }
    return loaded.Value();
}

// A league of six teams whose rounds 1..rounds are all played.
TSmallLeague LongLeague(int rounds)
{
    TSmallLeague league;
    league.League = MakeLeague({ "A", "B", "C", "D", "E", "F" });
    league.League.Name = QStringLiteral("Long league");
    // Removes the matches the default small league holds, so only the generated rounds remain.
    league.Matches.Clear();
    for (int r = 1; r <= rounds; ++r) {
        for (int m = 0; m < 3; ++m) {
            // Each team plays once per round: m = 0..2 gives home residues m+r and away residues
            // m+r+3, which together cover all six values. For round 1 the pairs are 2–5, 3–6 and
            // 4–1.
            const auto home = quint16(1 + (m + r) % 6);
            const auto away = quint16(1 + (m + 3 + r) % 6);
            // The last two arguments cycle through 0..2 and 0..1 with r and m, so the matches are
            // not all alike.
            league.Matches.Append(
                Played(quint16(r), home, away, quint16((r + m) % 3), quint16((r * m) % 2)));
        }
    }
    return league;
}

} // namespace

// Qt Test case. QTest runs each private slot as a test, feeding the rows of a matching _data slot.
// It calls initTestCase once and wraps every test row in init and cleanup. The fixture it inherits
// supplies Form, Dir and the start, finish and window-watching helpers.
class TInsightTest final : public QObject, private TMainWindowFixture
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
    void whyShowsTheModelsView_data();
    void whyShowsTheModelsView();
    void whyWithoutModelShowsTheClassicEngineOnly();
    void accuracyShowsTheCoresFigures_data();
    void accuracyShowsTheCoresFigures();
    void accuracyOfALeagueTooShortToScore();
    void accuracyScoresTheMarketBesideTheForecasters_data();
    void accuracyScoresTheMarketBesideTheForecasters();
    void accuracyCanBeCancelled();
    void helpKeyAndCopyConfirmation_data();
    void helpKeyAndCopyConfirmation();
    void roundScale_data();
    void roundScale();
    void accuracyAxisTicksAreRound();
    void calibrationPointsShowTheirCounts();
    void calibrationChartReadsOnASmallScreen();

private:
    // Writes the league into the fixture's folder and opens it in the main window.
    void OpenLeague(const TSmallLeague &league);
    // Switches the main window to the Forecasts view through its command.
    void ShowForecasts();
    // Replaces the Forecasts view's selection with whole rows; an empty vector leaves nothing
    // selected.
    void Select(const std::vector<int> &rows);
    // Gives the session the shipped model constants, or none.
    void UseModel(bool on);
    // Runs the command through the given menu and hands the window it opens
    // to `check`, then closes it with its Close button.
    template<typename T>
    void RunCommand(const char *menu, const char *action, std::function<void(T *)> check);
};

void TInsightTest::initTestCase()
{
    // Runs once, before any test function.
    StartTestProgram();
}

void TInsightTest::init()
{
    // A failure here aborts the current test before it touches a window that is not ready.
    QVERIFY(StartFolder());
    QVERIFY(ShowMainWindow());
    // Each test says whether the model takes part.
    Form->Session().SetModelConstants(std::nullopt);
}

void TInsightTest::UseModel(bool on)
{
    if (!on) {
        Form->Session().SetModelConstants(std::nullopt);
        return;
    }
    const std::optional<TModelConstants> constants = ShippedModelConstants();
    // The constants must load; the second check confirms the session kept them.
    QVERIFY(constants);
    Form->Session().SetModelConstants(constants);
    QVERIFY(Form->Session().ModelConstants());
}

void TInsightTest::cleanup()
{
    // Tears down what init set up, so each test row starts from a fresh main window.
    Finish();
}

void TInsightTest::OpenLeague(const TSmallLeague &league)
{
    const QString path = league.Write(Dir->filePath(QStringLiteral("league.kvl")));
    QVERIFY(Form->OpenLeagueFile(path));
}

void TInsightTest::ShowForecasts()
{
    // Triggered by command id, then checked, so a later Select always acts on a visible Forecasts
    // view.
    ActionById(*Form, TCommand::ForecastsView)->trigger();
    QVERIFY(Form->Views().View(TViewKind::Forecasts)->isVisible());
}

void TInsightTest::Select(const std::vector<int> &rows)
{
    QTreeView *view = Form->Views().View(TViewKind::Forecasts);
    const TViewModel *model = Form->Views().Model(TViewKind::Forecasts);
    // Selection goes by the model index of column 0 with the Rows flag, so every column of each
    // listed row is selected.
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(model->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

template<typename T>
void TInsightTest::RunCommand(const char *menu, const char *action, std::function<void(T *)> check)
{
    // Emitted by hand without opening the menu. The tests emit it before reading isEnabled,
    // because that is when the menu brings its actions up to date.
    emit Form->findChild<QMenu *>(QLatin1String(menu))->aboutToShow();
    QAction *command = Form->Action(QLatin1String(action));
    // A disabled command would open nothing; the action name goes into the failure message.
    QVERIFY2(command->isEnabled(), action);
    bool checked = false;
    // The watcher has to be armed before trigger. The command's window runs while trigger is still
    // on the stack, so the check and the Close click happen from inside it.
    WhenShown<T>(
        this, [] { return TopLevel<T>(); },
        [&](T *window) {
            check(window);
            // Proves the check ran at all; a command that opened no window would otherwise pass
            // silently.
            checked = true;
            QTest::mouseClick(
                window->template findChild<QPushButton *>(QStringLiteral("CloseButton")),
                Qt::LeftButton);
        });
    command->trigger();
    QVERIFY(checked);
    // After Close no window of the type may stay visible, and no modal widget may remain.
    QVERIFY(!TopLevel<T>());
    QVERIFY(!QApplication::activeModalWidget());
}

void TInsightTest::whyOpensFromEveryWayIn_data()
{
    // One row per way in: the Forecasts popup menu and the Analysis menu.
    QTest::addColumn<QString>("menu");
    QTest::newRow("popup menu") << QStringLiteral("ForecastsPopupMenu");
    QTest::newRow("analysis menu") << QStringLiteral("AnalysisMenu");
}

void TInsightTest::whyOpensFromEveryWayIn()
{
    QFETCH(QString, menu);
    OpenLeague(TSmallLeague());
    ShowForecasts();
    // Only the popup row checks that the menu holds the command; for the Analysis menu the first
    // clause is true and the check passes.
    QVERIFY(menu != QLatin1String("ForecastsPopupMenu")
            || Form->findChild<QMenu *>(menu)->actions().contains(
                ActionById(*Form, TCommand::WhyForecast)));
    // Row 1 shows an older forecast, row 3 none.
    for (int row : { 1, 3 }) {
        Select({ row });
        // A reference into the session's list through the view model's row; the address test below
        // depends on that.
        const TMatchEntry &entry = *Form->Views().Model(TViewKind::Forecasts)->Row(row).Entry;
        // Copy of the entry as it was, compared after the window closes.
        const TMatchEntry before = entry;
        // The forecast an independent run of the engine gives the entry now.
        TMatchList copy = Form->Session().Matches();
        TMatchEntry expected = entry;
        {
            // Walks the original list and the copy in step and matches the entry by address. If no
            // element matched, expected would stay an unforecast copy of the entry.
            auto original = Form->Session().Matches().begin();
            for (TMatchEntry &e : copy) {
                if (&*original == &entry) {
                    ForecastEntry(Form->History(), Form->ProfileTable(), Form->Session().League(),
                                  copy, e);
                    expected = e;
                }
                ++original;
            }
        }
        // The engine's three percentages always add up to 100.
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
                // The tally the window used; the story, the chart and the copy are all checked
                // against it.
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
                // Teams is indexed by team id, so the entry's HomeTeam gives the name the story
                // must mention.
                QVERIFY(story.contains(Form->Session().League().Teams[entry.HomeTeam].Name));
                // The stored 45/30/25 of row 1 is not what the engine gives now.
                const bool stale = entry.HasPercentages()
                    && (entry.HomeWinPct != expected.HomeWinPct
                        || entry.DrawPct != expected.DrawPct);
                QCOMPARE(story.contains(QStringLiteral("older forecast")), stale);
                // Row 1 must be stale and row 3 must not, so the loop covers both the stale case
                // and the no-forecast case.
                QCOMPARE(stale, row == 1);
                // An entry with no stored percentages is told as having no forecast yet.
                QCOMPARE(story.contains(QStringLiteral("no forecast yet")),
                         !entry.HasPercentages());

                const auto *nearest
                    = why->findChild<QTableWidget *>(QStringLiteral("NearestTable"));
                // The nearest-match table holds NearestCount rows, and column 2 never decreases
                // from one row to the next, compared as numbers.
                QCOMPARE(nearest->rowCount(), int(NearestCount));
                for (int r = 1; r < nearest->rowCount(); ++r)
                    QVERIFY(CellText(nearest, r - 1, 2).toDouble()
                            <= CellText(nearest, r, 2).toDouble());
                auto *chart = why->findChild<QChartView *>(QStringLiteral("OutcomeChart"));
                // The outcome chart's first series must be a bar series; its first set holds home,
                // draw and away in that order.
                auto *bars = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
                QVERIFY(bars);
                const QBarSet *set = bars->barSets().value(0);
                QCOMPARE(set->at(0), double(tally.HomeVotes));
                QCOMPARE(set->at(1), double(tally.DrawVotes));
                QCOMPARE(set->at(2), double(tally.AwayVotes));

                QTest::mouseClick(why->findChild<QPushButton *>(QStringLiteral("CopyButton")),
                                  Qt::LeftButton);
                // The copy must hold the story and the percent line, and more line breaks than
                // there are nearest matches, so the table is copied row by row.
                const QString copied = QApplication::clipboard()->text();
                QVERIFY(copied.contains(story));
                QVERIFY(copied.contains(percent->text()));
                QCOMPARE(copied.count(QLatin1Char('\n')) > NearestCount, true);
            });
        // Explaining changes nothing.
        QCOMPARE(Form->Views().Model(TViewKind::Forecasts)->Row(row).Entry->HomeWinPct,
                 before.HomeWinPct);
        // Opening the explanation must not mark the session as changed.
        QVERIFY(!Form->Session().Modified());
    }
}

void TInsightTest::whyNeedsExactlyOneForecastRow()
{
    OpenLeague(TSmallLeague());
    QAction *why = ActionById(*Form, TCommand::WhyForecast);
    auto *analysis = Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"));
    struct Case
    {
        // Which view is shown, which rows are selected and whether the command should then be
        // enabled.
        bool forecastsShown;
        std::vector<int> rows;
        bool enabled;
    };
    // No selection, two rows, exactly one row, and one row while the Teams view is active; only
    // the third case enables the command.
    const Case cases[] = {
        { true, {}, false },
        { true, { 0, 2 }, false },
        { true, { 2 }, true },
        { false, { 2 }, false },
    };
    for (const Case &c : cases) {
        // Switches views by action name, so the selection is set in whatever state the view change
        // leaves.
        Form->Action(c.forecastsShown ? QStringLiteral("ForecastsView")
                                      : QStringLiteral("TeamsView"))
            ->trigger();
        Select(c.rows);
        // The enabled state is read only after this signal, the same moment a real menu refreshes
        // it.
        emit analysis->aboutToShow();
        QCOMPARE(why->isEnabled(), c.enabled);
    }
    // A disabled command opens nothing.
    Select({});
    emit analysis->aboutToShow();
    // Triggering right after the command has been disabled must leave no explanation window open.
    why->trigger();
    QVERIFY(!TopLevel<TWhyForecastForm>());
}

void TInsightTest::whyInALeagueWithoutDraws()
{
    // The test expects this league to have no draws, as the story and the zero draw figures below
    // require.
    OpenLeague(TSmallLeague(true));
    UseModel(true);
    ShowForecasts();
    Select({ 0 });
    RunCommand<TWhyForecastForm>(
        "ForecastsPopupMenu", "WhyForecastMenu", [](TWhyForecastForm *why) {
            // The model gives no draw either; its drawn scores stay in the grid.
            QVERIFY(why->ModelForecast());
            // Index 1 of the model's probabilities is the draw, matching the home, draw and away
            // order of the labels.
            QCOMPARE(why->ModelForecast()->Probabilities[1], 0.0);
            QVERIFY(why->findChild<QLabel *>(QStringLiteral("ModelPercentLabel"))
                        ->text()
                        .contains(QStringLiteral("Draw 0 %")));
            QVERIFY(why->findChild<QLabel *>(QStringLiteral("ScoresCaption"))
                        ->text()
                        .contains(QStringLiteral("no draws")));
            const TForecastTrace &t = why->Trace();
            QCOMPARE(t.DrawPct, quint16(0));
            // The trace ends with its draw-split step, which in this league hands the draw share
            // to the sides.
            QCOMPARE(t.Steps.back().Kind, TForecastStepKind::DrawSplit);
            QVERIFY(why->Story().contains(QStringLiteral("The league has no draws")));
            const auto *steps = why->findChild<QTableWidget *>(QStringLiteral("StepsTable"));
            // In the steps table the row before the last shows a draw of 0 in column 2, and the
            // last row shows the final home figure in column 1.
            const int last = steps->rowCount() - 1;
            QCOMPARE(CellText(steps, last - 1, 2), QStringLiteral("0"));
            QCOMPARE(CellText(steps, last, 1), QString::number(t.HomeWinPct));
        });
}

void TInsightTest::whyShowsTheModelsView_data()
{
    // Whether the teams carry league places, which decides where the model's prior comes from.
    QTest::addColumn<bool>("places");
    QTest::newRow("no places") << false;
    QTest::newRow("places set") << true;
}

void TInsightTest::whyShowsTheModelsView()
{
    QFETCH(bool, places);
    TSmallLeague league;
    if (places) {
        // Places run opposite to team numbers; of four teams, for instance, team 1 gets place 4
        // and team 4 gets place 1.
        for (quint16 k = 1; k <= league.League.TeamCount; ++k)
            league.League.Teams[k].Position = quint16(league.League.TeamCount + 1 - k);
    }
    OpenLeague(league);
    UseModel(true);
    // Loaded again by the test, so the expected fit does not depend on what the session did with
    // its own copy.
    const std::optional<TModelConstants> constants = ShippedModelConstants();
    QVERIFY(constants);
    ShowForecasts();
    // Two entries of different teams, so a mix-up of teams shows.
    for (int row : { 1, 3 }) {
        Select({ row });
        const TMatchEntry entry = *Form->Views().Model(TViewKind::Forecasts)->Row(row).Entry;
        // Fitted straight from the session's league and matches, the same inputs the window sees.
        const TModelFit fit
            = FitScoreModel(Form->Session().League(), Form->Session().Matches(), *constants);
        // The fit uses places only in the row that set them, and the small league gives it four
        // played matches.
        QCOMPARE(fit.UsedPlaces, places);
        QCOMPARE(fit.MatchesUsed, 4);
        const TModelForecast expected = ForecastWithModel(fit, entry.HomeTeam, entry.AwayTeam);
        // Whole percentages from the model probabilities, in home, draw, away order.
        const std::array<quint16, 3> pct = ModelPercentages(expected.Probabilities);

        RunCommand<TWhyForecastForm>(
            "ForecastsPopupMenu", "WhyForecastMenu", [&](TWhyForecastForm *why) {
                QVERIFY(why->ModelForecast());
                QCOMPARE(why->ModelForecast()->Probabilities, expected.Probabilities);
                auto *tabs = why->findChild<QTabWidget *>(QStringLiteral("WhyTabs"));
                auto *page = why->findChild<QWidget *>(QStringLiteral("ModelPage"));
                // With the model available the model page's tab is shown; the test then switches
                // to it.
                QVERIFY(tabs->isTabVisible(tabs->indexOf(page)));
                tabs->setCurrentWidget(page);

                const QString percent
                    = why->findChild<QLabel *>(QStringLiteral("ModelPercentLabel"))->text();
                QVERIFY2(
                    percent.contains(
                        QStringLiteral("Score model: Home win %1 %   Draw %2 %   Away win %3 %")
                            .arg(pct[0])
                            .arg(pct[1])
                            .arg(pct[2])),
                    qPrintable(percent));
                // The expected goals of both sides appear with two decimals, separated by " : ".
                QVERIFY2(percent.contains(
                             QStringLiteral("expected goals %1 : %2")
                                 .arg(Fixed(expected.HomeGoals, 2), Fixed(expected.AwayGoals, 2))),
                         qPrintable(percent));

                // Fitted and prior strengths of both sides as goal factors.
                const auto *strengths
                    = why->findChild<QTableWidget *>(QStringLiteral("StrengthsTable"));
                // One row for the home side and one for the away side, in that order.
                QCOMPARE(strengths->rowCount(), 2);
                const int teams[] = { entry.HomeTeam, entry.AwayTeam };
                for (int r = 0; r < 2; ++r) {
                    const auto k = std::size_t(teams[r]);
                    QCOMPARE(CellText(strengths, r, 0), Form->Session().League().Teams[k].Name);
                    const double figures[] = { fit.Teams[k].Attack, fit.Prior[k].Attack,
                                               fit.Teams[k].Defence, fit.Prior[k].Defence };
                    for (int c = 0; c < 4; ++c)
                        QCOMPARE(CellText(strengths, r, c + 1), Fixed(std::exp(figures[c]), 2));
                }
                const QString story
                    = why->findChild<QLabel *>(QStringLiteral("ModelStoryLabel"))->text();
                QVERIFY2(story.contains(QStringLiteral("%1 played matches up to round %2")
                                            .arg(fit.MatchesUsed)
                                            .arg(fit.LatestRound)),
                         qPrintable(story));
                // The story names the source of the prior: the places when set, otherwise a note
                // that the league has none.
                QCOMPARE(story.contains(QStringLiteral("prior comes from the teams' places")),
                         places);
                QCOMPARE(story.contains(QStringLiteral("has no places")), !places);

                // The score grid, with exactly its likeliest score highlighted.
                const auto *scores = why->findChild<QTableWidget *>(QStringLiteral("ScoresTable"));
                // The grid shows scores 0 to 5 for each side.
                QCOMPARE(scores->rowCount(), 6);
                QCOMPARE(scores->columnCount(), 6);
                int bestHome = 0;
                int bestAway = 0;
                // Searches the full model grid up to ModelMaxGoals. The strict comparison keeps
                // the first maximum in row order when two scores tie.
                for (int h = 0; h <= ModelMaxGoals; ++h) {
                    for (int a = 0; a <= ModelMaxGoals; ++a) {
                        if (expected.Scores[h][a] > expected.Scores[bestHome][bestAway]) {
                            bestHome = h;
                            bestAway = a;
                        }
                    }
                }
                // The likeliest score must fall inside the shown 6 by 6 part, or no cell could be
                // bold.
                QVERIFY(bestHome <= 5 && bestAway <= 5);
                for (int h = 0; h < 6; ++h) {
                    for (int a = 0; a < 6; ++a) {
                        // Each cell is the score's probability as a percentage with one decimal,
                        // so 0.1234 shows as "12.3"; only the likeliest cell is bold.
                        QCOMPARE(CellText(scores, h, a), Fixed(expected.Scores[h][a] * 100.0, 1));
                        QCOMPARE(scores->item(h, a)->font().bold(), h == bestHome && a == bestAway);
                    }
                }
                const QString caption
                    = why->findChild<QLabel *>(QStringLiteral("ScoresCaption"))->text();
                // The caption names the likeliest score as home:away goals.
                QVERIFY2(caption.contains(QStringLiteral("%1:%2").arg(bestHome).arg(bestAway)),
                         qPrintable(caption));

                QTest::mouseClick(why->findChild<QPushButton *>(QStringLiteral("CopyButton")),
                                  Qt::LeftButton);
                const QString copied = QApplication::clipboard()->text();
                QVERIFY(copied.contains(percent));
                QVERIFY(copied.contains(story));
                QVERIFY(copied.contains(caption));
                // The copied grid row starts with the home goal count, followed by the six
                // percentages, all separated by tabs.
                QStringList bestRow { QString::number(bestHome) };
                for (int a = 0; a < 6; ++a)
                    bestRow << Fixed(expected.Scores[bestHome][a] * 100.0, 1);
                QVERIFY2(copied.contains(bestRow.join(QLatin1Char('\t'))), qPrintable(copied));
                // The copied strengths start with the home team's name and its fitted attack
                // factor.
                QVERIFY(copied.contains(QStringLiteral("%1\t%2").arg(
                    Form->Session().League().Teams[entry.HomeTeam].Name,
                    Fixed(std::exp(fit.Teams[entry.HomeTeam].Attack), 2))));
            });
    }
    // Looking at the model's view changes nothing in the session either.
    QVERIFY(!Form->Session().Modified());
}

void TInsightTest::whyWithoutModelShowsTheClassicEngineOnly()
{
    OpenLeague(TSmallLeague());
    ShowForecasts();
    Select({ 2 });
    RunCommand<TWhyForecastForm>("AnalysisMenu", "WhyForecastMenu", [](TWhyForecastForm *why) {
        // With no constants there is no model forecast, and the model page's tab is hidden.
        QVERIFY(!why->ModelForecast());
        auto *tabs = why->findChild<QTabWidget *>(QStringLiteral("WhyTabs"));
        QVERIFY(!tabs->isTabVisible(
            tabs->indexOf(why->findChild<QWidget *>(QStringLiteral("ModelPage")))));
        const QString note = why->findChild<QLabel *>(QStringLiteral("ModelPercentLabel"))->text();
        QVERIFY2(note.contains(QStringLiteral("score model is unavailable")), qPrintable(note));
        QVERIFY(why->findChild<QLabel *>(QStringLiteral("PercentLabel"))
                    ->text()
                    .startsWith(QStringLiteral("Home win")));
        QTest::mouseClick(why->findChild<QPushButton *>(QStringLiteral("CopyButton")),
                          Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.contains(note));
        // The copy keeps the note but has no score grid section.
        QVERIFY(!copied.contains(QStringLiteral("Score probabilities")));
    });
}

void TInsightTest::accuracyShowsTheCoresFigures_data()
{
    // Each accuracy check runs with and without the score model.
    QTest::addColumn<bool>("withModel");
    QTest::newRow("classic only") << false;
    QTest::newRow("with the model") << true;
}

void TInsightTest::accuracyShowsTheCoresFigures()
{
    QFETCH(bool, withModel);
    // Eight full rounds, enough matches for more than ten scored forecasts.
    const TSmallLeague league = LongLeague(8);
    OpenLeague(league);
    UseModel(withModel);
    const std::optional<TModelConstants> constants = ShippedModelConstants();
    QVERIFY(constants);
    // The report the form should show, computed here from the same league, matches, history and
    // profile table; the model constants are passed only when the model takes part.
    const TLeagueAccuracy expected = ComputeLeagueAccuracy(
        Form->Session().League(), Form->Session().Matches(), Form->History(), Form->ProfileTable(),
        {}, withModel ? &*constants : nullptr);
    QVERIFY(expected.Engine.Count() > 10);
    QCOMPARE(expected.HasModel, withModel);
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [&](TForecastAccuracyForm *form) {
            QCOMPARE(form->Accuracy().HasModel, withModel);
            const auto *measures = form->findChild<QTableWidget *>(QStringLiteral("MeasuresTable"));
            QVERIFY(measures->isVisible());
            const int classic = Column(measures, QStringLiteral("Classic"));
            const int model = Column(measures, QStringLiteral("Model"));
            const int base = Column(measures, QStringLiteral("Base rate"));
            // Column 0 labels the rows; Classic comes first, Model second when present, and Base
            // rate is always last.
            QCOMPARE(classic, 1);
            QCOMPARE(base, withModel ? 3 : 2);
            QCOMPARE(model, withModel ? 2 : -1);
            QCOMPARE(measures->columnCount(), withModel ? 4 : 3);
            // Rows run count, ranked probability score, Brier score, log loss and hit rate, the
            // last as a percentage with one decimal.
            QCOMPARE(CellText(measures, 0, classic), QString::number(expected.Engine.Count()));
            QCOMPARE(CellText(measures, 1, classic), Fixed(expected.Engine.MeanRps(), 3));
            QCOMPARE(CellText(measures, 1, base), Fixed(expected.BaseRate.MeanRps(), 3));
            QCOMPARE(CellText(measures, 4, classic), Fixed(expected.Engine.HitRate() * 100, 1));
            if (withModel) {
                const TForecastScore &m = expected.Model;
                QCOMPARE(form->Accuracy().Model.MeanRps(), m.MeanRps());
                const QString cells[]
                    = { QString::number(m.Count()), Fixed(m.MeanRps(), 3), Fixed(m.MeanBrier(), 3),
                        Fixed(m.MeanLogLoss(), 3), Fixed(m.HitRate() * 100, 1) };
                for (int r = 0; r < 5; ++r)
                    QCOMPARE(CellText(measures, r, model), cells[r]);
            }
            // With the model the note quotes the model's mean ranked probability score with three
            // decimals; without it, the note says the model is unavailable.
            const QString note = form->findChild<QLabel *>(QStringLiteral("ModelLabel"))->text();
            if (withModel)
                QVERIFY2(note.contains(Fixed(expected.Model.MeanRps(), 3)), qPrintable(note));
            else
                QVERIFY2(note.contains(QStringLiteral("score model is unavailable")),
                         qPrintable(note));

            const auto *misses = form->findChild<QTableWidget *>(QStringLiteral("MissesTable"));
            // The misses table lists AccuracyMisses rows. The model adds four columns, so it has
            // 12 columns instead of 8.
            QCOMPARE(misses->rowCount(), AccuracyMisses);
            QCOMPARE(misses->columnCount(), withModel ? 12 : 8);
            QCOMPARE(CellText(misses, 0, 1),
                     Form->Session().League().Teams[expected.Misses[0].HomeTeam].Name);
            if (withModel) {
                // The model's columns start at 8: home, draw and away percentages, then the
                // match's model ranked probability score.
                const int first = Column(misses, QStringLiteral("Model home %"));
                QCOMPARE(first, 8);
                for (int r = 0; r < misses->rowCount(); ++r) {
                    const TScoredMatch &m = expected.Misses[std::size_t(r)];
                    const std::array<quint16, 3> pct = ModelPercentages(m.ModelProbabilities);
                    for (int c = 0; c < 3; ++c)
                        QCOMPARE(CellText(misses, r, first + c), QString::number(pct[c]));
                    QCOMPARE(CellText(misses, r, first + 3), Fixed(m.ModelRps, 3));
                }
            }

            // Calibration: every outcome of every match once per model.
            const auto *bins = form->findChild<QTableWidget *>(QStringLiteral("CalibrationTable"));
            // Without the model the classic count column is headed just "Count".
            const int classicCount = Column(
                bins, withModel ? QStringLiteral("Classic count") : QStringLiteral("Count"));
            const int modelCount = Column(bins, QStringLiteral("Model count"));
            QVERIFY(classicCount > 0);
            QCOMPARE(modelCount > 0, withModel);
            int counted = 0;
            for (int r = 0; r < bins->rowCount(); ++r) {
                counted += CellText(bins, r, classicCount).toInt();
                if (withModel)
                    QCOMPARE(CellText(bins, r, modelCount),
                             QString::number(expected.ModelCalibration[std::size_t(r)].Count));
            }
            // Each scored match adds each of its three outcomes to one bin, so the counts add up
            // to three times the match count.
            QCOMPARE(counted, 3 * expected.Engine.Count());
            auto *calibration = form->findChild<QChartView *>(QStringLiteral("CalibrationChart"));
            QLineSeries *modelPoints = Series(calibration, QStringLiteral("Model"));
            QCOMPARE(modelPoints != nullptr, withModel);
            if (withModel) {
                int point = 0;
                for (const TCalibrationBin &bin : expected.ModelCalibration) {
                    // Empty bins draw no point, so the point index advances only for bins that
                    // hold forecasts.
                    if (bin.Count == 0)
                        continue;
                    QVERIFY(point < modelPoints->count());
                    // Points are plotted in percent: forecast on x, observed frequency on y.
                    QCOMPARE(modelPoints->at(point).x(), bin.Forecast * 100.0);
                    QCOMPARE(modelPoints->at(point).y(), bin.Observed * 100.0);
                    ++point;
                }
                QCOMPARE(point, modelPoints->count());
            }

            // Rounds: one point a round for each model.
            auto *rounds = form->findChild<QChartView *>(QStringLiteral("RoundChart"));
            QLineSeries *line = Series(rounds, QStringLiteral("Classic"));
            QVERIFY(line);
            // Eight rounds give seven points, the first at round 2, so round 1 has no point.
            QCOMPARE(line->count(), 7);
            QCOMPARE(line->at(0).x(), 2.0);
            QCOMPARE(line->at(0).y(), expected.Rounds[0].Engine.MeanRps());
            QLineSeries *modelLine = Series(rounds, QStringLiteral("Model"));
            QCOMPARE(modelLine != nullptr, withModel);
            if (withModel) {
                // The model line has one point per scored round, at that round's number.
                QCOMPARE(modelLine->count(), int(expected.Rounds.size()));
                for (int i = 0; i < modelLine->count(); ++i) {
                    QCOMPARE(modelLine->at(i).x(), double(expected.Rounds[std::size_t(i)].Round));
                    QCOMPARE(modelLine->at(i).y(), expected.Rounds[std::size_t(i)].Model.MeanRps());
                }
            }

            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("CopyButton")),
                              Qt::LeftButton);
            const QString copied = QApplication::clipboard()->text();
            // The copy holds the summary and the note, and lists the model's figures only when the
            // model took part.
            QVERIFY(
                copied.contains(form->findChild<QLabel *>(QStringLiteral("SummaryLabel"))->text()));
            QVERIFY(copied.contains(note));
            QCOMPARE(copied.contains(QStringLiteral("Model RPS")), withModel);
            if (withModel) {
                // In the copy the measures row is tab-separated: classic, model, then base rate.
                QVERIFY(copied.contains(QStringLiteral("Ranked probability score\t%1\t%2\t%3")
                                            .arg(Fixed(expected.Engine.MeanRps(), 3),
                                                 Fixed(expected.Model.MeanRps(), 3),
                                                 Fixed(expected.BaseRate.MeanRps(), 3))));
                const TRoundAccuracy &last = expected.Rounds.back();
                // The last round's row reads round, count, then classic, model and base rate
                // scores.
                QVERIFY(copied.contains(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                                            .arg(last.Round)
                                            .arg(last.Engine.Count())
                                            .arg(Fixed(last.Engine.MeanRps(), 3),
                                                 Fixed(last.Model.MeanRps(), 3),
                                                 Fixed(last.BaseRate.MeanRps(), 3))));
            }

            // Each tab and the copy have keys of their own.
            auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("AccuracyTabs"));
            // Keyboard shortcuts only reach an active window, so the test waits up to two seconds
            // for the form to become active.
            form->activateWindow();
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form, 2000);
            QTest::keyClick(form, Qt::Key_L, Qt::AltModifier);
            // Alt+L opens the page holding the calibration table; Alt+B opens the misses table,
            // which is itself the tab's page.
            QCOMPARE(tabs->currentWidget()->findChild<QTableWidget *>(
                         QStringLiteral("CalibrationTable")),
                     bins);
            QTest::keyClick(form, Qt::Key_B, Qt::AltModifier);
            QCOMPARE(tabs->currentWidget(), misses);
            // Cleared first, so only the Alt+C copy can make the clipboard match.
            QApplication::clipboard()->clear();
            QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
            // A button's key clicks it after a short press animation.
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), copied, 2000);
        });
}

void TInsightTest::accuracyScoresTheMarketBesideTheForecasters_data()
{
    // Odds on most entries, or on none.
    QTest::addColumn<bool>("withOdds");
    QTest::newRow("odds on most entries") << true;
    QTest::newRow("no odds") << false;
}

void TInsightTest::accuracyScoresTheMarketBesideTheForecasters()
{
    QFETCH(bool, withOdds);
    TSmallLeague league = LongLeague(8);
    if (withOdds) {
        // Every entry but each fourth one has prices that vary from match to match.
        int i = 0;
        for (TMatchEntry &e : league.Matches) {
            // i is already incremented inside the body, so the first entry gets 1.8, 3.4 and 5.1;
            // every fourth entry is left without odds.
            if (i++ % 4 != 3)
                e.OpeningOdds = { 1.6 + 0.2 * (i % 5), 3.4, 5.5 - 0.4 * (i % 5) };
        }
    }
    OpenLeague(league);
    UseModel(true);
    const std::optional<TModelConstants> constants = ShippedModelConstants();
    QVERIFY(constants);
    // The figures `kelvora-cli accuracy` prints under "market".
    const TLeagueAccuracy expected
        = ComputeLeagueAccuracy(Form->Session().League(), Form->Session().Matches(),
                                Form->History(), Form->ProfileTable(), {}, &*constants);
    // The market is scored only when some entry has odds.
    QCOMPARE(expected.HasMarket(), withOdds);
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [&](TForecastAccuracyForm *form) {
            const auto *measures = form->findChild<QTableWidget *>(QStringLiteral("MeasuresTable"));
            const int market = Column(measures, QStringLiteral("Market"));
            // The market's sentence follows the model's in one paragraph.
            const QString note = form->findChild<QLabel *>(QStringLiteral("ModelLabel"))->text();
            auto *rounds = form->findChild<QChartView *>(QStringLiteral("RoundChart"));
            const auto *bins = form->findChild<QTableWidget *>(QStringLiteral("CalibrationTable"));
            if (!withOdds) {
                // Said in words rather than shown as an empty column.
                QCOMPARE(market, -1);
                QVERIFY2(
                    note.endsWith(QStringLiteral(" No entry has odds: the market is not scored.")),
                    qPrintable(note));
                QVERIFY(!Series(rounds, QStringLiteral("Market")));
                QCOMPARE(Column(bins, QStringLiteral("Market count")), -1);
                return;
            }
            // The Market column sits between Model and Base rate, which moves Base rate to column
            // 4.
            QCOMPARE(market, 3);
            QCOMPARE(Column(measures, QStringLiteral("Base rate")), 4);
            const TForecastScore &m = expected.Market;
            // Entries without odds are not scored for the market, so the market has fewer
            // forecasts than the engine.
            QVERIFY(m.Count() > 10 && m.Count() < expected.Engine.Count());
            const QString cells[]
                = { QString::number(m.Count()), Fixed(m.MeanRps(), 3), Fixed(m.MeanBrier(), 3),
                    Fixed(m.MeanLogLoss(), 3), Fixed(m.HitRate() * 100, 1) };
            for (int r = 0; r < 5; ++r)
                QCOMPARE(CellText(measures, r, market), cells[r]);
            // The note compares the market's score with the engine's and the model's on just the
            // entries that have odds.
            QVERIFY2(note.contains(Fixed(m.MeanRps(), 3))
                         && note.contains(Fixed(expected.EngineWhereMarket.MeanRps(), 3))
                         && note.contains(Fixed(expected.ModelWhereMarket.MeanRps(), 3)),
                     qPrintable(note));
            QLineSeries *line = Series(rounds, QStringLiteral("Market"));
            QVERIFY(line);
            QCOMPARE(line->at(0).y(), expected.Rounds[0].Market.MeanRps());
            const int count = Column(bins, QStringLiteral("Market count"));
            QVERIFY(count > 0);
            int counted = 0;
            for (int r = 0; r < bins->rowCount(); ++r)
                counted += CellText(bins, r, count).toInt();
            // As for the other forecasters, every outcome of each match with odds lands in one
            // bin.
            QCOMPARE(counted, 3 * m.Count());
            QVERIFY(Series(form->findChild<QChartView *>(QStringLiteral("CalibrationChart")),
                           QStringLiteral("Market")));
        });
}

void TInsightTest::accuracyOfALeagueTooShortToScore()
{
    // A single round leaves nothing to score, yet the model still counts as available.
    OpenLeague(LongLeague(1));
    UseModel(true);
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [](TForecastAccuracyForm *form) {
            QVERIFY(form->Accuracy().TooShort());
            QVERIFY(form->Accuracy().HasModel);
            // The model note and the measures table are hidden; the summary says there is nothing
            // to score.
            QVERIFY(!form->findChild<QLabel *>(QStringLiteral("ModelLabel"))->isVisible());
            QVERIFY(form->findChild<QLabel *>(QStringLiteral("SummaryLabel"))
                        ->text()
                        .contains(QStringLiteral("nothing to score")));
            QVERIFY(!form->findChild<QTableWidget *>(QStringLiteral("MeasuresTable"))->isVisible());
        });
}

void TInsightTest::accuracyCanBeCancelled()
{
    // Thirty rounds give the computation many steps to interrupt.
    OpenLeague(LongLeague(30));
    // Built directly rather than through the menu, so the test can call Compute itself and inspect
    // the form afterwards.
    TForecastAccuracyForm form(Form->Session(), Form->History(), Form->ProfileTable(), Form.get());
    // With no delay the progress dialog shows at once instead of waiting.
    form.SetProgressDelay(0);
    bool clicked = false;
    WhenShown<QProgressDialog>(
        this,
        [this] { return Form->findChild<QProgressDialog *>(QStringLiteral("AccuracyProgress")); },
        [&](QProgressDialog *progress) {
            // The progress dialog's only button is the cancel button; the click stops the
            // computation.
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            clicked = true;
        });
    // Compute reports failure when cancelled.
    QVERIFY(!form.Compute());
    QVERIFY(clicked);
    QVERIFY(form.Accuracy().Cancelled);
    QVERIFY(!form.Accuracy().TooShort());
    // A full run of thirty rounds would give 29 round points, so fewer proves the work stopped
    // early.
    QVERIFY(form.Accuracy().Rounds.size() < 29);
    // After a cancel the summary says the computation was stopped.
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("SummaryLabel"))
                ->text()
                .contains(QStringLiteral("stopped")));
}

void TInsightTest::helpKeyAndCopyConfirmation_data()
{
    // The command, the help topic number F1 must open, and the confirmation the Copy button must
    // show.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("copied");
    QTest::newRow("Why This Forecast?")
        << QStringLiteral("WhyForecastMenu") << TopicNumber(THelpTopic::WhyForecast)
        << QStringLiteral("The forecast explanation has been copied to clipboard.");
    QTest::newRow("Forecast Accuracy")
        << QStringLiteral("ForecastAccuracyMenu") << TopicNumber(THelpTopic::ForecastAccuracy)
        << QStringLiteral("The forecast accuracy report has been copied to clipboard.");
}

void TInsightTest::helpKeyAndCopyConfirmation()
{
    QFETCH(QString, action);
    QFETCH(int, topic);
    QFETCH(QString, copied);
    OpenLeague(TSmallLeague());
    ShowForecasts();
    Select({ 0 });
    bool checked = false;
    WhenShown<QDialog>(
        this,
        [] {
            // Picks either insight window, whichever one the command opened.
            QDialog *shown = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QDialog *>(w);
                if (d && d->isVisible()
                    && (qobject_cast<TWhyForecastForm *>(d)
                        || qobject_cast<TForecastAccuracyForm *>(d)))
                    shown = d;
            }
            return shown;
        },
        [&](QDialog *window) {
            // Closing any help window first means HelpWindow below can only be the one F1 opened.
            CloseAllHelp();
            QTest::keyClick(window, Qt::Key_F1);
            QVERIFY(HelpWindow());
            QTRY_VERIFY(HelpWindow()->isVisible());
            QCOMPARE(HelpWindow()->CurrentTopic(), topic);
            // Cleared so the count below covers only the message box raised by this copy.
            TMessageBoxes::ClearShown();
            QApplication::clipboard()->clear();
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CopyButton")),
                              Qt::LeftButton);
            QVERIFY(!QApplication::clipboard()->text().isEmpty());
            // Exactly one information box with the command's own confirmation text.
            QCOMPARE(TMessageBoxes::Shown().size(), 1);
            QCOMPARE(TMessageBoxes::Shown()[0].Text, copied);
            QCOMPARE(TMessageBoxes::Shown()[0].Kind, QMessageBox::Information);
            checked = true;
            // Rejecting closes the dialog, so trigger returns and checked can be tested.
            window->reject();
        });
    Form->Action(action)->trigger();
    QVERIFY(checked);
}

void TInsightTest::roundScale_data()
{
    // For each value to show: the expected axis top, the step and the label decimals.
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    // 0.441 rounds up to 0.5 in steps of 0.1; a value already on a step, such as 0.3, stays at
    // 0.3; an empty range gets a top of 1.0.
    QTest::newRow("the RPS of a season") << 0.441 << 0.5 << 0.1 << 1;
    QTest::newRow("a low RPS") << 0.231 << 0.25 << 0.05 << 2;
    QTest::newRow("on a step") << 0.3 << 0.3 << 0.05 << 2;
    QTest::newRow("above one") << 7.3 << 8.0 << 2.0 << 0;
    QTest::newRow("nothing to show") << 0.0 << 1.0 << 0.2 << 1;
}

void TInsightTest::roundScale()
{
    QFETCH(double, high);
    QFETCH(double, top);
    QFETCH(double, step);
    QFETCH(int, decimals);
    const TAxisScale scale = RoundScale(high);
    QVERIFY2(std::abs(scale.Top - top) < 1e-9, qPrintable(QString::number(scale.Top)));
    QVERIFY2(std::abs(scale.Step - step) < 1e-9, qPrintable(QString::number(scale.Step)));
    QCOMPARE(scale.Decimals, decimals);
    // Ticks run from 0 to the top, one per step plus the zero; 0.5 in steps of 0.1 gives 6. lround
    // absorbs floating error such as 4.999.
    QCOMPARE(scale.TickCount, int(std::lround(top / step)) + 1);
}

void TInsightTest::accuracyAxisTicksAreRound()
{
    OpenLeague(LongLeague(8));
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [](TForecastAccuracyForm *form) {
            const auto *view = form->findChild<QChartView *>(QStringLiteral("RoundChart"));
            QValueAxis *axis = nullptr;
            // Keeps the last vertical axis the chart reports.
            for (QAbstractAxis *a : view->chart()->axes(Qt::Vertical))
                axis = qobject_cast<QValueAxis *>(a);
            QVERIFY(axis);
            QCOMPARE(axis->min(), 0.0);
            // Every tick a whole number of steps of 1, 2 or 5 times a power of ten.
            const double step = axis->max() / (axis->tickCount() - 1);
            // Divides by the step's power of ten, so 0.05 gives 5. The 1e-9 keeps an exact power
            // such as 0.1 from flooring to the power below.
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            QVERIFY2(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6
                         || std::abs(mantissa - 5) < 1e-6,
                     qPrintable(QString::number(step)));
            double highest = 0;
            for (const TRoundAccuracy &r : form->Accuracy().Rounds)
                highest = std::max({ highest, r.Engine.MeanRps(), r.BaseRate.MeanRps() });
            QVERIFY(axis->max() >= highest);
            // The top may not sit a whole step above 1.05 times the highest round score, so the
            // axis is never one step too tall.
            QVERIFY(axis->max() - step < highest * 1.05 + 1e-9);
            // The labels show the ticks exactly: 0.05 as 0.05, 0.1 as 0.1.
            const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
            QCOMPARE(axis->labelFormat(), QStringLiteral("%.%1f").arg(decimals));
        });
}

void TInsightTest::calibrationPointsShowTheirCounts()
{
    OpenLeague(LongLeague(8));
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [](TForecastAccuracyForm *form) {
            // The user opens the Calibration tab with a click.
            form->activateWindow();
            // Waits for activation so the tab click reaches the form.
            QVERIFY(QTest::qWaitForWindowActive(form));
            auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("AccuracyTabs"));
            // Tab index 1 is the Calibration tab; the click goes to the centre of its rectangle,
            // as a user would click.
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(1).center());
            auto *view = form->findChild<QChartView *>(QStringLiteral("CalibrationChart"));
            QTRY_VERIFY(view->isVisible());
            QLineSeries *observed = Series(view, QStringLiteral("Observed"));
            QVERIFY(observed);
            std::vector<int> counts;
            int largest = 0;
            // Only bins with forecasts get a point, but the largest count is taken over all bins.
            for (const TCalibrationBin &bin : form->Accuracy().Calibration) {
                if (bin.Count > 0)
                    counts.push_back(bin.Count);
                largest = std::max(largest, bin.Count);
            }
            QCOMPARE(int(observed->count()), int(counts.size()));
            QVERIFY(counts.size() >= 2);
            bool differ = false;
            for (int i = 0; i < observed->count(); ++i) {
                const qreal size = observed->pointConfiguration(i)
                                       .value(QXYSeries::PointConfiguration::Size)
                                       .toReal();
                // Each point's size comes from its bin count scaled against the largest count,
                // through the same function the form uses.
                QCOMPARE(size, CalibrationPointSize(counts[std::size_t(i)], largest));
                differ = differ || counts[std::size_t(i)] != counts[0];
            }
            // A fuller bin draws a larger point.
            QVERIFY(CalibrationPointSize(4, 320) < CalibrationPointSize(320, 320));
            // At least two points must differ in count, or equal sizes would prove nothing.
            QVERIFY(differ);

            // Resting the pointer on a point names its count.
            int fullest = 0;
            // Keeps the first point with the highest count.
            for (int i = 1; i < observed->count(); ++i) {
                if (counts[std::size_t(i)] > counts[std::size_t(fullest)])
                    fullest = i;
            }
            // Maps the data point into chart coordinates, then into the scene, then into the
            // view's viewport.
            const QPoint at = view->mapFromScene(view->chart()->mapToScene(
                view->chart()->mapToPosition(observed->at(fullest), observed)));
            // Moving first to 30 pixels below the point and then onto it gives the chart a move
            // that enters the point.
            for (const QPoint &p : { at + QPoint(0, 30), at }) {
                QMouseEvent move(QEvent::MouseMove, p, view->viewport()->mapToGlobal(p),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &move);
            }
            // The hover text names the point's count, for example ": 40 forecasts".
            QTRY_VERIFY(form->CalibrationHoverText().contains(
                QStringLiteral(": %1 forecasts").arg(counts[std::size_t(fullest)])));
        });
}

// On 1280 x 800 at scale 1.5 (853 x 533 device-independent pixels) the
// Calibration chart keeps at least 45 % of the page beside its table and draws
// every label, axis title and legend entry whole, its plot at least 80 pixels
// high (50 when its frame took the room).
void TInsightTest::calibrationChartReadsOnASmallScreen()
{
    OpenLeague(LongLeague(8));
    RunCommand<TForecastAccuracyForm>(
        "AnalysisMenu", "ForecastAccuracyMenu", [](TForecastAccuracyForm *form) {
            // The report shrunk to the small screen's width and a bit less than its height.
            form->resize(853, 500);
            auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("AccuracyTabs"));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(1).center());
            auto *view = form->findChild<QChartView *>(QStringLiteral("CalibrationChart"));
            QTRY_VERIFY(view->isVisible());
            auto *split = form->findChild<QSplitter *>(QStringLiteral("CalibrationSplitter"));
            QVERIFY(split);
            // Waits until the chart has at least 45 % of the splitter's width minus its handle;
            // the extra pixel allows for rounding.
            QTRY_VERIFY(view->width() >= 0.45 * (split->width() - split->handleWidth()) - 1);
            // Lets the chart finish laying out its labels before they are read.
            QApplication::processEvents();

            QStringList texts;
            // Gathers every visible, non-empty text item in the chart's scene: axis labels, titles
            // and legend entries.
            for (QGraphicsItem *item : view->scene()->items()) {
                if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
                    text && text->isVisible() && !text->toPlainText().isEmpty())
                    texts << text->toPlainText();
            }
            for (const QString &expected :
                 { QStringLiteral("Forecast %"), QStringLiteral("Observed %"), QStringLiteral("0"),
                   QStringLiteral("50"), QStringLiteral("100") })
                QVERIFY2(texts.contains(expected), qPrintable(texts.join(u'|')));
            // No text may end in three dots or an ellipsis, which would mean it was cut short.
            for (const QString &text : texts)
                QVERIFY2(!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026)),
                         qPrintable(text));
            QVERIFY2(view->chart()->plotArea().height() >= 80,
                     qPrintable(QString::number(view->chart()->plotArea().height())));
        });
}

// Creates the application and runs every test slot. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TInsightTest)
#include "insight_test.moc"
