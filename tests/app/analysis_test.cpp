/*
 * Drives the main window's analysis dialogs through real keys, clicks and menu actions, and checks
 * what they show against the core calculations and the command-line program. Each test opens a
 * small generated league with Open, shows one of the three views with Show and selects rows with
 * Select. It then passes WhileShown an action meant to open a dialog of a given type and a check
 * to run on that dialog while it is open. The comparison tests cover choosing teams, the grid
 * layout, copying and balloon hints. The goals and scores tests measure lime bar lengths in
 * grabbed images, and the history tests cover the chart tree, copying and saving, hover text and
 * agreement with the CLI. The last test checks which analysis commands are enabled for each view
 * and selection size.
 */
#include "app/analysis/balloon_hint.h"
#include "app/analysis/compare_form.h"
#include "app/analysis/goals_form.h"
#include "app/analysis/history_form.h"
#include "app/analysis/scores_form.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "app_fixtures.h"
#include "core/analysis/goal_figures.h"
#include "core/league/ratings.h"
#include "dialog_watch.h"
#include "support/cli_runner.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

QPushButton *Button(QWidget *window, const char *name)
{
    // Looks the button up by object name, so a renamed button makes the lookup return null and the
    // test fail.
    return window->findChild<QPushButton *>(QLatin1String(name));
}

// Lime pixels in one row of the image from x on, up to the first other colour.
int LimeRun(const QImage &image, int x, int y)
{
    // Also stops at the image's right edge. Five lime pixels followed by a black one give 5.
    int n = 0;
    while (x + n < image.width() && image.pixel(x + n, y) == qRgb(0, 255, 0))
        ++n;
    return n;
}

int RightEdge(const QWidget *w)
{
    // One past the last column the widget covers, in its parent's coordinates, which lets edges of
    // sibling widgets be compared directly.
    return w->x() + w->width();
}

// Four teams, two of them named alike but for letter case.
TSmallLeague CaseLeague(bool noDraws = false)
{
    TSmallLeague league(noDraws);
    // Only team 2 is renamed; everything else is TSmallLeague's default league.
    league.League.Teams[2].Name = QStringLiteral("ALPHA");
    return league;
}

} // namespace

// Form, Dir, HelpWindow and the start and finish helpers used below come from the fixture, which
// is inherited privately.
class TAnalysisTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test, so each test gets a fresh folder and a fresh main window.
    void init();
    void cleanup();

    void compareFromScoresEnterAndDoubleClick();
    void compareFromForecastsPopupAndMenu();
    void compareTwoTeamsByNumberNotName();
    void compareGrid_data();
    void compareGrid();
    void compareCopy();
    void compareBalloonHint();
    void compareBalloonGoesWhenHelpOpens();
    void compareHeaderShowsLongNamesWhole();
    void compareAgreesWithTheCli();

    void goalsBarsAndTexts();
    void goalsWithoutGoalsHidesTheSection();
    void scoresRowsAndBars();
    void goalsAndScoresNeedAPlayedMatch();

    void historyFromForecastEntry();
    void historyWithoutDraws();
    void historyInsufficientData();
    void historyCopyAndSave();
    void historyPictureCarriesTheLegend();
    void historySaveStartsInTheLeaguesFolder();
    void historyInsufficientDataTextFits();
    void historyHoverShowsRoundAndValue();
    void historyReopenedForOneTeam();
    void historyAgreesWithTheCli();

    void analysisMenuEnabling();

private:
    void Open(const TSmallLeague &league);
    void Show(TViewKind kind);
    void Select(TViewKind kind, std::initializer_list<int> rows, int current = -1);
    // View and Model both reach the form's views by kind, so they always refer to the same view
    // and its model.
    QTreeView *View(TViewKind kind) const { return Form->Views().View(kind); }
    TViewModel *Model(TViewKind kind) const { return Form->Views().Model(kind); }
    void ExpectColumn(TCompareForm *form, int column, const TTeamStats &stats);
    QRect RowRect(TViewKind kind, int row) const;

    // The league last opened. The CLI tests pass it to the command-line program so that both read
    // the same file.
    QString LeaguePath;
};

void TAnalysisTest::initTestCase()
{
    StartTestProgram();
}

void TAnalysisTest::init()
{
    QVERIFY(StartFolder());
    QVERIFY(ShowMainWindow());
}

void TAnalysisTest::cleanup()
{
    Finish();
}

void TAnalysisTest::Open(const TSmallLeague &league)
{
    // Every call writes over league.kvl in the test folder and reopens it, so a test may call Open
    // twice with different leagues.
    LeaguePath = league.Write(Dir->filePath(QStringLiteral("league.kvl")));
    QVERIFY(Form->OpenLeagueFile(LeaguePath));
}

void TAnalysisTest::Show(TViewKind kind)
{
    // The action names are indexed by int(kind), so their order must match TViewKind's order.
    const char *names[] = { "TeamsView", "ScoresView", "ForecastsView" };
    Form->Action(QLatin1String(names[int(kind)]))->trigger();
    QVERIFY(View(kind)->isVisible());
}

void TAnalysisTest::Select(TViewKind kind, std::initializer_list<int> rows, int current)
{
    QTreeView *view = View(kind);
    view->clearSelection();
    // NoUpdate moves the current index without selecting anything; the rows below are then
    // selected as whole rows. With -1 the current index is left as it was.
    if (current >= 0)
        view->selectionModel()->setCurrentIndex(Model(kind)->index(current, 0),
                                                QItemSelectionModel::NoUpdate);
    for (int row : rows)
        view->selectionModel()->select(Model(kind)->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QRect TAnalysisTest::RowRect(TViewKind kind, int row) const
{
    return View(kind)->visualRect(Model(kind)->index(row, 0));
}

void TAnalysisTest::ExpectColumn(TCompareForm *form, int column, const TTeamStats &stats)
{
    // The expected texts come from the same column builder the form uses, with '.' as the decimal
    // separator.
    const TCompareColumn expected = FillTeamColumn(stats, QLatin1Char('.'));
    for (int row : CompareRows(form->Comparison().NoDraws)) {
        QLabel *label = form->ValueLabel(row, column);
        QVERIFY2(label, qPrintable(QString::number(row)));
        QCOMPARE(label->text(), expected[std::size_t(row)].Text);
        // Only rows from 20 on also have their fixed-pitch font checked.
        if (row >= 20)
            QCOMPARE(QFontInfo(label->font()).fixedPitch(), expected[std::size_t(row)].Fixed);
    }
}

// ---------------------------------------------------------------- comparison

void TAnalysisTest::compareFromScoresEnterAndDoubleClick()
{
    Open(TSmallLeague());
    Show(TViewKind::Scores);
    // Every Scores row is opened twice, once with Return and once with a double-click on the row's
    // centre, and the same check serves both.
    for (int row = 0; row < Model(TViewKind::Scores)->rowCount(); ++row) {
        const TMatchEntry *entry = Model(TViewKind::Scores)->Row(row).Entry;
        auto check = [&](TCompareForm *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Compare Teams"));
            QCOMPARE(form->Comparison().HomeTeam, int(entry->HomeTeam));
            QCOMPARE(form->Comparison().AwayTeam, int(entry->AwayTeam));
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("HomeEdit"))->text(),
                     Form->Session().League().Teams[entry->HomeTeam].Name);
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("AwayEdit"))->text(),
                     Form->Session().League().Teams[entry->AwayTeam].Name);
            TTeamStats home;
            TTeamStats away;
            // The third argument picks the side, 1 for the home team and 2 for the away team,
            // matching columns 0 and 1 below.
            TeamStatsBeforeEntry(Form->Session().Matches(), *entry, 1, home);
            TeamStatsBeforeEntry(Form->Session().Matches(), *entry, 2, away);
            // The entry's own result never counts.
            QVERIFY(MatchesPlayed(home) < entry->Round);
            ExpectColumn(form, 0, home);
            ExpectColumn(form, 1, away);
            // Each check ends by closing the form with OK, so the next WhileShown opens a fresh
            // one.
            QTest::mouseClick(Button(form, "OkButton"), Qt::LeftButton);
            QVERIFY(!form->isVisible());
        };
        Select(TViewKind::Scores, { row }, row);
        QVERIFY(WhileShown<TCompareForm>(
            Form.get(), [&] { QTest::keyClick(View(TViewKind::Scores), Qt::Key_Return); }, check));
        QVERIFY(WhileShown<TCompareForm>(
            Form.get(),
            [&] {
                QTest::mouseDClick(View(TViewKind::Scores)->viewport(), Qt::LeftButton, {},
                                   RowRect(TViewKind::Scores, row).center());
            },
            check));
    }
    // Enter with two selected rows compares nothing.
    Select(TViewKind::Scores, { 0, 1 }, 0);
    // Negated: with two rows selected, Return must open no form at all.
    QVERIFY(!WhileShown<TCompareForm>(
        Form.get(), [&] { QTest::keyClick(View(TViewKind::Scores), Qt::Key_Return); },
        [](TCompareForm *) {}));
}

