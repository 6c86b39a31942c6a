#include "app/insight/why_forecast_form.h"

#include "app/insight/insight_tables.h"
#include "app/main/help.h"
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
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace kelvora {

namespace {

QString Number(double x, int decimals)
{
    return QString::number(x, 'f', decimals);
}

QString ScoreText(int home, int away)
{
    return QStringLiteral("%1:%2").arg(home).arg(away);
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
    resize(820, 640);

    StoryLabel = new QLabel(this);
    StoryLabel->setObjectName(QStringLiteral("StoryLabel"));
    StoryLabel->setWordWrap(true);
    StoryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PercentLabel = new QLabel(this);
    PercentLabel->setObjectName(QStringLiteral("PercentLabel"));
    QFont big = PercentLabel->font();
    big.setBold(true);
    PercentLabel->setFont(big);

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

    CopyButton = new QPushButton(tr("&Copy as Text"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    connect(HelpButton, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(WhyForecastFormHelpTopic, frameGeometry()); });
    CloseButton = new QPushButton(tr("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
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
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
}

QString TWhyForecastForm::TeamName(int team) const
{
    const TLeague &league = Session.League();
    if (team >= 1 && team <= league.TeamCount)
        return league.Teams[team].Name;
    return tr("team %1").arg(team);
}

QString TWhyForecastForm::FormWords(const TTeamStats &s) const
{
    if (MatchesPlayed(s) == 0)
        return tr("no match played yet");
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
    Entry = *entry;
    CurrentTrace = TraceForecast(History, Profiles, Session.League(), Session.Matches(), Entry);
    setWindowTitle(
        tr("Why This Forecast? %1 - %2, round %3")
            .arg(TeamName(Entry.HomeTeam), TeamName(Entry.AwayTeam), QString::number(Entry.Round)));
    StoryLabel->setText(Story());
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
}

QString TWhyForecastForm::Story() const
{
    const TForecastTrace &t = CurrentTrace;
    const QString home = TeamName(Entry.HomeTeam);
    const QString away = TeamName(Entry.AwayTeam);
    QStringList parts;
    const int n = int(t.Nearest.size());
    if (n == 0) {
        parts << tr("There are no reference matches to vote, so the engine cannot forecast "
                    "%1 against %2.")
                     .arg(home, away);
        return parts.join(QLatin1Char(' '));
    }
    parts << tr("The rating difference of %1 against %2 is %3.")
                 .arg(home, away, Number(t.RatingDiff, 2));
    parts << tr("Of the %1 past matches with the closest rating difference (%2 to %3 points "
                "away), %4 were home wins, %5 draws and %6 away wins.")
                 .arg(n)
                 .arg(Number(t.Nearest.front().Distance, 2), Number(t.Nearest.back().Distance, 2))
                 .arg(t.Result.Tally.HomeVotes)
                 .arg(t.Result.Tally.DrawVotes)
                 .arg(t.Result.Tally.AwayVotes);
    const QString homeForm = tr("%1's form (%2)").arg(home, FormWords(t.Home));
    const QString awayForm = tr("%1's form (%2)").arg(away, FormWords(t.Away));
    if (t.Result.ProfileRow != 0) {
        parts << tr("%1 and %2 fit form profile %3, which adds %4 % of the votes to the home "
                    "wins, %5 % to the draws and %6 % to the away wins.")
                     .arg(homeForm, awayForm, QString::number(t.Result.ProfileRow),
                          QString::number(t.Shares.HomeShare), QString::number(t.Shares.DrawShare),
                          QString::number(t.Shares.AwayShare));
    } else {
        TVotes before = t.Result.Tally;
        TVotes after = before;
        for (const TForecastStep &step : t.Steps) {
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
    const std::vector<TNearestRecord> &nearest = CurrentTrace.Nearest;
    NearestTable->setRowCount(int(nearest.size()));
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        const TNearestRecord &r = nearest[i];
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
    auto since = [this](quint16 v) { return v == NoOccurrence ? tr("never") : QString::number(v); };
    const std::vector<QStringList> rows = {
        { tr("Team"), TeamName(Entry.HomeTeam), TeamName(Entry.AwayTeam) },
        { tr("Matches played"), QString::number(MatchesPlayed(h)),
          QString::number(MatchesPlayed(a)) },
        { tr("Win rate %"), Number(WinRate(h), 1), Number(WinRate(a), 1) },
        { tr("Wins in a row"), QString::number(h.WinSequence), QString::number(a.WinSequence) },
        { tr("Draws in a row"), QString::number(h.DrawSequence), QString::number(a.DrawSequence) },
        { tr("Losses in a row"), QString::number(h.LossSequence), QString::number(a.LossSequence) },
        { tr("Matches since a win"), since(h.SinceWin), since(a.SinceWin) },
        { tr("Results"), QString::fromLatin1(h.Results.right(10)),
          QString::fromLatin1(a.Results.right(10)) },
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
    FormTable->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        SetRow(FormTable, int(r), rows[r]);
    FormTable->resizeColumnsToContents();
}

void TWhyForecastForm::FillSteps()
{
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
    auto *set = new QBarSet(tr("Nearest matches"));
    set->append({ double(CurrentTrace.Result.Tally.HomeVotes),
                  double(CurrentTrace.Result.Tally.DrawVotes),
                  double(CurrentTrace.Result.Tally.AwayVotes) });
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(tr("How the nearest matches ended"));
    chart->legend()->hide();
    auto *categories = new QBarCategoryAxis(chart);
    categories->append({ tr("Home"), tr("Draw"), tr("Away") });
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto *counts = new QValueAxis(chart);
    counts->setLabelFormat(QStringLiteral("%d"));
    counts->setTickCount(6);
    counts->setRange(0, std::max<int>(1, int(CurrentTrace.Nearest.size())));
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    QChart *old = OutcomeChart->chart();
    OutcomeChart->setChart(chart);
    delete old;
}

QString TWhyForecastForm::ReportText() const
{
    return QStringList { windowTitle(),         Story(),
                         PercentLabel->text(),  TableText(FormTable),
                         TableText(StepsTable), TableText(NearestTable) }
               .join(QStringLiteral("\n\n"))
        + QLatin1Char('\n');
}

void TWhyForecastForm::CopyClick()
{
    QApplication::clipboard()->setText(ReportText());
}

} // namespace kelvora
