/*
 * Explains how the classic engine reaches its forecast for one match entry and, when a model fit
 * is present, what the score model gives for it. ShowEntry copies the entry, traces the forecast
 * against the reference history and profile table, and then fills the story, the percentage line,
 * the nearest-matches table and chart, the form and vote-step tables, the model tab and the market
 * line. Every fill step and Story read CurrentTrace, so the trace must be made first. FillModel
 * sets CurrentFit and CurrentModel, which ModelStory, ScoresText and ReportText then rely on.
 * ReportText gathers the same texts and tables as plain text for Copy as Text.
 */
#include "app/insight/why_forecast_form.h"

#include "app/insight/chart_room.h"
#include "app/insight/insight_tables.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app/odds/market_text.h"
#include "core/analysis/comparison.h"
#include "core/session/league_session.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace kelvora {

namespace {

// In the locale in use (a decimal comma in German).
QString Number(double x, int decimals)
{
    // Fixed notation always gives exactly `decimals` digits after the point: Number(3, 2) is 3.00.
    return QLocale().toString(x, 'f', decimals);
}

QString ScoreText(int home, int away)
{
    return QStringLiteral("%1:%2").arg(home).arg(away);
}

// Goals 0..ScoreGridGoals of each side in the score grid; the rest is rare enough
// to leave to the copied text's total.
constexpr int ScoreGridGoals = 5;

// A strength (log of a goal factor) as the goal factor itself.
QString Factor(double strength)
{
    // A strength of 0 gives 1.00, an average team; a strength of 0.182 gives exp(0.182) = 1.1996,
    // shown as 1.20.
    return Number(std::exp(strength), 2);
}

// Every row in view without a scroll bar.
void FitHeightToRows(QTableWidget *table)
{
    // Header height, the frame at top and bottom, then each row: a 24-pixel header, 1-pixel frame
    // and two 22-pixel rows give 24 + 2 + 44 = 70.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedHeight(height);
}

} // namespace