void TAnalysisTest::compareFromForecastsPopupAndMenu()
{
    Open(TSmallLeague());
    Show(TViewKind::Forecasts);
    Select(TViewKind::Forecasts, { 2 }, 2);
    const TMatchEntry *entry = Model(TViewKind::Forecasts)->Row(2).Entry;
    auto *popup = Form->findChild<QMenu *>(QStringLiteral("ForecastsPopupMenu"));
    // Emitting aboutToShow without showing the popup runs what the menu does before it opens, here
    // the enabling that the loop then checks.
    emit popup->aboutToShow();
    // The popup's own command and the general Compare command must open the same comparison for
    // the selected forecast.
    for (const char *command : { "ForecastsCompareMenu", "CompareTeamsMenu" }) {
        QAction *action = Form->Action(QLatin1String(command));
        QVERIFY2(action->isEnabled(), command);
        QVERIFY(WhileShown<TCompareForm>(
            Form.get(), [&] { action->trigger(); },
            [&](TCompareForm *form) {
                QCOMPARE(form->Comparison().HomeTeam, int(entry->HomeTeam));
                QCOMPARE(form->Comparison().AwayTeam, int(entry->AwayTeam));
                // A forecast entry compares the teams before its round.
                TTeamStats home;
                TeamStatsBeforeEntry(Form->Session().Matches(), *entry, 1, home);
                ExpectColumn(form, 0, home);
            }));
    }
}

void TAnalysisTest::compareTwoTeamsByNumberNotName()
{
    Open(CaseLeague());
    Show(TViewKind::Teams);
    // The view's order (points descending) puts the rows in some order; the
    // left column is the selected team that comes first in it.
    int rowOf[5] = {};
    for (int r = 0; r < 4; ++r)
        rowOf[Model(TViewKind::Teams)->Row(r).Team] = r;
    // Teams 1 and 2 are selected with team 1 current. The form must still order them by their rows
    // in the view, not by which one is current.
    Select(TViewKind::Teams, { rowOf[1], rowOf[2] }, rowOf[1]);
    const int first = std::min(rowOf[1], rowOf[2]);
    const int second = std::max(rowOf[1], rowOf[2]);
    const int left = Model(TViewKind::Teams)->Row(first).Team;
    const int right = Model(TViewKind::Teams)->Row(second).Team;
    QVERIFY(WhileShown<TCompareForm>(
        Form.get(), [&] { QTest::keyClick(View(TViewKind::Teams), Qt::Key_Return); },
        [&](TCompareForm *form) {
            QCOMPARE(form->Comparison().HomeTeam, left);
            QCOMPARE(form->Comparison().AwayTeam, right);
            // The two names must still differ as written, letter case included.
            QVERIFY(form->Comparison().HomeName != form->Comparison().AwayName);
            TTeamStats stats;
            // A comparison started from the Teams view has no entry, so the expected right column
            // is the team's stats up to the last played round.
            TeamStatsUpToRound(Form->Session().Matches(),
                               LastPlayedRound(Form->Session().Matches()), quint16(right), stats);
            ExpectColumn(form, 1, stats);
        }));
    // The menu command does the same from the Teams view.
    emit Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"))->aboutToShow();
    // The Teams view's selection is still the pair chosen above, so the menu command must pick the
    // same right-hand team.
    QVERIFY(ActionById(*Form, TCommand::CompareTeams)->isEnabled());
    QVERIFY(WhileShown<TCompareForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::CompareTeams)->trigger(); },
        [&](TCompareForm *form) { QCOMPARE(form->Comparison().AwayTeam, right); }));
}

void TAnalysisTest::compareGrid_data()
{
    // compareGrid runs once with a league that has draws and once with one that has none.
    QTest::addColumn<bool>("noDraws");
    QTest::newRow("draws") << false;
    QTest::newRow("no draws") << true;
}

void TAnalysisTest::compareGrid()
{
    QFETCH(bool, noDraws);
    Open(TSmallLeague(noDraws));
    Show(TViewKind::Teams);
    Select(TViewKind::Teams, { 0, 1 }, 0);
    QVERIFY(WhileShown<TCompareForm>(
        Form.get(), [&] { QTest::keyClick(View(TViewKind::Teams), Qt::Key_Return); },
        [&](TCompareForm *form) {
            // Without draws, five fewer rows are shown (17 instead of 22) and the form is 100
            // pixels shorter.
            QCOMPARE(form->height(), noDraws ? 390 : 490);
            int shown = 0;
            // In a no-draws league a draw row has no caption label at all; it is not merely
            // hidden.
            for (int row = 1; row <= CompareRowCount; ++row) {
                const bool expected = !(noDraws && IsDrawRow(row));
                QCOMPARE(form->CaptionLabel(row) != nullptr, expected);
                if (!expected)
                    continue;
                ++shown;
                QCOMPARE(form->CaptionLabel(row)->text(), CompareCaption(row) + QLatin1Char(':'));
            }
            QCOMPARE(shown, noDraws ? 17 : 22);
            // Rows follow each other 19 pixels apart, with a gap after each group.
            QCOMPARE(form->CaptionLabel(2)->y() - form->CaptionLabel(1)->y(), 19);
            // 24 between rows 4 and 5 is the 19-pixel pitch plus a 5-pixel gap between groups.
            QCOMPARE(form->CaptionLabel(5)->y() - form->CaptionLabel(4)->y(), 24);
            // The row-20 value must fit in ten characters.
            QVERIFY(form->ValueLabel(20, 0)->text().size() <= 10);
            auto *home = form->findChild<QLineEdit *>(QStringLiteral("HomeEdit"));
            QVERIFY(home->width() <= 100 && home->height() <= 20);
            // Centred in the left header cell; the captions fit their texts.
            const QWidget *cell = form->findChild<QWidget *>(QStringLiteral("Cell0_0"));
            QVERIFY(cell->x() >= 120);
            QCOMPARE(cell->width(), 120);
            // Centring check: a 100-pixel box in the 120-pixel cell starts 10 pixels in.
            QCOMPARE(home->x(), cell->x() + (120 - home->width()) / 2);
            for (int row : CompareRows(noDraws)) {
                QLabel *caption = form->CaptionLabel(row);
                QVERIFY(caption->sizeHint().width() <= caption->width());
                // Every caption ends left of the first header cell, so no caption runs under a
                // team column.
                QVERIFY(RightEdge(caption) < cell->x());
            }
            // The team boxes take no focus, so keys go to the form's buttons instead.
            QCOMPARE(home->focusPolicy(), Qt::NoFocus);
            // Rows 2 and 4 meet where the draw row is left out.
            if (noDraws)
                QCOMPARE(form->CaptionLabel(4)->y() - form->CaptionLabel(2)->y(), 18);
        }));
}

