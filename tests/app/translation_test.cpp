/*
 * Runs the program with German translations installed and checks the result from the keyboard. It
 * walks every menu of the menu bar by its Alt mnemonic and checks that mnemonics do not clash. It
 * also checks help topics, the language choice in the preferences and its storage, English staying
 * untranslated, and German decimal commas on chart axes. The fixture starts a window on a small
 * league before each test, and cleanup installs the C locale again. Mnemonic and KeyOf turn menu
 * texts into the key presses a user would make.
 */
#include "app/insight/chart_room.h"
#include "app/main/help.h"
#include "app/main/help_window.h"
#include "app/main/main_form.h"
#include "app/main/ui_language.h"
#include "app/main/view_model.h"
#include "app/prefs/preferences_form.h"
#include "app_fixtures.h"
#include "dialog_watch.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <QValueAxis>

#include <map>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

// The letter after '&' in a menu or button text, lower case; 0 for none.
QChar Mnemonic(const QString &text)
{
    // The bound stops before the last character, so a trailing '&' gives no letter. A doubled "&&"
    // is a literal ampersand and is skipped as a pair; for "A&nalyse" the result is 'n'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

Qt::Key KeyOf(QChar letter)
{
    // Qt's letter keys have the codes of the upper-case letters, so 'n' becomes 'N', which is
    // Qt::Key_N.
    return Qt::Key(letter.toUpper().unicode());
}

} // namespace

// The program in German: the menus walked by keyboard, help in German, the
// language choice in the preferences.
class TTranslationTest final : public QObject, private TMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uiLocaleFollowsTheChoice_data();
    void uiLocaleFollowsTheChoice();
    void mainMenusWalkInGermanByKeyboard();
    void helpOpensInGerman();
    void languageIsChosenInThePreferences();
    void englishStaysEnglish();
    void chartAxisNumbersInGerman();

private:
    // Opens the menu bar's menu titled `title` with Alt and its mnemonic and
    // checks that its items' mnemonics are all different.
    QMenu *OpenMenu(const QString &title);
};

void TTranslationTest::initTestCase()
{
    StartTestProgram();
}

void TTranslationTest::init()
{
    // Translations go in before the window is built, so its menus and labels are made in German.
    QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    QVERIFY(StartFolder());
    const QString path = TSmallLeague().Write(Dir->filePath(QStringLiteral("small.kvl")));
    TMainFormOptions options = FormOptions();
    options.CommandLineLeague = path;
    QVERIFY(ShowMainWindow(options));
}

void TTranslationTest::cleanup()
{
    Finish();
    // Runs after Finish, so the next test starts with no German left over until its own init
    // installs it again.
    InstallTranslations(QLocale::c());
}

QMenu *TTranslationTest::OpenMenu(const QString &title)
{
    // The window must be active for the Alt keystroke to reach its menu bar.
    Activate();
    QMenu *menu = nullptr;
    for (QAction *action : Form->menuBar()->actions()) {
        // Titles are compared exactly, '&' included, so the caller passes the translated text as
        // shown.
        if (action->text() == title)
            menu = action->menu();
    }
    if (!menu) {
        // A warning and nullptr let the caller's QVERIFY fail with the reason already in the log.
        qWarning("no menu %s", qPrintable(title));
        return nullptr;
    }
    QTest::keyClick(Form.get(), KeyOf(Mnemonic(title)), Qt::AltModifier);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) {
        qWarning("Alt+%s did not open %s", qPrintable(QString(Mnemonic(title))), qPrintable(title));
        return nullptr;
    }
    return menu;
}

void TTranslationTest::uiLocaleFollowsTheChoice_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    // SystemLanguage follows the system locale, whatever its language.
    QTest::newRow("system German") << SystemLanguage << "de_AT"
                                   << "de_AT";
    QTest::newRow("system French") << SystemLanguage << "fr_FR"
                                   << "fr_FR";
    // An explicit choice overrides the system language; English gives en_US.
    QTest::newRow("English over German") << EnglishLanguage << "de_DE"
                                         << "en_US";
    QTest::newRow("German over French") << GermanLanguage << "fr_FR"
                                        << "de_DE";
    // Choosing German under a German-speaking system keeps that system's country, so de_CH stays
    // de_CH.
    QTest::newRow("German keeps the country") << GermanLanguage << "de_CH"
                                              << "de_CH";
    // A choice the code does not know falls back to the system locale.
    QTest::newRow("unknown choice") << QStringLiteral("xx") << "de_DE"
                                    << "de_DE";
}

void TTranslationTest::uiLocaleFollowsTheChoice()
{
    QFETCH(QString, choice);
    QFETCH(QString, system);
    QFETCH(QString, expected);
    QCOMPARE(UiLocale(choice, QLocale(system)).name(), expected);
}