TWhyForecastForm::TWhyForecastForm(const TLeagueSession &session, const THistoryAccess &history,
                                   const TProfileTable &profiles, QWidget *parent)
    : QDialog(parent)
    , Session(session)
    , History(history)
    , Profiles(profiles)
{
    setObjectName(QStringLiteral("WhyForecastForm"));
    setWindowTitle(tr("Why This Forecast?"));
    resize(900, 660);

    StoryLabel = new QLabel(this);
    StoryLabel->setObjectName(QStringLiteral("StoryLabel"));
    StoryLabel->setWordWrap(true);
    StoryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PercentLabel = new QLabel(this);
    PercentLabel->setObjectName(QStringLiteral("PercentLabel"));
    QFont big = PercentLabel->font();
    big.setBold(true);
    PercentLabel->setFont(big);
    ModelPercentLabel = new QLabel(this);
    ModelPercentLabel->setObjectName(QStringLiteral("ModelPercentLabel"));
    ModelPercentLabel->setWordWrap(true);

    NearestTable = MakeTable(
        QStringLiteral("NearestTable"),
        { tr("#"), tr("Rating difference"), tr("Distance"), tr("Score"), tr("Result") }, this);
    OutcomeChart = new QChartView(this);
    OutcomeChart->setObjectName(QStringLiteral("OutcomeChart"));
    OutcomeChart->setRenderHint(QPainter::Antialiasing);
    OutcomeChart->setMinimumWidth(280);
    FormTable
        = MakeTable(QStringLiteral("FormTable"), { tr("Form"), tr("Home"), tr("Away") }, this);
    StepsTable
        = MakeTable(QStringLiteral("StepsTable"),
                    { tr("Step"), tr("Home votes"), tr("Draw votes"), tr("Away votes") }, this);

    auto *tabs = new QTabWidget(this);
    // Kept so FillModel can show or hide the Model tab.
    Tabs = tabs;
    tabs->setObjectName(QStringLiteral("WhyTabs"));
    auto *nearestPage = new QWidget(tabs);
    auto *nearestLayout = new QHBoxLayout(nearestPage);
    nearestLayout->addWidget(NearestTable, 1);
    nearestLayout->addWidget(OutcomeChart, 1);
    tabs->addTab(nearestPage, tr("&Nearest matches"));
    auto *formPage = new QWidget(tabs);
    auto *formLayout = new QVBoxLayout(formPage);
    formLayout->addWidget(FormTable, 10);
    formLayout->addWidget(StepsTable, 7);
    tabs->addTab(formPage, tr("&Form and votes"));

    // Kept as a member because FillModel looks up its tab index to show or hide it.
    ModelPage = new QWidget(tabs);
    ModelPage->setObjectName(QStringLiteral("ModelPage"));
    ModelStoryLabel = new QLabel(ModelPage);
    ModelStoryLabel->setObjectName(QStringLiteral("ModelStoryLabel"));
    ModelStoryLabel->setWordWrap(true);
    ModelStoryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StrengthsTable = MakeTable(
        QStringLiteral("StrengthsTable"),
        { tr("Team"), tr("Attack"), tr("Prior attack"), tr("Defence"), tr("Prior defence") },
        ModelPage);
    // The strengths table only displays figures: no selection or focus, team names sized to their
    // text and the other columns sharing the rest of the width.
    StrengthsTable->setSelectionMode(QAbstractItemView::NoSelection);
    StrengthsTable->setFocusPolicy(Qt::NoFocus);
    StrengthsTable->horizontalHeader()->setStretchLastSection(false);
    StrengthsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StrengthsTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // No vertical scroll bar is needed because FitHeightToRows gives the table room for both of
    // its rows.
    StrengthsTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrengthsCaption = new QLabel(ModelPage);
    StrengthsCaption->setObjectName(QStringLiteral("StrengthsCaption"));
    StrengthsCaption->setWordWrap(true);
    StrengthsCaption->setText(
        tr("Strengths are goal factors; 1.00 is an average team. An attack of 1.20 scores 20 % "
           "more goals than an average team would against the same opponent; a defence of 1.20 "
           "divides the opponent's goals by 1.20. The prior is where the fit started from "
           "before the league's own matches: the average team of the team's place in League "
           "Setup, or an average team when the league has no places."));
    ScoresCaption = new QLabel(ModelPage);
    ScoresCaption->setObjectName(QStringLiteral("ScoresCaption"));
    ScoresCaption->setWordWrap(true);
    QStringList goals;
    for (int g = 0; g <= ScoreGridGoals; ++g)
        goals << QString::number(g);
    // The headers are the goal counts 0 to ScoreGridGoals; rows stand for home goals and columns
    // for away goals, a fixed 6 by 6 grid.
    ScoresTable = MakeTable(QStringLiteral("ScoresTable"), goals, ModelPage);
    ScoresTable->setRowCount(ScoreGridGoals + 1);
    ScoresTable->setVerticalHeaderLabels(goals);
    // MakeTable hides the vertical header; it is shown again here because it labels the home
    // goals.
    ScoresTable->verticalHeader()->setVisible(true);
    ScoresTable->horizontalHeader()->setStretchLastSection(false);
    ScoresTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ScoresTable->setSelectionMode(QAbstractItemView::NoSelection);
    ScoresTable->setFocusPolicy(Qt::NoFocus);
    ScoresTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScoresTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *modelLeft = new QVBoxLayout;
    modelLeft->addWidget(ModelStoryLabel);
    modelLeft->addWidget(StrengthsTable);
    modelLeft->addWidget(StrengthsCaption);
    modelLeft->addStretch();
    auto *modelRight = new QVBoxLayout;
    modelRight->addWidget(ScoresCaption);
    modelRight->addWidget(ScoresTable);
    modelRight->addStretch();
    auto *modelLayout = new QHBoxLayout(ModelPage);
    // Stretch factors 3 and 2 give the strengths side three fifths of the page's width.
    modelLayout->addLayout(modelLeft, 3);
    modelLayout->addLayout(modelRight, 2);
    tabs->addTab(ModelPage, tr("&Model"));

    CopyButton = new QPushButton(tr("&Copy as Text"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    connect(HelpButton, &QPushButton::clicked, this, &TWhyForecastForm::HelpClick);
    CloseButton = new QPushButton(tr("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // As the default button, Close is pressed by Enter.
    CloseButton->setDefault(true);
    connect(CopyButton, &QPushButton::clicked, this, &TWhyForecastForm::CopyClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(HelpButton);
    buttons->addStretch();
    buttons->addWidget(CopyButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StoryLabel);
    layout->addWidget(PercentLabel);
    layout->addWidget(ModelPercentLabel);
    // Placed between the percentages and the tabs; ShowEntry hides it when it has no text.
    MarketLabel = new QLabel(this);
    MarketLabel->setObjectName(QStringLiteral("MarketLabel"));
    MarketLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(MarketLabel);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
}

QString TWhyForecastForm::TeamName(int team) const
{
    const TLeague &league = Session.League();
    // Team numbers run from 1 to TeamCount; any other number gives a placeholder name instead of
    // indexing Teams.
    if (team >= 1 && team <= league.TeamCount)
        return league.Teams[team].Name;
    return tr("team %1").arg(team);
}

QString TWhyForecastForm::FormWords(const TTeamStats &s) const
{
    // Checked first, so a team without matches is not described by its runs.
    if (MatchesPlayed(s) == 0)
        return tr("no match played yet");
    // A win run is reported before a loss run; when neither is running, the draw run is given
    // whatever its length.
    if (s.WinSequence > 0)
        return s.WinSequence == 1 ? tr("1 win in a row")
                                  : tr("%1 wins in a row").arg(s.WinSequence);
    if (s.LossSequence > 0)
        return s.LossSequence == 1 ? tr("1 loss in a row")
                                   : tr("%1 losses in a row").arg(s.LossSequence);
    return s.DrawSequence == 1 ? tr("1 draw in a row")
                               : tr("%1 draws in a row").arg(s.DrawSequence);
}

void TWhyForecastForm::ShowEntry(const TMatchEntry *entry)
{
    // The entry is copied, so the pointer must be valid and not null only during this call.
    Entry = *entry;
    // Traced once per entry; every fill step and Story read this trace.
    CurrentTrace = TraceForecast(History, Profiles, Session.League(), Session.Matches(), Entry);
    setWindowTitle(
        tr("Why This Forecast? %1 - %2, round %3")
            .arg(TeamName(Entry.HomeTeam), TeamName(Entry.AwayTeam), QString::number(Entry.Round)));
    StoryLabel->setText(Story());
    // When no reference data voted, the trace's percentages are not shown.
    if (CurrentTrace.Result.NoReferenceData)
        PercentLabel->setText(tr("No forecast: no reference data voted."));
    else
        PercentLabel->setText(tr("Home win %1 %   Draw %2 %   Away win %3 %")
                                  .arg(CurrentTrace.HomeWinPct)
                                  .arg(CurrentTrace.DrawPct)
                                  .arg(CurrentTrace.AwayWinPct));
    FillNearest();
    FillForm();
    FillSteps();
    FillChart();
    FillModel();
    // MarketText also needs to know whether the league allows draws; an empty text hides the
    // label, and ReportText then leaves it out.
    MarketLabel->setText(MarketText(Entry, Session.League().NoDraws));
    MarketLabel->setVisible(!MarketLabel->text().isEmpty());
}

QString TWhyForecastForm::Story() const
{
    const TForecastTrace &t = CurrentTrace;
    const QString home = TeamName(Entry.HomeTeam);
    const QString away = TeamName(Entry.AwayTeam);
    QStringList parts;
    // With no nearest records the story stops after one sentence, before front() and back() below
    // are read.
    const int n = int(t.Nearest.size());
    if (n == 0) {
        parts << tr("There are no reference matches to vote, so the engine cannot forecast "
                    "%1 against %2.")
                     .arg(home, away);
        return parts.join(QLatin1Char(' '));
    }
    parts << tr("The rating difference of %1 against %2 is %3.")
                 .arg(home, away, Number(t.RatingDiff, 2));
    // The range takes the first and the last record's distance, so it reads as closest to farthest
    // only while Nearest is ordered by distance.
    parts << tr("Of the %1 past matches with the closest rating difference (%2 to %3 points "
                "away), %4 were home wins, %5 draws and %6 away wins.")
                 .arg(n)
                 .arg(Number(t.Nearest.front().Distance, 2), Number(t.Nearest.back().Distance, 2))
                 .arg(t.Result.Tally.HomeVotes)
                 .arg(t.Result.Tally.DrawVotes)
                 .arg(t.Result.Tally.AwayVotes);
    const QString homeForm = tr("%1's form (%2)").arg(home, FormWords(t.Home));
    const QString awayForm = tr("%1's form (%2)").arg(away, FormWords(t.Away));
    // A profile row of 0 means no form profile matched; then the run steps tell how the votes
    // moved.
    if (t.Result.ProfileRow != 0) {
        parts << tr("%1 and %2 fit form profile %3, which adds %4 % of the votes to the home "
                    "wins, %5 % to the draws and %6 % to the away wins.")
                     .arg(homeForm, awayForm, QString::number(t.Result.ProfileRow),
                          QString::number(t.Shares.HomeShare), QString::number(t.Shares.DrawShare),
                          QString::number(t.Shares.AwayShare));
    } else {
        // Keeps the After of the last run step; with no run step after stays equal to before. A
        // tally of 6/2/2 whose last run step ends at 7/2/1 is told as 7 home wins, 2 draws and 1
        // away win.
        TVotes before = t.Result.Tally;
        TVotes after = before;
        for (const TForecastStep &step : t.Steps) {
            // Relies on the four run kinds lying next to each other in the enum, HomeWinRuns first
            // and AwayLossRuns last.
            if (step.Kind >= TForecastStepKind::HomeWinRuns
                && step.Kind <= TForecastStepKind::AwayLossRuns)
                after = step.After;
        }
        if (after == before)
            parts << tr("%1 and %2 fit no form profile, and their runs moved no vote.")
                         .arg(homeForm, awayForm);
        else
            parts << tr("%1 and %2 fit no form profile; their runs moved the votes to %3 home "
                        "wins, %4 draws and %5 away wins.")
                         .arg(homeForm, awayForm, QString::number(after.HomeVotes),
                              QString::number(after.DrawVotes), QString::number(after.AwayVotes));
    }
    // A DrawSplit step's Before holds the draw votes that were shared out.
    for (const TForecastStep &step : t.Steps) {
        if (step.Kind == TForecastStepKind::DrawSplit)
            parts << tr("The league has no draws, so the %1 draw votes were shared between the "
                        "teams.")
                         .arg(step.Before.DrawVotes);
    }
    if (t.Result.NoReferenceData)
        parts << tr("No vote was left, so the engine gives no forecast.");
    else
        parts << tr("That makes %1 % home win, %2 % draw and %3 % away win.")
                     .arg(t.HomeWinPct)
                     .arg(t.DrawPct)
                     .arg(t.AwayWinPct);
    // A stored forecast is called out of date when any of its three percentages differs from the
    // fresh trace; when all three match, nothing is added.
    if (Entry.HasPercentages()
        && (Entry.HomeWinPct != t.HomeWinPct || Entry.DrawPct != t.DrawPct
            || Entry.AwayWinPct != t.AwayWinPct))
        parts << tr("The entry still shows an older forecast (%1 %, %2 %, %3 %); forecast it again "
                    "to bring it up to date.")
                     .arg(Entry.HomeWinPct)
                     .arg(Entry.DrawPct)
                     .arg(Entry.AwayWinPct);
    else if (!Entry.HasPercentages())
        parts << tr("The entry has no forecast yet; this is the forecast the engine would give.");
    return parts.join(QLatin1Char(' '));
}

void TWhyForecastForm::FillNearest()
{
    // One row per nearest record, numbered from 1.
    const std::vector<TNearestRecord> &nearest = CurrentTrace.Nearest;
    NearestTable->setRowCount(int(nearest.size()));
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        const TNearestRecord &r = nearest[i];
        // More home goals is a home win, equal goals a draw, anything else an away win.
        const QString result = r.HomeGoals > r.AwayGoals ? tr("home win")
            : r.HomeGoals == r.AwayGoals                 ? tr("draw")
                                                         : tr("away win");
        SetRow(NearestTable, int(i),
               { QString::number(i + 1), Number(r.RatingDiff, 2), Number(r.Distance, 2),
                 ScoreText(r.HomeGoals, r.AwayGoals), result });
    }
    NearestTable->resizeColumnsToContents();
}

void TWhyForecastForm::FillForm()
{
    const TTeamStats &h = CurrentTrace.Home;
    const TTeamStats &a = CurrentTrace.Away;
    // NoOccurrence marks a team that has not won yet; it is shown as "never" rather than as a
    // number.
    auto since = [this](quint16 v) { return v == NoOccurrence ? tr("never") : QString::number(v); };
    // Each row is a label, the home team's value and the away team's value; the last two rows
    // describe the match as a whole, so their away cell stays empty.
    const std::vector<QStringList> rows = {
        { tr("Team"), TeamName(Entry.HomeTeam), TeamName(Entry.AwayTeam) },
        { tr("Matches played"), QString::number(MatchesPlayed(h)),
          QString::number(MatchesPlayed(a)) },
        { tr("Win rate %"), Number(WinRate(h), 1), Number(WinRate(a), 1) },
        { tr("Wins in a row"), QString::number(h.WinSequence), QString::number(a.WinSequence) },
        { tr("Draws in a row"), QString::number(h.DrawSequence), QString::number(a.DrawSequence) },
        { tr("Losses in a row"), QString::number(h.LossSequence), QString::number(a.LossSequence) },
        { tr("Matches since a win"), since(h.SinceWin), since(a.SinceWin) },
        { tr("Results"), ResultLetters(h.Results.right(10)), ResultLetters(a.Results.right(10)) },
        { tr("Form profile"),
          CurrentTrace.Result.ProfileRow ? QString::number(CurrentTrace.Result.ProfileRow)
                                         : tr("none"),
          QString() },
        { tr("Profile shares %"),
          CurrentTrace.Result.ProfileRow ? QStringLiteral("%1 / %2 / %3")
                                               .arg(CurrentTrace.Shares.HomeShare)
                                               .arg(CurrentTrace.Shares.DrawShare)
                                               .arg(CurrentTrace.Shares.AwayShare)
                                         : QStringLiteral("-"),
          QString() },
    };
    // SetRow writes only into existing rows, so the row count is set first.
    FormTable->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        SetRow(FormTable, int(r), rows[r]);
    FormTable->resizeColumnsToContents();
}

void TWhyForecastForm::FillSteps()
{
    // The profile step is named with its profile row; any value outside the switch gets an empty
    // name.
    auto stepName = [this](TForecastStepKind kind) {
        switch (kind) {
        case TForecastStepKind::Profile:
            return tr("Form profile %1").arg(CurrentTrace.Result.ProfileRow);
        case TForecastStepKind::HomeWinRuns:
            return tr("Win runs, home votes");
        case TForecastStepKind::AwayWinRuns:
            return tr("Win runs, away votes");
        case TForecastStepKind::HomeLossRuns:
            return tr("Loss runs, home votes");
        case TForecastStepKind::AwayLossRuns:
            return tr("Loss runs, away votes");
        case TForecastStepKind::GoalRatios:
            return tr("Goal ratios");
        case TForecastStepKind::DrawSplit:
            return tr("No draws: draw votes shared");
        }
        return QString();
    };
    auto cells = [](const QString &name, const TVotes &v) {
        return QStringList { name, QString::number(v.HomeVotes), QString::number(v.DrawVotes),
                             QString::number(v.AwayVotes) };
    };
    // One row per step plus two: the raw tally first and the final percentages last, so 3 steps
    // give 5 rows.
    StepsTable->setRowCount(int(CurrentTrace.Steps.size()) + 2);
    SetRow(StepsTable, 0, cells(tr("Votes of the nearest matches"), CurrentTrace.Result.Tally));
    int row = 1;
    for (const TForecastStep &step : CurrentTrace.Steps)
        SetRow(StepsTable, row++, cells(stepName(step.Kind), step.After));
    SetRow(StepsTable, row,
           { tr("Percentages"), QString::number(CurrentTrace.HomeWinPct),
             QString::number(CurrentTrace.DrawPct), QString::number(CurrentTrace.AwayWinPct) });
    StepsTable->resizeColumnsToContents();
}

void TWhyForecastForm::FillChart()
{
    // A single bar set of three bars: the home, draw and away tallies of the nearest matches
    // before any step.
    auto *set = new QBarSet(tr("Nearest matches"));
    set->append({ double(CurrentTrace.Result.Tally.HomeVotes),
                  double(CurrentTrace.Result.Tally.DrawVotes),
                  double(CurrentTrace.Result.Tally.AwayVotes) });
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    auto *chart = new QChart;
    LocalizeChartNumbers(chart);
    chart->addSeries(series);
    chart->setTitle(tr("How the nearest matches ended"));
    chart->legend()->hide();
    auto *categories = new QBarCategoryAxis(chart);
    categories->append({ tr("Home"), tr("Draw"), tr("Away") });
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto *counts = new QValueAxis(chart);
    counts->setLabelFormat(QStringLiteral("%.0f"));
    counts->setTickCount(6);
    // The axis top is the number of nearest matches, at least 1, so an empty trace still gets a
    // non-empty range.
    counts->setRange(0, std::max<int>(1, int(CurrentTrace.Nearest.size())));
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    // setChart gives the previous chart back to the caller, so it is deleted here once the view no
    // longer shows it.
    QChart *old = OutcomeChart->chart();
    OutcomeChart->setChart(chart);
    delete old;
}

void TWhyForecastForm::FillModel()
{
    const TModelFit *fit = Session.ModelFit();
    // Both are cleared first, so a previous entry's model never shows for this one.
    CurrentFit.reset();
    CurrentModel.reset();
    // Both teams must lie in the fit's range 1 to TeamCount, because Teams and Prior are indexed
    // by team number below.
    if (fit && Entry.HomeTeam >= 1 && Entry.HomeTeam <= fit->TeamCount && Entry.AwayTeam >= 1
        && Entry.AwayTeam <= fit->TeamCount) {
        CurrentFit = *fit;
        CurrentModel = ForecastWithModel(*fit, Entry.HomeTeam, Entry.AwayTeam);
    }
    // The Model tab is shown only when there is a model forecast to fill it.
    Tabs->setTabVisible(Tabs->indexOf(ModelPage), CurrentModel.has_value());
    if (!CurrentModel) {
        ModelPercentLabel->setText(
            fit ? tr("The score model cannot forecast this entry: one of its teams is not in the "
                     "league.")
                : tr("The score model is unavailable (its constants file kelvora-model.json was "
                     "not found or could not be read), so only the classic engine is shown."));
        return;
    }
    const TModelForecast &m = *CurrentModel;
    // Whole percentages from the model's probabilities, used in home, draw, away order.
    const std::array<quint16, 3> pct = ModelPercentages(m.Probabilities);
    ModelPercentLabel->setText(
        tr("Score model: Home win %1 %   Draw %2 %   Away win %3 %   (expected goals %4 : %5)")
            .arg(pct[0])
            .arg(pct[1])
            .arg(pct[2])
            .arg(Number(m.HomeGoals, 2), Number(m.AwayGoals, 2)));
    ModelStoryLabel->setText(ModelStory());

    const std::array<int, 2> teams { Entry.HomeTeam, Entry.AwayTeam };
    StrengthsTable->setRowCount(2);
    for (int r = 0; r < 2; ++r) {
        // Indexing by team number is within range because of the check before CurrentFit was set.
        const TTeamStrength &fitted = CurrentFit->Teams[std::size_t(teams[std::size_t(r)])];
        const TTeamStrength &prior = CurrentFit->Prior[std::size_t(teams[std::size_t(r)])];
        SetRow(StrengthsTable, r,
               { TeamName(teams[std::size_t(r)]), Factor(fitted.Attack), Factor(prior.Attack),
                 Factor(fitted.Defence), Factor(prior.Defence) });
    }
    FitHeightToRows(StrengthsTable);

    // The likeliest score of the whole grid; highlighted when it lies in view.
    int bestHome = 0;
    int bestAway = 0;
    for (int h = 0; h <= ModelMaxGoals; ++h) {
        for (int a = 0; a <= ModelMaxGoals; ++a) {
            if (m.Scores[std::size_t(h)][std::size_t(a)]
                > m.Scores[std::size_t(bestHome)][std::size_t(bestAway)]) {
                bestHome = h;
                bestAway = a;
            }
        }
    }
    // Only goals 0 to ScoreGridGoals are shown, as percentages with one decimal: a probability of
    // 0.1234 shows as 12.3.
    for (int h = 0; h <= ScoreGridGoals; ++h) {
        QStringList cells;
        for (int a = 0; a <= ScoreGridGoals; ++a)
            cells << Number(m.Scores[std::size_t(h)][std::size_t(a)] * 100.0, 1);
        for (int a = 0; a <= ScoreGridGoals; ++a) {
            auto *item = new QTableWidgetItem(cells[a]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (h == bestHome && a == bestAway) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                // lighter(170) makes the highlight colour 70 % brighter, so the cell stands out
                // without hiding its text.
                item->setBackground(palette().color(QPalette::Highlight).lighter(170));
                item->setToolTip(tr("The most likely score"));
            }
            ScoresTable->setItem(h, a, item);
        }
    }
    FitHeightToRows(ScoresTable);
    QString caption
        = tr("Score probabilities in %: goals of %1 down, goals of %2 across. The most likely "
             "score, %3 (%4 %), is highlighted.")
              .arg(TeamName(Entry.HomeTeam), TeamName(Entry.AwayTeam),
                   ScoreText(bestHome, bestAway),
                   Number(m.Scores[std::size_t(bestHome)][std::size_t(bestAway)] * 100.0, 1));
    // Added only for leagues without draws, after the grid has been filled.
    if (CurrentFit->NoDraws)
        caption += QLatin1Char(' ')
            + tr("The league has no draws: the drawn scores' share goes half to each side.");
    ScoresCaption->setText(caption);
}

QString TWhyForecastForm::ModelStory() const
{
    const TModelFit &fit = *CurrentFit;
    const TModelForecast &m = *CurrentModel;
    QStringList parts;
    parts << tr("The score model expects %1 to score %2 goals and %3 to score %4.")
                 .arg(TeamName(Entry.HomeTeam), Number(m.HomeGoals, 2), TeamName(Entry.AwayTeam),
                      Number(m.AwayGoals, 2));
    // The fit's match count chooses the wording: none, one match with its round, or several up to
    // the latest round.
    if (fit.MatchesUsed == 0)
        parts << tr("No match has been played yet, so the strengths are the prior's.");
    else if (fit.MatchesUsed == 1)
        parts << tr("It was fitted on the league's 1 played match, of round %1.")
                     .arg(fit.LatestRound);
    else
        parts << tr("It was fitted on the league's %1 played matches up to round %2, later rounds "
                    "weighing more.")
                     .arg(fit.MatchesUsed)
                     .arg(fit.LatestRound);
    parts << (fit.UsedPlaces
                  ? tr("The prior comes from the teams' places in League Setup.")
                  : tr("The league has no places in League Setup, so every team's prior is an "
                       "average team."));
    // A home advantage strength of 0.2 is shown as exp(0.2) = 1.2214, that is 1.22.
    parts << tr("Playing at home multiplies a side's goals by %1.").arg(Factor(fit.HomeAdvantage));
    return parts.join(QLatin1Char(' '));
}

QString TWhyForecastForm::ScoresText() const
{
    // Reads the caption and the grid's cells back from the widgets, so FillModel must have filled
    // them; the header row labels away goals, and each line starts with its home goals.
    QStringList lines { ScoresCaption->text() };
    QStringList header { tr("Goals") };
    for (int a = 0; a <= ScoreGridGoals; ++a)
        header << QString::number(a);
    lines << header.join(QLatin1Char('\t'));
    for (int h = 0; h <= ScoreGridGoals; ++h) {
        QStringList cells { QString::number(h) };
        for (int a = 0; a <= ScoreGridGoals; ++a)
            cells << (ScoresTable->item(h, a) ? ScoresTable->item(h, a)->text() : QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString TWhyForecastForm::ReportText() const
{
    QStringList parts { windowTitle(),
                        Story(),
                        PercentLabel->text(),
                        TableText(FormTable),
                        TableText(StepsTable),
                        TableText(NearestTable),
                        ModelPercentLabel->text() };
    // The market line is added only when it is shown.
    if (!MarketLabel->text().isEmpty())
        parts << MarketLabel->text();
    // The model widgets keep their earlier text when there is no model forecast, so they are added
    // only when CurrentModel is set.
    if (CurrentModel)
        parts << ModelStoryLabel->text() << TableText(StrengthsTable) << StrengthsCaption->text()
              << ScoresText();
    // Sections are separated by blank lines, and the report ends with a newline.
    return parts.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

void TWhyForecastForm::CopyClick()
{
    QApplication::clipboard()->setText(ReportText());
    ShowMessageBox(this, tr("The forecast explanation has been copied to clipboard."),
                   QMessageBox::Information, QMessageBox::Ok);
}

void TWhyForecastForm::HelpClick()
{
    ShowHelpTopic(THelpTopic::WhyForecast, frameGeometry());
}

void TWhyForecastForm::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the same help as the Help button; every other key goes to QDialog, which handles
    // Escape and Enter.
    if (event->key() == Qt::Key_F1) {
        HelpClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kelvora