void TAnalysisTest::compareCopy()
{
    Open(TSmallLeague());
    Show(TViewKind::Scores);
    Select(TViewKind::Scores, { 0 }, 0);
    const TMatchEntry *entry = Model(TViewKind::Scores)->Row(0).Entry;
    // Cleared first, so the text read back can only have come from the Copy click.
    QApplication::clipboard()->clear();
    QVERIFY(WhileShown<TCompareForm>(
        Form.get(), [&] { QTest::keyClick(View(TViewKind::Scores), Qt::Key_Return); },
        [&](TCompareForm *form) {
            // Cleared inside the form, so the count below sees only the copy confirmation.
            TMessageBoxes::ClearShown();
            QTest::mouseClick(Button(form, "CopyButton"), Qt::LeftButton);
            const QString text = QApplication::clipboard()->text();
            // The whole text must equal ComparisonText built from the same entry. The checks that
            // follow pin down its form independently.
            QCOMPARE(text,
                     ComparisonText(
                         CompareEntry(Form->Session().League(), Form->Session().Matches(), *entry),
                         QLatin1Char('.')));
            QVERIFY(text.startsWith(QStringLiteral("Teams\t") + form->Comparison().HomeName
                                    + QLatin1Char('\t') + form->Comparison().AwayName
                                    + QStringLiteral("\r\n")));
            // 23 CRLF pairs and 23 carriage returns in all, so every line ends in CRLF and no bare
            // CR occurs.
            QCOMPARE(text.count(QStringLiteral("\r\n")), 23);
            QCOMPARE(text.count(QLatin1Char('\r')), 23);
            QCOMPARE(TMessageBoxes::Shown().size(), 1);
            QCOMPARE(TMessageBoxes::Shown()[0].Text,
                     QStringLiteral("The comparison data has been copied to clipboard."));
            QCOMPARE(TMessageBoxes::Shown()[0].Kind, QMessageBox::Information);
        }));
}

void TAnalysisTest::compareBalloonHint()
{
    Open(TSmallLeague(true));
    Show(TViewKind::Scores);
    Select(TViewKind::Scores, { 0 }, 0);
    QVERIFY(WhileShown<TCompareForm>(
        Form.get(), [&] { QTest::keyClick(View(TViewKind::Scores), Qt::Key_Return); },
        [&](TCompareForm *form) {
            TBalloonHint *balloon = form->Balloon();
            QLabel *caption = form->CaptionLabel(21);
            // Through the dialog's own window: the offscreen platform would hand a
            // pointer over two windows to the one below.
            QTest::mouseMove(form->windowHandle(), caption->mapTo(form, caption->rect().center()));
            // The target is taken as soon as the pointer arrives, but the balloon appears only
            // after Delay: still hidden at half of it, visible within three times it.
            QTRY_COMPARE(balloon->Target(), static_cast<QWidget *>(caption));
            QTest::qWait(TBalloonHint::Delay / 2);
            QVERIFY(!balloon->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(balloon->isVisible(), 3 * TBalloonHint::Delay);
            QCOMPARE(balloon->Text(), CompareHint(21, true));
            QVERIFY(balloon->Text().startsWith(QStringLiteral("Results (Won/Lost)")));
            // The window is 4 pixels wider than BalloonWidth.
            QCOMPARE(balloon->width() - 4, TBalloonHint::BalloonWidth);
            // A click puts the balloon away.
            QTest::mouseClick(caption, Qt::LeftButton);
            QTRY_VERIFY(!balloon->isVisible());
        }));
}

void TAnalysisTest::compareBalloonGoesWhenHelpOpens()
{
    Open(TSmallLeague());
    Show(TViewKind::Scores);
    Select(TViewKind::Scores, { 0 }, 0);
    QVERIFY(WhileShown<TCompareForm>(
        Form.get(), [&] { QTest::keyClick(View(TViewKind::Scores), Qt::Key_Return); },
        [&](TCompareForm *form) {
            TBalloonHint *balloon = form->Balloon();
            QLabel *caption = form->CaptionLabel(2);
            // Through the dialog's own window: the offscreen platform would hand a
            // pointer over two windows to the one below.
            QTest::mouseMove(form->windowHandle(), caption->mapTo(form, caption->rect().center()));
            QTRY_VERIFY_WITH_TIMEOUT(balloon->isVisible(), 3 * TBalloonHint::Delay);
            // The balloon's window is the whole rounded body, not only its outline.
            const QRegion shape = balloon->mask();
            // The mask covers the middle and a point 16 pixels in from the corner, but not the
            // corner pixel itself, which the rounding cuts off.
            QVERIFY(shape.contains(QPoint(balloon->width() / 2, balloon->height() / 2)));
            QVERIFY(shape.contains(QPoint(16, 16)));
            QVERIFY(!shape.contains(QPoint(0, 0)));
            QCOMPARE(shape, BalloonShape(balloon->size()));
            // The balloon shows its words on the window's colour, inside its outline.
            const QImage picture = balloon->grab().toImage();
            const QColor back = balloon->palette().color(QPalette::Window);
            int inked = 0;
            // Counts pixels in a band near the top left that differ from the window colour; more
            // than ten means text was drawn there.
            for (int y = 14; y < 30; ++y) {
                for (int x = 14; x < balloon->width() - 30; ++x)
                    inked += QColor(picture.pixel(x, y)) != back ? 1 : 0;
            }
            QVERIFY(inked > 10);
            // A middle point 14 pixels above the bottom must be plain background, with no stray
            // drawing.
            QCOMPARE(QColor(picture.pixel(balloon->width() / 2, balloon->height() - 14)), back);
            // F1 in the comparison form opens help at topic 16, and opening help must hide the
            // balloon and clear its target.
            QTest::keyClick(form, Qt::Key_F1);
            QTRY_VERIFY(HelpWindow() && HelpWindow()->isVisible());
            QCOMPARE(HelpWindow()->CurrentTopic(), 16);
            QVERIFY(!balloon->isVisible());
            QVERIFY(!balloon->Target());
        }));
}

void TAnalysisTest::compareHeaderShowsLongNamesWhole()
{
    TSmallLeague league;
    // Two long names test that each header box widens to show its whole name.
    league.League.Teams[1].Name = QStringLiteral("Wolverhampton Wanderers");
    league.League.Teams[2].Name = QStringLiteral("Manchester United");
    Open(league);
    Show(TViewKind::Scores);
    // The first played match: Wolverhampton Wanderers at home to Manchester United.
    int row = -1;
    // row ends as the last Scores row with team 1 at home to team 2.
    for (int r = 0; r < Model(TViewKind::Scores)->rowCount(); ++r) {
        const TMatchEntry *entry = Model(TViewKind::Scores)->Row(r).Entry;
        if (entry->HomeTeam == 1 && entry->AwayTeam == 2)
            row = r;
    }
    QVERIFY(row >= 0);
    Select(TViewKind::Scores, { row }, row);
    QVERIFY(WhileShown<TCompareForm>(
        Form.get(), [&] { QTest::keyClick(View(TViewKind::Scores), Qt::Key_Return); },
        [&](TCompareForm *form) {
            for (int column = 0; column < 2; ++column) {
                auto *box = form->findChild<QLineEdit *>(
                    QLatin1String(column == 0 ? "HomeEdit" : "AwayEdit"));
                auto *cell = form->findChild<QWidget *>(QStringLiteral("Cell0_%1").arg(column));
                QVERIFY(box && cell);
                QCOMPARE(box->text(), league.League.Teams[column + 1].Name);
                // The whole name in the box, the box in its own header cell.
                const int text = QFontMetrics(box->font()).horizontalAdvance(box->text());
                // The box must be at least four pixels wider than the name's advance in the box's
                // own font.
                QVERIFY2(box->width() >= text + 4,
                         qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(text + 4)));
                QVERIFY(cell->geometry().contains(box->geometry()));
                // The values below stay as wide as the cell.
                QVERIFY(form->ValueLabel(1, column)->width() >= cell->width() - 2);
            }
            // Header cells may touch but not overlap: the second cell loses one pixel on its left
            // before the intersection test.
            QVERIFY(!form->findChild<QWidget *>(QStringLiteral("Cell0_0"))
                         ->geometry()
                         .intersects(form->findChild<QWidget *>(QStringLiteral("Cell0_1"))
                                         ->geometry()
                                         .adjusted(1, 0, 0, 0)));
            // The OK button sits entirely right of the second header cell.
            QVERIFY(Button(form, "OkButton")->x()
                    > form->findChild<QWidget *>(QStringLiteral("Cell0_1"))->geometry().right());
        }));
}

