// League Setup's "Previous season" field, driven as a user does: typed, chosen
// with Browse..., cleared; kept with the league through a save; a file that
// cannot be used is said on the status line and the model works without it.
#include "app/edit/league_setup_form.h"
#include "app/main/file_dialog.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app_fixtures.h"
#include "core/league/league_file.h"
#include "dialog_watch.h"
#include "support/league_builder.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// Builds six played rounds of two matches among teams 1 to 4, plus one upcoming round-7 match
// between teams 1 and 2. For round 1, m = 0 gives home 1+(1%4) = 2, away 1+(4%4) = 1, score 1-0; m
// = 1 gives home 3, away 4, score 2-1. The home and away offsets differ by 3 or 1 modulo 4, so a
// team never meets itself, and each round uses all four teams once.
TMatchList SomeMatches()
{
    TMatchList list;
    for (quint16 round = 1; round <= 6; ++round) {
        for (quint16 m = 0; m < 2; ++m) {
            const quint16 home = quint16(1 + (m + round) % 4);
            const quint16 away = quint16(1 + (3 - m + round) % 4);
            list.Prepend(Played(round, home, away, quint16((round + m) % 3), quint16(m)));
        }
    }
    list.Prepend(Upcoming(7, 1, 2));
    return list;
}

// Focus comes first so the key events reach the edit; select-all plus Backspace empties it, so the
// typed text replaces the old value, and an empty text leaves the field empty.
void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

class TPreviousSeasonTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { StartTestProgram(); }
    // Runs before each test, so every test gets its own folder in Dir.
    void init() { QVERIFY(StartFolder()); }
    void cleanup() { Finish(); }

    void fieldIsTypedBrowsedAndCleared();
    void mainWindowKeepsTheFileAndSaysWhenItCannotBeUsed();
};

void TPreviousSeasonTest::fieldIsTypedBrowsedAndCleared()
{
    // The file name has a space in it and is an absolute path inside the test folder.
    const QString chosen = Dir->filePath(QStringLiteral("season 2013.kvl"));
    struct TCase
    {
        const char *Name;
        QString Before;
        std::function<void(TLeagueSetupForm &)> Act;
        QString After;
    };
    // Each case gives the field's starting value, what the user does, and the value the league
    // must hold after OK.
    const std::vector<TCase> cases {
        { "typed",
          {},
          [](TLeagueSetupForm &form) {
              // The typed path has spaces at both ends; the league must keep it trimmed, still
              // relative.
              TypeInto(form.PreviousSeasonEdit, QStringLiteral("  ../2013/E0.kvl "));
          },
          QStringLiteral("../2013/E0.kvl") },
        { "browsed", QStringLiteral("old.kvl"),
          [&](TLeagueSetupForm &form) {
              // The next Browse dialog returns this name without showing a window. In the
              // cancelled case, an empty name must leave "old.kvl" in the field.
              TFileDialogs::SetNextFileName(chosen);
              form.PreviousSeasonButton->setFocus();
              // Space on the focused button is the keyboard path; the cancelled case uses the
              // mouse instead.
              QTest::keyClick(form.PreviousSeasonButton, Qt::Key_Space);
              QCOMPARE(form.PreviousSeasonEdit->text(), chosen);
          },
          chosen },
        { "browse cancelled", QStringLiteral("old.kvl"),
          [](TLeagueSetupForm &form) {
              TFileDialogs::SetNextFileName(QString());
              QTest::mouseClick(form.PreviousSeasonButton, Qt::LeftButton);
          },
          QStringLiteral("old.kvl") },
        { "cleared", QStringLiteral("old.kvl"),
          [](TLeagueSetupForm &form) { TypeInto(form.PreviousSeasonEdit, QString()); }, QString() },
    };
    for (const TCase &c : cases) {
        // A fresh league and form for each case, so no case sees what an earlier one left.
        TLeague league = MakeNumberedLeague(4);
        league.Name = QStringLiteral("Liga");
        league.PreviousSeasonFile = c.Before;
        TLeagueSetupForm form;
        form.League = league;
        form.show();
        QApplication::setActiveWindow(&form);
        // The form must be the active window, or the focus and key clicks would not reach its
        // widgets.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The field sits on the standings page, so it must be visible before anything is typed or
        // clicked.
        form.SwitchTo(TLeagueSetupForm::StandingsPage);
        QVERIFY2(form.PreviousSeasonEdit->isVisible(), c.Name);
        QCOMPARE(form.PreviousSeasonEdit->text(), c.Before);
        c.Act(form);
        // Only OK copies the field into form.League, so that is read after the click.
        QTest::mouseClick(form.OkButton, Qt::LeftButton);
        QVERIFY2(!form.Cancelled, c.Name);
        QCOMPARE(form.League.PreviousSeasonFile, c.After);
    }
}

void TPreviousSeasonTest::mainWindowKeepsTheFileAndSaysWhenItCannotBeUsed()
{
    const QString previousFile = Dir->filePath(QStringLiteral("previous.kvl"));
    TLeague previous = MakeNumberedLeague(4);
    previous.Name = QStringLiteral("Liga 2013");
    WriteLeagueFile(previous, SomeMatches(), QImage(), previousFile);
    const QString leagueFile = Dir->filePath(QStringLiteral("league.kvl"));
    TLeague league = MakeNumberedLeague(4);
    league.Name = QStringLiteral("Liga 2014");
    // The name is relative and no such file is written, so the open cannot load it.
    league.PreviousSeasonFile = QStringLiteral("missing.kvl");
    WriteLeagueFile(league, SomeMatches(), QImage(), leagueFile);

    QVERIFY(ShowMainWindow());
    QVERIFY(Form->OpenLeagueFile(leagueFile));
    // The open still succeeds. The failure shows only on the status line, and no previous season
    // is loaded.
    QVERIFY2(Form->StatusLine().Text().contains(QStringLiteral("missing.kvl cannot be read")),
             qPrintable(Form->StatusLine().Text()));
    QCOMPARE(Form->Session().PreviousSeason(), nullptr);

    // Edit > League Setup: the Browse button chooses the real file.
    const bool seen = WhileShown<TLeagueSetupForm>(
        Form.get(), [&] { ActionById(*Form, TCommand::LeagueSetup)->trigger(); },
        [&](TLeagueSetupForm *form) {
            form->SwitchTo(TLeagueSetupForm::StandingsPage);
            QCOMPARE(form->PreviousSeasonEdit->text(), QStringLiteral("missing.kvl"));
            // The real file is handed to the Browse dialog, replacing "missing.kvl".
            TFileDialogs::SetNextFileName(previousFile);
            QTest::mouseClick(form->PreviousSeasonButton, Qt::LeftButton);
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
        });
    QVERIFY(seen);
    // Accepting the dialog updates the session's league, loads the previous season and takes the
    // old message off the status line.
    QCOMPARE(Form->Session().League().PreviousSeasonFile, previousFile);
    QVERIFY(Form->Session().PreviousSeason() != nullptr);
    QVERIFY(!Form->StatusLine().Text().contains(QStringLiteral("cannot be read")));

    // Saved with the league, read back by the next open.
    ActionById(*Form, TCommand::SaveLeague)->trigger();
    // The saved file is read directly, not through the window, so the check covers what is on
    // disk.
    const TLoaded<TLeagueFileContents> saved = ReadLeagueFile(leagueFile);
    QVERIFY(saved.Ok());
    QCOMPARE(saved->League.PreviousSeasonFile, previousFile);
}

QTEST_MAIN(TPreviousSeasonTest)
#include "previous_season_test.moc"