void TTranslationTest::mainMenusWalkInGermanByKeyboard()
{
    // Each menu of the menu bar, opened by its German mnemonic, with the first
    // item it shows.
    const std::map<QString, QString> firstItems {
        { QStringLiteral("&Datei"), QStringLiteral("&Neu...") },
        { QStringLiteral("&Bearbeiten"), QStringLiteral("&Rückgängig") },
        { QStringLiteral("&Ansicht"), QStringLiteral("&Mannschaften") },
        { QStringLiteral("&Suchen"), QStringLiteral("&Suchen...") },
        { QStringLiteral("A&nalyse"), QStringLiteral("Mannschaften &vergleichen") },
        { QStringLiteral("&Hilfe"), QStringLiteral("&Inhalt der Hilfe") },
    };
    QStringList titles;
    QList<QChar> barLetters;
    // No two menu-bar titles may share a mnemonic, or Alt with that letter could not reach both.
    for (QAction *action : Form->menuBar()->actions()) {
        titles << action->text();
        QVERIFY2(!barLetters.contains(Mnemonic(action->text())), qPrintable(action->text()));
        barLetters << Mnemonic(action->text());
    }
    // The bar must have exactly the six menus listed, no more and no fewer.
    QCOMPARE(titles.size(), int(firstItems.size()));
    for (const auto &[title, first] : firstItems) {
        QVERIFY2(titles.contains(title), qPrintable(titles.join(QLatin1Char(' '))));
        QMenu *menu = OpenMenu(title);
        QVERIFY(menu);
        QList<QChar> letters;
        QString shownFirst;
        for (QAction *item : menu->actions()) {
            // Separators and hidden items are skipped. Every item left needs a mnemonic that no
            // other shown item in the same menu uses.
            if (item->isSeparator() || !item->isVisible())
                continue;
            if (shownFirst.isEmpty())
                shownFirst = item->text();
            const QChar letter = Mnemonic(item->text());
            QVERIFY2(!letter.isNull(), qPrintable(item->text()));
            QVERIFY2(!letters.contains(letter),
                     qPrintable(title + QStringLiteral(": ") + item->text()));
            letters << letter;
        }
        QCOMPARE(shownFirst, first);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 2000);
        // Clearing the active action resets the bar, so the next Alt press opens a menu fresh
        // instead of moving inside the old one.
        Form->menuBar()->setActiveAction(nullptr);
    }

    // A submenu by its letter: Analyse > Verlauf, for a team clicked on.
    QTreeView *teams = Form->Views().View(TViewKind::Teams);
    // A team row is clicked first, so the history charts have a team to show.
    QTest::mouseClick(
        teams->viewport(), Qt::LeftButton, {},
        teams->visualRect(Form->Views().Model(TViewKind::Teams)->index(0, 0)).center());
    QMenu *analysis = OpenMenu(QStringLiteral("A&nalyse"));
    QVERIFY(analysis);
    QTest::keyClick(analysis, Qt::Key_L);
    QMenu *history = nullptr;
    // The last item with a submenu is taken as the one L opened.
    for (QAction *item : analysis->actions()) {
        if (item->menu())
            history = item->menu();
    }
    QVERIFY(history);
    QTRY_VERIFY_WITH_TIMEOUT(history->isVisible(), 2000);
    QStringList charts;
    for (QAction *item : history->actions())
        charts << item->text();
    QCOMPARE(charts,
             QStringList({ QStringLiteral("&Form"), QStringLiteral("&Siege"),
                           QStringLiteral("&Unentschieden"), QStringLiteral("&Niederlagen"),
                           QStringLiteral("&Tordifferenz"), QStringLiteral("T&abelle") }));
    QTest::keyClick(history, Qt::Key_Escape);
    QTest::keyClick(analysis, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!analysis->isVisible(), 2000);

    // The league statistics bar speaks German, numbers with a decimal comma.
    const QList<QLabel *> labels = Form->findChildren<QLabel *>();
    // The statistics label must start with the German text and show a comma, meaning a decimal
    // number in German form.
    const bool averageShown = std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->text().startsWith(QStringLiteral("Im Schnitt "))
            && label->text().contains(QLatin1Char(','));
    });
    QVERIFY(averageShown);
}

void TTranslationTest::helpOpensInGerman()
{
    // With German installed, help topics resolve under the "de" folder.
    QCOMPARE(HelpTopicPath(9), QStringLiteral(":/help/de/topic-9.html"));
    QMenu *help = OpenMenu(QStringLiteral("&Hilfe"));
    QVERIFY(help);
    QTest::keyClick(help, Qt::Key_I);
    QTRY_VERIFY_WITH_TIMEOUT(HelpWindow() && HelpWindow()->isVisible(), 3000);
    auto *browser = HelpWindow()->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    QVERIFY(browser);
    QVERIFY2(browser->source().path().startsWith(QStringLiteral("/help/de/topic-")),
             qPrintable(browser->source().toString()));
    QVERIFY(HelpWindow()->windowTitle().endsWith(QStringLiteral("Kelvora-Hilfe")));
    // The window's current topic must agree with the page the browser is on.
    QCOMPARE(HelpWindow()->CurrentTopic(), HelpTopicOfUrl(browser->source()));
}