void TAnalysisTest::compareAgreesWithTheCli()
{
    Open(CaseLeague());
    Show(TViewKind::Scores);
    for (int row = 0; row < Model(TViewKind::Scores)->rowCount(); ++row) {
        const TMatchEntry *entry = Model(TViewKind::Scores)->Row(row).Entry;
        // The CLI addresses an entry by its position in Session().Matches(), so the position is
        // found by pointer identity with the view's entry.
        int index = 0;
        for (const TMatchEntry &e : Form->Session().Matches()) {
            if (&e == entry)
                break;
            ++index;
        }
        // The command-line compare reads the same league file and answers JSON with left, rows
        // and, for each row, caption, left and right.
        const TRun run = RunCli({ QStringLiteral("compare"), LeaguePath, QStringLiteral("--entry"),
                                  QString::number(index) });
        QCOMPARE(run.ExitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.Out).object();
        const QJsonArray rows = json[QStringLiteral("rows")].toArray();
        Select(TViewKind::Scores, { row }, row);
        QVERIFY(WhileShown<TCompareForm>(
            Form.get(), [&] { QTest::keyClick(View(TViewKind::Scores), Qt::Key_Return); },
            [&](TCompareForm *form) {
                QCOMPARE(json[QStringLiteral("left")][QStringLiteral("name")].toString(),
                         form->findChild<QLineEdit *>(QStringLiteral("HomeEdit"))->text());
                // CaseLeague() has draws, so every row is shown and the CLI must list the same
                // number of rows.
                const std::vector<int> shown = CompareRows(false);
                QCOMPARE(rows.size(), qsizetype(shown.size()));
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const QJsonObject r = rows[qsizetype(i)].toObject();
                    // The CLI captions come without the colon the form adds.
                    QCOMPARE(r[QStringLiteral("caption")].toString() + QLatin1Char(':'),
                             form->CaptionLabel(shown[i])->text());
                    QCOMPARE(r[QStringLiteral("left")].toString(),
                             form->ValueLabel(shown[i], 0)->text());
                    QCOMPARE(r[QStringLiteral("right")].toString(),
                             form->ValueLabel(shown[i], 1)->text());
                }
            }));
    }
}

// ---------------------------------------------------------------- goals and scores

void TAnalysisTest::goalsBarsAndTexts()
{
    TSmallLeague league;
    // Goal totals 1, 3, 2, 3, 0, 8 and 2: every row but 4, 5 and 6.
    league.Matches.Append(Played(2, 1, 2, 0, 0));
    league.Matches.Append(Played(2, 3, 4, 5, 3));
    league.Matches.Append(Played(1, 2, 4, 1, 1));
    Open(league);
    const TLeagueStats &stats = Form->Session().Stats();
    // Seven played matches with the three appended here, so the base league brings four.
    QCOMPARE(int(stats.PlayedCount), 7);
    QVERIFY(WhileShown<TGoalsForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::Goals)->trigger(); },
        [&](TGoalsForm *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Goal Statistics"));
            const int n = stats.PlayedCount;
            const auto &g = stats.GoalTotalCounts;
            // All shares are out of n = 7. The goals and no-goals shares split on g[0], the count
            // of goalless matches.
            QCOMPARE(form->UnderShareLabel()->text(), PercentText(stats.UnderCount, n));
            QCOMPARE(form->OverShareLabel()->text(), PercentText(stats.OverCount, n));
            QCOMPARE(form->GoalsShareLabel()->text(), PercentText(n - g[0], n));
            QCOMPARE(form->NoGoalsShareLabel()->text(), PercentText(g[0], n));
            QCOMPARE(RightEdge(form->OverShareLabel()), RightEdge(form->OverLabel()));
            QVERIFY(form->GoalsScoredLabel()->isVisible());
            // The height with the goals-per-total section shown, less the frame height.
            QCOMPARE(form->height(), 335 - TGoalsForm::FrameHeight);

            const QImage image = form->grab().toImage();
            // Line 1: the lime part is the share of matches with at most 2 goals.
            const int width1 = RightEdge(form->OverLabel()) - form->UnderLabel()->x();
            // The bar is sampled 7 pixels below the bottom of its caption.
            const int y1 = form->UnderLabel()->y() + form->UnderLabel()->height() + 7;
            // Measured from one pixel inside the bar, the lime run is two shorter than the full
            // SplitBarLength.
            QCOMPARE(LimeRun(image, form->UnderLabel()->x() + 1, y1),
                     SplitBarLength(stats.UnderCount, stats.OverCount, width1) - 2);
            const int width2 = RightEdge(form->NoGoalsLabel()) - form->GoalsLabel()->x();
            const int y2 = form->GoalsLabel()->y() + form->GoalsLabel()->height() + 7;
            QCOMPARE(LimeRun(image, form->GoalsLabel()->x() + 1, y2),
                     SplitBarLength(n - g[0], g[0], width2) - 2);

            int widest = 0;
            for (int i = 1; i <= 7; ++i) {
                QCOMPARE(form->TotalShareLabel(i)->text(), PercentText(g[std::size_t(i)], n));
                widest = std::max(widest, form->TotalShareLabel(i)->width());
            }
            const double largest = LargestGoalShare(stats);
            const QLabel *first = form->TotalCaptionLabel(1);
            // The room for the bars runs from the captions' right edge to the over label's right
            // edge, less the widest share label and 10 pixels.
            const int width = RightEdge(form->OverLabel()) - RightEdge(first) - widest - 10;
            const int pitch = form->TotalCaptionLabel(2)->y() - first->y();
            for (int i = 1; i <= 7; ++i) {
                const int length = ValueBarLength(g[std::size_t(i)] * (1.0 / largest), n, width);
                const int y = first->y() + (i - 1) * pitch + first->height() / 2;
                const int x = RightEdge(first) + 5;
                // A zero count still draws a one-pixel black mark with nothing after it.
                if (g[std::size_t(i)] == 0) {
                    QCOMPARE(length, 1);
                    QCOMPARE(image.pixel(x, y), qRgb(0, 0, 0));
                    QVERIFY(image.pixel(x + 1, y) != qRgb(0, 0, 0));
                } else {
                    QCOMPARE(LimeRun(image, x + 1, y), length - 2);
                }
                // Each share label follows its bar after a 10-pixel gap, so its x moves with the
                // bar's length.
                QCOMPARE(form->TotalShareLabel(i)->x(), RightEdge(first) + length + 10);
            }
            // The most frequent total gets the whole width.
            QCOMPARE(ValueBarLength(1.0 / largest * largest, 1.0, width), width);
        }));
}

void TAnalysisTest::goalsWithoutGoalsHidesTheSection()
{
    TSmallLeague league;
    // Three 0:0 matches: all have at most two goals and none has any, so the per-total rows have
    // nothing to show.
    league.Matches.Clear();
    league.Matches.Append(Played(1, 1, 2, 0, 0));
    league.Matches.Append(Played(1, 3, 4, 0, 0));
    league.Matches.Append(Played(2, 2, 1, 0, 0));
    Open(league);
    QVERIFY(WhileShown<TGoalsForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::Goals)->trigger(); },
        [&](TGoalsForm *form) {
            QCOMPARE(form->UnderShareLabel()->text(), QStringLiteral("3 of 3 (100%)"));
            QCOMPARE(form->OverShareLabel()->text(), QStringLiteral("0 of 3 (0%)"));
            QCOMPARE(form->NoGoalsShareLabel()->text(), QStringLiteral("3 of 3 (100%)"));
            QVERIFY(!form->GoalsScoredLabel()->isVisible());
            for (int t = 1; t <= 7; ++t) {
                QVERIFY2(!form->TotalCaptionLabel(t)->isVisible(), qPrintable(QString::number(t)));
                QVERIFY2(!form->TotalShareLabel(t)->isVisible(), qPrintable(QString::number(t)));
            }
            // Without that section the form ends 75 pixels below the hidden goals-scored label,
            // and OK moves up to 14 pixels below it.
            QCOMPARE(form->height(), form->GoalsScoredLabel()->y() + 75 - TGoalsForm::FrameHeight);
            QCOMPARE(Button(form, "OkButton")->y(), form->GoalsScoredLabel()->y() + 14);
        }));
    QVERIFY(WhileShown<TScoresForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::ScoreStatistics)->trigger(); },
        [&](TScoresForm *form) {
            // Only the 0:0 result exists, so only place 1 is shown.
            QCOMPARE(form->ResultLabel(1)->text(), QStringLiteral("0:0:"));
            QCOMPARE(form->ValueLabel(1)->text(), QStringLiteral("3 of 3 (100%)"));
            QVERIFY(form->ResultLabel(1)->isVisible());
            for (int q = 2; q <= 10; ++q)
                QVERIFY(!form->ResultLabel(q)->isVisible() && !form->ValueLabel(q)->isVisible());
            const int w1 = form->ValueLabel(1)->width();
            const int w2 = form->ResultLabel(1)->width();
            const QImage image = form->grab().toImage();
            const int y = form->ResultLabel(1)->y() + form->ResultLabel(1)->height() / 2;
            // With a single result its bar fills the whole room: 260 minus both label widths, less
            // the two pixels at its ends.
            QCOMPARE(LimeRun(image, w2 + 22, y), 260 - w1 - w2 - 2);
        }));
}

void TAnalysisTest::scoresRowsAndBars()
{
    Open(TSmallLeague());
    const TLeagueStats &stats = Form->Session().Stats();
    QVERIFY(WhileShown<TScoresForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::ScoreStatistics)->trigger(); },
        [&](TScoresForm *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Score Statistics"));
            // The widest value and result labels over all ten places, hidden ones included, fix
            // where the columns start.
            int w1 = 0;
            int w2 = 0;
            for (int q = 1; q <= 10; ++q) {
                w1 = std::max(w1, form->ValueLabel(q)->width());
                w2 = std::max(w2, form->ResultLabel(q)->width());
            }
            const QImage image = form->grab().toImage();
            const double largest = LargestScoreShare(stats);
            for (int q = 1; q <= 10; ++q) {
                const TTopScore &score = stats.TopScores[std::size_t(q - 1)];
                // Four distinct results: places 5..10 are hidden.
                QCOMPARE(form->ResultLabel(q)->isVisible(), q <= 4);
                QCOMPARE(form->ValueLabel(q)->isVisible(), q <= 4);
                if (q > 4)
                    continue;
                QCOMPARE(form->ResultLabel(q)->text(), score.ScoreText + QLatin1Char(':'));
                // All result labels end at w2 + 16. Bars are sampled from w2 + 22, and each value
                // label starts at w2 + 26 plus its bar's length.
                QCOMPARE(RightEdge(form->ResultLabel(q)), w2 + 16);
                // Each share is out of 4, the base league's played matches.
                QCOMPARE(form->ValueLabel(q)->text(), PercentText(score.ScoreCount, 4));
                // The room for the bars here is 250 minus (w1 + w2 - 10).
                const int length = ValueBarLength(score.ScoreCount * (1.0 / largest),
                                                  stats.PlayedCount, 250 - (w1 + w2 - 10));
                const int y = form->ResultLabel(q)->y() + form->ResultLabel(q)->height() / 2;
                QCOMPARE(LimeRun(image, w2 + 22, y), length - 2);
                QCOMPARE(form->ValueLabel(q)->x(), w2 + 26 + length);
            }
        }));
}

void TAnalysisTest::goalsAndScoresNeedAPlayedMatch()
{
    // Score entries that each lack one goal count fill the Scores view but
    // count as no played match.
    TSmallLeague league;
    league.Matches.Clear();
    league.Matches.Append(Played(1, 1, 2, 2, UnknownGoals));
    league.Matches.Append(Played(1, 3, 4, UnknownGoals, 1));
    Open(league);
    // Both entries appear in the Scores view even though neither counts as played.
    QCOMPARE(Model(TViewKind::Scores)->rowCount(), 2);
    emit Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"))->aboutToShow();
    QVERIFY(!ActionById(*Form, TCommand::Goals)->isEnabled());
    QVERIFY(!ActionById(*Form, TCommand::ScoreStatistics)->isEnabled());
    // Emitting triggered directly goes past the disabled state, so this checks that the command
    // itself opens no form.
    QVERIFY(!WhileShown<TGoalsForm>(
        Form.get(), [&] { emit ActionById(*Form, TCommand::Goals)->triggered(); },
        [](TGoalsForm *) {}));

    // Reopening the default league, with played matches, must enable both commands again.
    Open(TSmallLeague());
    emit Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"))->aboutToShow();
    QVERIFY(ActionById(*Form, TCommand::Goals)->isEnabled());
    QVERIFY(ActionById(*Form, TCommand::ScoreStatistics)->isEnabled());
}

// ---------------------------------------------------------------- history