void TTranslationTest::languageIsChosenInThePreferences()
{
    bool seen = false;
    // The handler is registered before the dialog is opened, because the dialog is modal and would
    // block the code that opens it.
    WhenShown<TPreferencesForm>(
        Form.get(),
        [](TPreferencesForm *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Einstellungen"));
            auto *combo = form->findChild<QComboBox *>(QStringLiteral("LanguageComboBox"));
            QVERIFY(combo);
            QCOMPARE(combo->currentText(), QStringLiteral("Systemstandard"));
            auto *note = form->findChild<QLabel *>(QStringLiteral("LanguageNoteLabel"));
            QVERIFY(note && note->isVisible());
            QCOMPARE(note->text(),
                     QStringLiteral("Die Sprache wechselt beim nächsten Start von Kelvora."));
            // The last entry of the list is German.
            combo->setFocus();
            // End selects the last entry of the list, which must be German.
            QTest::keyClick(combo, Qt::Key_End);
            QCOMPARE(combo->currentText(), QStringLiteral("Deutsch"));
            QTest::keyClick(form, Qt::Key_Return);
        },
        &seen);
    QMenu *edit = OpenMenu(QStringLiteral("&Bearbeiten"));
    QVERIFY(edit);
    // E opens the preferences from the Bearbeiten menu, and the handler above then runs on it.
    QTest::keyClick(edit, Qt::Key_E);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(Form->Preferences().Language, GermanLanguage, 2000);
    // Kept for the next start: written when the window closes.
    QVERIFY(Form->close());
    QCOMPARE(StoredLanguageChoice(*Settings), GermanLanguage);
}

void TTranslationTest::englishStaysEnglish()
{
    // The German window and any help window are closed before English is installed, so no German
    // text is left on screen.
    Form.reset();
    CloseAllHelp();
    // For English, InstallTranslations must return false, and help paths have no language folder.
    QVERIFY(!InstallTranslations(UiLocale(EnglishLanguage)));
    QCOMPARE(HelpTopicPath(9), QStringLiteral(":/help/topic-9.html"));
    QVERIFY(ShowMainWindow());
    QStringList titles;
    for (QAction *action : Form->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles,
             QStringList({ QStringLiteral("&File"), QStringLiteral("&Edit"),
                           QStringLiteral("&View"), QStringLiteral("&Search"),
                           QStringLiteral("&Analysis"), QStringLiteral("&Help") }));
}

void TTranslationTest::chartAxisNumbersInGerman()
{
    // A chart as the windows make theirs: decimals on one axis, whole numbers
    // on the other; both sets of labels must show, the decimals with a comma.
    auto *chart = new QChart;
    LocalizeChartNumbers(chart);
    auto *line = new QLineSeries;
    line->append(1, 0.25);
    line->append(4, 0.75);
    chart->addSeries(line);
    // Four ticks over 1 to 4 give the labels 1, 2, 3 and 4.
    auto *rounds = new QValueAxis(chart);
    rounds->setRange(1, 4);
    rounds->setTickCount(4);
    rounds->setLabelFormat(QStringLiteral("%.0f"));
    // Five ticks over 0 to 1 give steps of 0.25, which in German are 0,00, 0,25, 0,50, 0,75 and
    // 1,00.
    auto *shares = new QValueAxis(chart);
    shares->setRange(0.0, 1.0);
    shares->setTickCount(5);
    shares->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(rounds, Qt::AlignBottom);
    chart->addAxis(shares, Qt::AlignLeft);
    line->attachAxis(rounds);
    line->attachAxis(shares);
    CompactChart(chart);
    QChartView view(chart);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto labels = [&view] {
        QStringList texts;
        for (QGraphicsItem *item : view.scene()->items()) {
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                texts << text->toPlainText();
        }
        return texts;
    };
    // The labels appear only after the chart lays itself out, so the test waits for one of them
    // before reading the rest.
    QTRY_VERIFY_WITH_TIMEOUT(labels().contains(QStringLiteral("0,50")), 2000);
    const QStringList shown = labels();
    for (const char *expected : { "0,00", "0,25", "0,75", "1,00", "1", "2", "3", "4" })
        QVERIFY2(shown.contains(QLatin1String(expected)), qPrintable(shown.join(u'|')));
    // No label may contain a point, so every decimal must use the comma.
    QVERIFY2(!shown.join(u'|').contains(u'.'), qPrintable(shown.join(u'|')));
}

QTEST_MAIN(TTranslationTest)
#include "translation_test.moc"