void TAnalysisTest::historyFromForecastEntry()
{
    Open(TSmallLeague());
    Show(TViewKind::Forecasts);
    Select(TViewKind::Forecasts, { 0 }, 0);
    const TMatchEntry *entry = Model(TViewKind::Forecasts)->Row(0).Entry;
    auto *submenu = Form->findChild<QMenu *>(QStringLiteral("HistorySubmenu"));
    // History is a submenu action. Showing the submenu enables its commands and, for a league with
    // draws, keeps Draws visible.
    QCOMPARE(ActionById(*Form, TCommand::History)->menu(), submenu);
    emit submenu->aboutToShow();
    QVERIFY(ActionById(*Form, TCommand::WinsHistory)->isEnabled());
    QVERIFY(ActionById(*Form, TCommand::DrawsHistory)->isVisible());
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::WinsHistory)->trigger(); },
        [&](THistoryForm *form) {
            QTreeWidget *tree = form->Tree();
            // Six groups with draws; without them historyWithoutDraws expects five.
            QCOMPARE(tree->topLevelItemCount(), 6);
            const char *groups[]
                = { "Team Form", "Wins", "Draws", "Losses", "Goal Difference", "Standings" };
            for (int g = 0; g < 6; ++g) {
                QCOMPARE(tree->topLevelItem(g)->text(0), QLatin1String(groups[g]));
                // Only Wins starts expanded, and its first child, Overall, is current.
                QCOMPARE(tree->topLevelItem(g)->isExpanded(), g == 1);
            }
            QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(0));
            QCOMPARE(form->Heading(), QStringLiteral("Wins: Overall"));
            auto *left = qobject_cast<QValueAxis *>(form->Chart()->axes(Qt::Vertical).value(0));
            QCOMPARE(left->titleText(), QStringLiteral("Wins, %"));

            const TTeamHistory home = ComputeTeamHistory(
                Form->Session().League(), Form->Session().Matches(), entry->HomeTeam);
            const TTeamHistory away = ComputeTeamHistory(
                Form->Session().League(), Form->Session().Matches(), entry->AwayTeam);
            // A series has one point fewer than ValueCount, at x = 1, 2 and so on. With ValueCount
            // 3 it holds (1, Values[0]) and (2, Values[1]).
            auto expectPoints = [](QLineSeries *series, const THistorySeries &values) {
                QCOMPARE(series->count(), values.ValueCount - 1);
                for (int i = 0; i < series->count(); ++i)
                    QCOMPARE(series->at(i), QPointF(i + 1, values.Values[std::size_t(i)]));
            };
            expectPoints(form->Series(1), home.Of(THistoryKind::Wins, THistoryView::Overall));
            expectPoints(form->Series(2), away.Of(THistoryKind::Wins, THistoryView::Overall));
            // Home team red, away team blue, both drawn two pixels wide.
            QCOMPARE(form->Series(1)->pen().color(), QColor(Qt::red));
            QCOMPARE(form->Series(2)->pen().color(), QColor(Qt::blue));
            QCOMPARE(form->Series(1)->pen().width(), 2);
            QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("AwayEdit"))->isVisible());
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("AwayEdit"))->text(),
                     Form->Session().League().Teams[entry->AwayTeam].Name);

            // Clicking "Home" under "Losses" draws that chart.
            QTreeWidgetItem *losses = tree->topLevelItem(3);
            losses->setExpanded(true);
            // Child 1 under Losses is the Home view, as the heading confirms.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(losses->child(1)).center());
            QCOMPARE(form->Heading(), QStringLiteral("Losses: Home"));
            expectPoints(form->Series(1), home.Of(THistoryKind::Losses, THistoryView::Home));
            // A group alone shows its Overall view.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(tree->topLevelItem(4)).center());
            QCOMPARE(form->Heading(), QStringLiteral("Goal Difference: Overall"));
            QCOMPARE(left->titleText(), QStringLiteral("Goal Difference"));
            expectPoints(form->Series(2),
                         away.Of(THistoryKind::GoalDifference, THistoryView::Overall));
            // The standings: positions on a reversed axis.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(tree->topLevelItem(5)).center());
            QCOMPARE(form->Heading(), QStringLiteral("Standings: Position"));
            // Standings plot positions, so the axis is reversed to put first place at the top.
            QVERIFY(left->isReverse());
            expectPoints(form->Series(1), home.Position);
        }));
}

void TAnalysisTest::historyWithoutDraws()
{
    Open(TSmallLeague(true));
    Show(TViewKind::Teams);
    Select(TViewKind::Teams, { 1 }, 1);
    emit Form->findChild<QMenu *>(QStringLiteral("HistorySubmenu"))->aboutToShow();
    // Without draws the Draws group is gone and later groups move up: Losses is 2 and Goal
    // Difference is 3.
    QVERIFY(!ActionById(*Form, TCommand::DrawsHistory)->isVisible());
    struct TCase
    {
        const char *Command;
        int Group;
        const char *Heading;
        const char *Caption;
    };
    const TCase cases[] = {
        { "LossesHistory", 2, "Losses: Overall", "Losses, %" },
        { "GoalDifferenceHistory", 3, "Goal Difference: Overall", "Goal Difference" },
        { "FormHistory", 0, "Team Form: Overall", "Team Form" },
    };
    const int team = Model(TViewKind::Teams)->Row(1).Team;
    for (const TCase &c : cases) {
        QVERIFY(WhileShown<THistoryForm>(
            Form.get(), [&] { Form->Action(QLatin1String(c.Command))->trigger(); },
            [&](THistoryForm *form) {
                QCOMPARE(form->Tree()->topLevelItemCount(), 5);
                QCOMPARE(form->Tree()->currentItem(),
                         form->Tree()->topLevelItem(c.Group)->child(0));
                QCOMPARE(form->Heading(), QLatin1String(c.Heading));
                QCOMPARE(qobject_cast<QValueAxis *>(form->Chart()->axes(Qt::Vertical).value(0))
                             ->titleText(),
                         QLatin1String(c.Caption));
                QCOMPARE(form->FirstHistory().Team, team);
                // One selected team leaves SecondTeam at 0, hides the away box and leaves series 2
                // empty.
                QCOMPARE(form->SecondTeam(), 0);
                QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("AwayEdit"))->isVisible());
                QCOMPARE(form->Series(2)->count(), 0);
            }));
    }
}

void TAnalysisTest::historyInsufficientData()
{
    struct TCase
    {
        int Rounds;
        bool Insufficient;
    };
    // One played round is too little to plot. Two are enough and give two points, the second at
    // round 2.
    for (const TCase c : { TCase { 1, true }, TCase { 2, false } }) {
        TSmallLeague league;
        league.Matches.Clear();
        league.Matches.Append(Played(1, 1, 2, 1, 0));
        if (c.Rounds == 2)
            league.Matches.Append(Played(2, 2, 1, 1, 0));
        league.Matches.Append(Upcoming(3, 1, 2));
        Open(league);
        Show(TViewKind::Scores);
        Select(TViewKind::Scores, { 0 }, 0);
        QVERIFY(WhileShown<THistoryForm>(
            Form.get(), [&] { ActionById(*Form, TCommand::FormHistory)->trigger(); },
            [&](THistoryForm *form) {
                QCOMPARE(form->findChild<QLabel *>(QStringLiteral("SorryLabel1"))->isVisible(),
                         c.Insufficient);
                QCOMPARE(
                    form->findChild<QLabel *>(QStringLiteral("SorryLabel1"))->text(),
                    QStringLiteral("Sorry, but there is insufficient data to plot this view."));
                QCOMPARE(form->findChild<QLabel *>(QStringLiteral("SorryLabel2"))->isVisible(),
                         c.Insufficient);
                QCOMPARE(form->findChild<QLabel *>(QStringLiteral("WarningImage"))->isVisible(),
                         c.Insufficient);
                // When there is nothing to plot, Copy is disabled and the home box is hidden along
                // with the chart.
                QCOMPARE(Button(form, "CopyButton")->isEnabled(), !c.Insufficient);
                QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("HomeEdit"))->isVisible(),
                         !c.Insufficient);
                QCOMPARE(form->Series(1)->count(), c.Insufficient ? 0 : 2);
                if (!c.Insufficient)
                    QCOMPARE(form->Series(1)->at(1).x(), 2.0);
            }));
    }
}

void TAnalysisTest::historyCopyAndSave()
{
    Open(TSmallLeague());
    Show(TViewKind::Scores);
    Select(TViewKind::Scores, { 0 }, 0);
    const QString svgPath = Dir->filePath(QStringLiteral("chart.svg"));
    const QString pngPath = Dir->filePath(QStringLiteral("chart.png"));
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::WinsHistory)->trigger(); },
        [&](THistoryForm *form) {
            TMessageBoxes::ClearShown();
            QApplication::clipboard()->clear();
            QTest::mouseClick(Button(form, "CopyButton"), Qt::LeftButton);
            const QImage copied = QApplication::clipboard()->image();
            QVERIFY(!copied.isNull());
            // The copied picture has a white background, sampled at (1, 1).
            QCOMPARE(copied.pixel(1, 1), qRgb(255, 255, 255));
            // Both lines are in the picture.
            bool red = false;
            bool blue = false;
            for (int y = 0; y < copied.height(); ++y) {
                for (int x = 0; x < copied.width(); ++x) {
                    red = red || copied.pixel(x, y) == qRgb(255, 0, 0);
                    blue = blue || copied.pixel(x, y) == qRgb(0, 0, 255);
                }
            }
            QVERIFY(red && blue);
            QCOMPARE(TMessageBoxes::Shown().value(0).Text,
                     QStringLiteral("The chart has been copied to clipboard."));

            // Each SetNextFileName answers the next save dialog; the two files are read back below
            // as SVG and PNG.
            TFileDialogs::SetNextFileName(svgPath);
            QTest::mouseClick(Button(form, "SaveButton"), Qt::LeftButton);
            TFileDialogs::SetNextFileName(pngPath);
            QTest::mouseClick(Button(form, "SaveButton"), Qt::LeftButton);
            // Three boxes in all: the copy confirmation and one for each save, the last an
            // information box.
            QCOMPARE(TMessageBoxes::Shown().size(), 3);
            QCOMPARE(TMessageBoxes::Shown()[2].Kind, QMessageBox::Information);

            QFile svg(svgPath);
            QVERIFY(svg.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&svg);
            int polylines = 0;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement
                    && xml.name() == QLatin1String("polyline")) {
                    ++polylines;
                    const QStringList points = xml.attributes()
                                                   .value(QLatin1String("points"))
                                                   .toString()
                                                   .split(QLatin1Char(' '));
                    // polylines counts from 1, so the nth polyline is matched to Series(n). Its
                    // space-separated point list has one entry per chart point.
                    QCOMPARE(points.size(), form->Series(polylines)->count());
                }
            }
            QVERIFY(!xml.hasError());
            QCOMPARE(polylines, 2);
            QImage png(pngPath);
            QVERIFY(!png.isNull());
            // The saved PNG must have the same size as the copied picture.
            QCOMPARE(png.size(), copied.size());
        }));
}

void TAnalysisTest::historyPictureCarriesTheLegend()
{
    Open(TSmallLeague());
    Show(TViewKind::Scores);
    Select(TViewKind::Scores, { 0 }, 0);
    const QString pngPath = Dir->filePath(QStringLiteral("legend.png"));
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::WinsHistory)->trigger(); },
        [&](THistoryForm *form) {
            QWidget *chart = form->findChild<QWidget *>(QStringLiteral("TheChart"));
            QApplication::clipboard()->clear();
            QTest::mouseClick(Button(form, "CopyButton"), Qt::LeftButton);
            TFileDialogs::SetNextFileName(pngPath);
            QTest::mouseClick(Button(form, "SaveButton"), Qt::LeftButton);
            // The clipboard image and the saved PNG must both carry the legend.
            for (const QImage &picture : { QApplication::clipboard()->image(), QImage(pngPath) }) {
                QVERIFY(!picture.isNull());
                // A ratio of 0 is treated as 1, so the chart's height can be converted to picture
                // pixels either way.
                const qreal ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1;
                // Under the chart: a red and a blue bar, each with its team's name.
                const int below = int(chart->height() * ratio);
                QVERIFY(picture.height() > below);
                int red = 0;
                int blue = 0;
                int ink = 0;
                for (int y = below; y < picture.height(); ++y) {
                    for (int x = 0; x < picture.width(); ++x) {
                        const QRgb pixel = picture.pixel(x, y);
                        red += pixel == qRgb(255, 0, 0) ? 1 : 0;
                        blue += pixel == qRgb(0, 0, 255) ? 1 : 0;
                        // Dark pixels below the chart come from the names' text.
                        ink += qGray(pixel) < 100 ? 1 : 0;
                    }
                }
                QVERIFY(red > 20);
                QVERIFY(blue > 20);
                QVERIFY(ink > 20);
            }
        }));
}

void TAnalysisTest::historySaveStartsInTheLeaguesFolder()
{
    QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("leagues")));
    LeaguePath = TSmallLeague().Write(Dir->filePath(QStringLiteral("leagues/league.kvl")));
    QVERIFY(Form->OpenLeagueFile(LeaguePath));
    Show(TViewKind::Scores);
    Select(TViewKind::Scores, { 0 }, 0);
    // The process id keeps the name unique, so the check for a file in the current folder cannot
    // be fooled by another run's file.
    const QString name
        = QStringLiteral("saved-chart-%1.png").arg(QCoreApplication::applicationPid());
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::WinsHistory)->trigger(); },
        [&](THistoryForm *form) {
            // The user types a bare name into the dialog.
            TFileDialogs::SetNextFileName(name);
            QTest::mouseClick(Button(form, "SaveButton"), Qt::LeftButton);
        }));
    // A bare name must land in the open league's folder, not in the process's current folder.
    QVERIFY(QFile::exists(Dir->filePath(QStringLiteral("leagues/") + name)));
    QVERIFY(!QFile::exists(QDir::current().filePath(name)));
}

void TAnalysisTest::historyInsufficientDataTextFits()
{
    TSmallLeague league;
    league.Matches.Clear();
    league.Matches.Append(Played(1, 1, 2, 1, 0));
    league.Matches.Append(Upcoming(3, 1, 2));
    Open(league);
    Show(TViewKind::Scores);
    Select(TViewKind::Scores, { 0 }, 0);
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::FormHistory)->trigger(); },
        [&](THistoryForm *form) {
            QWidget *chart = form->findChild<QWidget *>(QStringLiteral("TheChart"));
            for (const char *name : { "SorryLabel1", "SorryLabel2" }) {
                auto *label = form->findChild<QLabel *>(QLatin1String(name));
                QVERIFY(label->isVisible());
                // Every word inside the label, the label inside the chart.
                const QRect room = label->contentsRect();
                // The word-wrapped, centred text's bounding box within the contents rectangle must
                // fit inside it in both width and height.
                const QRect needed = label->fontMetrics().boundingRect(
                    room, Qt::TextWordWrap | Qt::AlignCenter, label->text());
                QVERIFY2(room.contains(needed),
                         qPrintable(QStringLiteral("%1: %2x%3 in %4x%5")
                                        .arg(QLatin1String(name))
                                        .arg(needed.width())
                                        .arg(needed.height())
                                        .arg(room.width())
                                        .arg(room.height())));
                // The label's rectangle, mapped into the chart, must lie inside the chart's own
                // rectangle.
                QVERIFY(chart->rect().contains(
                    QRect(label->mapTo(chart, QPoint(0, 0)), label->size())));
            }
        }));
}

void TAnalysisTest::historyHoverShowsRoundAndValue()
{
    Open(TSmallLeague());
    Show(TViewKind::Teams);
    Select(TViewKind::Teams, { 0 }, 0);
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::StandingsHistory)->trigger(); },
        [&](THistoryForm *form) {
            QCOMPARE(form->Heading(), QStringLiteral("Standings: Position"));
            QLineSeries *series = form->Series(1);
            // The standings line has two points, at round 1 and round 2.
            QCOMPARE(series->count(), 2);
            // Hover events reach the chart only in the active window.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form));
            auto *view = form->findChild<QWidget *>(QStringLiteral("TheChart"));
            // Halfway along the line from round 1 to round 2, nearer round 2.
            const QPointF at
                = form->Chart()->mapToPosition(series->at(0) * 0.4 + series->at(1) * 0.6, series);
            auto *graphics = qobject_cast<QGraphicsView *>(view);
            QVERIFY(graphics);
            const QPoint pos = graphics->mapFromScene(form->Chart()->mapToScene(at));
            // The pointer moves onto the line: the view turns the move into hover events.
            for (const QPoint &p : { pos + QPoint(0, 30), pos }) {
                QMouseEvent move(QEvent::MouseMove, p, graphics->viewport()->mapToGlobal(p),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(graphics->viewport(), &move);
            }
            // The hover text names the first team and its position at round 2, which is Values[1].
            QTRY_COMPARE(form->HoverText(),
                         QStringLiteral("%1, round 2: %2")
                             .arg(Form->Session().League().Teams[form->FirstHistory().Team].Name)
                             .arg(form->FirstHistory().Position.Values[1]));
        }));
}

void TAnalysisTest::historyReopenedForOneTeam()
{
    Open(TSmallLeague());
    Show(TViewKind::Teams);
    // Rows 0 and 2 with row 0 current: row 0's team becomes the first history and row 2's the
    // second.
    Select(TViewKind::Teams, { 0, 2 }, 0);
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::FormHistory)->trigger(); },
        [&](THistoryForm *form) {
            QCOMPARE(form->FirstHistory().Team, Model(TViewKind::Teams)->Row(0).Team);
            QCOMPARE(form->SecondTeam(), Model(TViewKind::Teams)->Row(2).Team);
            QVERIFY(form->findChild<QFrame *>(QStringLiteral("AwayLine"))->isVisible());
            QTest::mouseClick(Button(form, "OkButton"), Qt::LeftButton);
        }));
    // Reopened with one row selected, the form must drop the second team instead of keeping the
    // earlier one.
    Select(TViewKind::Teams, { 2 }, 2);
    QVERIFY(WhileShown<THistoryForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::FormHistory)->trigger(); },
        [&](THistoryForm *form) {
            QCOMPARE(form->SecondTeam(), 0);
            QVERIFY(!form->findChild<QFrame *>(QStringLiteral("AwayLine"))->isVisible());
            QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("AwayEdit"))->isVisible());
            QVERIFY(form->findChild<QFrame *>(QStringLiteral("HomeLine"))->isVisible());
        }));
}

void TAnalysisTest::historyAgreesWithTheCli()
{
    Open(TSmallLeague());
    Show(TViewKind::Teams);
    for (int row = 0; row < 4; ++row) {
        const int team = Model(TViewKind::Teams)->Row(row).Team;
        const TRun run = RunCli({ QStringLiteral("history"), LeaguePath, QStringLiteral("--team"),
                                  QString::number(team) });
        QCOMPARE(run.ExitCode, 0);
        const QJsonObject series
            = QJsonDocument::fromJson(run.Out).object()[QStringLiteral("series")].toObject();
        Select(TViewKind::Teams, { row }, row);
        QVERIFY(WhileShown<THistoryForm>(
            Form.get(), [&] { ActionById(*Form, TCommand::FormHistory)->trigger(); },
            [&](THistoryForm *form) {
                QTreeWidget *tree = form->Tree();
                // kinds and views follow the tree's first five groups and their three children in
                // order. The sixth group, standings, is read separately below.
                const char *kinds[] = { "form", "wins", "draws", "losses", "goalDifference" };
                const char *views[] = { "overall", "home", "away" };
                for (int g = 0; g < 5; ++g) {
                    for (int v = 0; v < 3; ++v) {
                        tree->setCurrentItem(tree->topLevelItem(g)->child(v));
                        const QJsonArray values
                            = series[QLatin1String(kinds[g])][QLatin1String(views[v])].toArray();
                        QLineSeries *drawn = form->Series(1);
                        QCOMPARE(qsizetype(drawn->count()), values.size());
                        for (int i = 0; i < drawn->count(); ++i)
                            QCOMPARE(drawn->at(i).y(), values[i].toDouble());
                    }
                }
                // The standings group's child 1 is compared with the CLI's "points" series, under
                // "overall".
                tree->setCurrentItem(tree->topLevelItem(5)->child(1));
                const QJsonArray points
                    = series[QStringLiteral("points")][QStringLiteral("overall")].toArray();
                QCOMPARE(qsizetype(form->Series(1)->count()), points.size());
                for (int i = 0; i < form->Series(1)->count(); ++i)
                    QCOMPARE(form->Series(1)->at(i).y(), points[i].toDouble());
            }));
    }
}

// ---------------------------------------------------------------- menu

void TAnalysisTest::analysisMenuEnabling()
{
    Open(TSmallLeague());
    auto *analysis = Form->findChild<QMenu *>(QStringLiteral("AnalysisMenu"));
    auto enabled = [&](const char *name) { return Form->Action(QLatin1String(name))->isEnabled(); };
    struct TCase
    {
        TViewKind View;
        std::vector<int> Rows;
        bool Compare;
        bool History;
    };
    // Compare needs exactly two teams in the Teams view, or exactly one match row in the other
    // views. History needs one or two teams, or one match row. Goals and Score Statistics stay
    // enabled in every case.
    const TCase cases[] = {
        { TViewKind::Teams, {}, false, false },
        { TViewKind::Teams, { 0 }, false, true },
        { TViewKind::Teams, { 0, 1 }, true, true },
        { TViewKind::Teams, { 0, 1, 2 }, false, false },
        { TViewKind::Scores, { 0 }, true, true },
        { TViewKind::Scores, { 0, 1 }, false, false },
        { TViewKind::Forecasts, { 1 }, true, true },
        { TViewKind::Forecasts, { 1, 2 }, false, false },
    };
    for (const TCase &c : cases) {
        Show(c.View);
        QTreeView *view = View(c.View);
        // Only the selection changes and the current index is left alone, unlike Select.
        view->clearSelection();
        for (int row : c.Rows)
            view->selectionModel()->select(Model(c.View)->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        emit analysis->aboutToShow();
        const QString what = QStringLiteral("view %1, %2 rows").arg(int(c.View)).arg(c.Rows.size());
        QVERIFY2(enabled("CompareTeamsMenu") == c.Compare, qPrintable(what));
        QVERIFY2(enabled("HistoryMenu") == c.History, qPrintable(what));
        QVERIFY2(enabled("FormHistory") == c.History, qPrintable(what));
        QVERIFY2(enabled("GoalsMenu"), qPrintable(what));
        QVERIFY2(enabled("ScoreStatisticsMenu"), qPrintable(what));
    }
}

// QTEST_MAIN builds the application and runs every private slot as a test. The moc include
// supplies the Q_OBJECT code for a class defined in this .cpp file.
QTEST_MAIN(TAnalysisTest)
#include "analysis_test.moc"
