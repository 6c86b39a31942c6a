/*
 * Adds or edits one match entry in one of four modes: add score, edit score, add forecast and edit
 * forecast. FormShow reads League, MatchList, Entry, EditedEntry, DialogMode, Today and TeamFont,
 * so these must be set before the dialog is shown. It sets the title, fills the two team boxes,
 * the date, round, scores and odds, and ApplyLayout hides the score and closing-odds fields when
 * ScoresShown() is false. OkButtonClick checks the fields one by one and stops at the first wrong
 * one with a message and focus on that field. Only when every check passes does it write Entry,
 * clear Cancelled and accept. RebuildTeamLists keeps the two team boxes from offering the same
 * team, with Rebuilding guarding against the change signals it causes itself.
 */
#include "app/edit/add_edit_match_form.h"

#include "app/edit/odds_edits.h"
#include "app/edit/spin_edit.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "core/league/edit_rules.h"

#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace kelvora {

namespace {

// The highest goal count that can be entered is one below UnknownGoals, which marks a score that
// is not known.
constexpr int MaxGoals = UnknownGoals - 1;
constexpr int ScoreLength = 4;
constexpr int RoundLength = 4;
// How many rows an open team list shows.
constexpr int ComboRows = 10;
// Design sizes of the client area; the layout may need more at large fonts.
constexpr int DesignWidth = 338;
constexpr int DesignHeight = 188;
constexpr int DesignHeightWithoutScores = 156;

// The first character of a team name as a key compares, case ignored.
bool StartsWithKey(const QString &name, QChar key)
{
    // Key 'b' matches both "Bears" and "bears"; an empty name never matches.
    return !name.isEmpty() && name.at(0).toUpper() == key.toUpper();
}

// A new forecast is for the coming round: the one after the last round played,
// at least 1 and at most the highest round there is.
int NextForecastRound(const TMatchList &list)
{
    // Finds the highest round number among played entries, not the latest date. With nothing
    // played it stays 0 and the result is round 1; a last played round of 7 gives 8, and MaxRound
    // stays MaxRound.
    int lastPlayed = 0;
    for (const TMatchEntry &e : list) {
        if (e.IsPlayed())
            lastPlayed = std::max(lastPlayed, int(e.Round));
    }
    return std::clamp(lastPlayed + 1, 1, int(MaxRound));
}

} // namespace

TAddEditMatchForm::TAddEditMatchForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AddEditMatchForm"));
    setWindowTitle(tr("Add Score Entry"));

    HomeComboBox = new QComboBox(this);
    HomeComboBox->setObjectName(QStringLiteral("HomeComboBox"));
    AwayComboBox = new QComboBox(this);
    AwayComboBox->setObjectName(QStringLiteral("AwayComboBox"));
    for (QComboBox *box : { HomeComboBox, AwayComboBox }) {
        box->setMaxVisibleItems(ComboRows);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(10);
        // The filter sends key presses and double clicks of both team boxes to eventFilter.
        box->installEventFilter(this);
    }
    auto *homeLabel = new QLabel(tr("H&ome:"), this);
    homeLabel->setBuddy(HomeComboBox);
    auto *awayLabel = new QLabel(tr("&Away:"), this);
    awayLabel->setBuddy(AwayComboBox);
    auto *versus = new QLabel(tr("VS."), this);
    versus->setAlignment(Qt::AlignCenter);

    HomeScoreEdit = new TSpinEdit(0, MaxGoals, ScoreLength, this);
    HomeScoreEdit->setObjectName(QStringLiteral("HomeScoreEdit"));
    AwayScoreEdit = new TSpinEdit(0, MaxGoals, ScoreLength, this);
    AwayScoreEdit->setObjectName(QStringLiteral("AwayScoreEdit"));
    ScoreColon = new QLabel(QStringLiteral(":"), this);
    ScoreColon->setObjectName(QStringLiteral("ScoreColonLabel"));
    QFont bold = ScoreColon->font();
    bold.setBold(true);
    ScoreColon->setFont(bold);
    ScoreColon->setAlignment(Qt::AlignCenter);
    for (TSpinEdit *edit : { HomeScoreEdit, AwayScoreEdit })
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 30);

    DatePicker = new QDateEdit(this);
    DatePicker->setObjectName(QStringLiteral("DatePicker"));
    DatePicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DatePicker->setCalendarPopup(true);
    DatePicker->setMinimumDate(QDate(1601, 1, 1));
    DatePicker->setMaximumDate(QDate(9999, 12, 31));
    DatePicker->setMinimumWidth(
        DatePicker->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    auto *dateLabel = new QLabel(tr("&Date:"), this);
    dateLabel->setBuddy(DatePicker);

    RoundLabeledEdit = new TSpinEdit(1, MaxRound, RoundLength, this);
    RoundLabeledEdit->setObjectName(QStringLiteral("RoundLabeledEdit"));
    RoundLabeledEdit->setMinimumWidth(
        RoundLabeledEdit->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 30);
    auto *roundLabel = new QLabel(tr("&Round:"), this);
    roundLabel->setBuddy(RoundLabeledEdit);

    OpeningOddsEdits = new TOddsEdits(QStringLiteral("OpeningOdds"), this);
    auto *openingLabel = new QLabel(tr("O&dds 1/X/2:"), this);
    // The mnemonic of "O&dds" focuses the first of the three opening odds edits.
    openingLabel->setBuddy(OpeningOddsEdits->Edits[0]);
    ClosingOddsEdits = new TOddsEdits(QStringLiteral("ClosingOdds"), this);
    ClosingOddsLabel = new QLabel(tr("C&losing odds:"), this);
    ClosingOddsLabel->setBuddy(ClosingOddsEdits->Edits[0]);
    auto *oddsGrid = new QGridLayout;
    oddsGrid->addWidget(openingLabel, 0, 0);
    oddsGrid->addWidget(OpeningOddsEdits, 0, 1);
    oddsGrid->addWidget(ClosingOddsLabel, 1, 0);
    oddsGrid->addWidget(ClosingOddsEdits, 1, 1);
    oddsGrid->setColumnStretch(1, 1);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(homeLabel, 0, 0);
    grid->addWidget(awayLabel, 0, 2);
    grid->addWidget(HomeComboBox, 1, 0);
    grid->addWidget(versus, 1, 1);
    grid->addWidget(AwayComboBox, 1, 2);
    grid->addWidget(HomeScoreEdit, 2, 0, Qt::AlignRight);
    grid->addWidget(ScoreColon, 2, 1);
    grid->addWidget(AwayScoreEdit, 2, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(DatePicker);
    dateRow->addStretch();
    dateRow->addWidget(roundLabel);
    dateRow->addWidget(RoundLabeledEdit);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(dateRow);
    layout->addLayout(oddsGrid);
    layout->addStretch();
    layout->addLayout(buttons);

    // Tab runs through the teams, the scores, the date, the round, the three opening odds, the
    // three closing odds, then OK.
    setTabOrder(HomeComboBox, AwayComboBox);
    setTabOrder(AwayComboBox, HomeScoreEdit);
    setTabOrder(HomeScoreEdit, AwayScoreEdit);
    setTabOrder(AwayScoreEdit, DatePicker);
    setTabOrder(DatePicker, RoundLabeledEdit);
    QWidget *previous = RoundLabeledEdit;
    for (TOddsEdits *odds : { OpeningOddsEdits, ClosingOddsEdits }) {
        for (QLineEdit *edit : odds->Edits) {
            setTabOrder(previous, edit);
            previous = edit;
        }
    }
    setTabOrder(previous, OkButton);

    // While RebuildTeamLists refills the boxes, Rebuilding is set, so the signals from clearing,
    // adding and selecting items do not start another rebuild.
    connect(HomeComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Rebuilding)
            HomeComboBoxChange();
    });
    connect(AwayComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Rebuilding)
            AwayComboBoxChange();
    });
    // Records only user changes. FormShow blocks signals while it sets the date and clears the
    // flag afterwards.
    connect(DatePicker, &QDateEdit::dateChanged, this, [this] { DateTouched = true; });
    connect(OkButton, &QPushButton::clicked, this, &TAddEditMatchForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TAddEditMatchForm::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TAddEditMatchForm::HelpButtonClick);
}

// The team number is stored as item data. An index out of range, such as -1 from an empty box,
// gives 0, meaning no team.
int TAddEditMatchForm::TeamOf(const QComboBox *box, int index)
{
    if (index < 0 || index >= box->count())
        return 0;
    return box->itemData(index, Qt::UserRole).toInt();
}

THelpTopic TAddEditMatchForm::HelpTopic() const
{
    switch (DialogMode) {
    case AddForecast:
        return THelpTopic::AddForecast;
    case EditScore:
        return THelpTopic::EditScore;
    case EditForecast:
        return THelpTopic::EditForecast;
    default:
        return THelpTopic::AddScore;
    }
}

void TAddEditMatchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Lists team numbers 1..TeamCount, capped at MaxTeams, in locale collation order with case
// ignored. The sort is stable, so equal names keep their number order.
std::vector<int> TAddEditMatchForm::SortedTeams() const
{
    std::vector<int> teams;
    const int count = std::min(int(League.TeamCount), MaxTeams);
    for (int t = 1; t <= count; ++t)
        teams.push_back(t);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(teams.begin(), teams.end(), [&](int a, int b) {
        return collator.compare(League.Teams[a].Name, League.Teams[b].Name) < 0;
    });
    return teams;
}

// Adds every team except excludedTeam and selects selectedTeam if it is present. Otherwise it
// selects the first item, or none in an empty box. An excludedTeam of 0 excludes nothing, since
// team numbers start at 1.
void TAddEditMatchForm::FillBox(QComboBox *box, int excludedTeam, int selectedTeam)
{
    box->clear();
    for (const int t : SortedTeams()) {
        if (t != excludedTeam)
            box->addItem(League.Teams[t].Name, t);
    }
    const int index = box->findData(selectedTeam, Qt::UserRole);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

// The away box is filled first, without the home team, and then the home box without the away team
// just chosen. For example, with teams A (1) and B (2), home 0 and away 0: the away box shows A,
// the home box excludes 1 and shows B, and because 2 differs from 0 the away box is refilled
// without 2 and keeps A.
void TAddEditMatchForm::RebuildTeamLists(int home, int away)
{
    Rebuilding = true;
    FillBox(AwayComboBox, home, away);
    FillBox(HomeComboBox, TeamOf(AwayComboBox, AwayComboBox->currentIndex()), home);
    // The home box may have given way (no team chosen yet): the away box then
    // must not keep the team the home box now shows.
    const int shownHome = TeamOf(HomeComboBox, HomeComboBox->currentIndex());
    if (shownHome != home)
        FillBox(AwayComboBox, shownHome, TeamOf(AwayComboBox, AwayComboBox->currentIndex()));
    Rebuilding = false;
    // The remembered teams are what the other box's next change keeps. OK is enabled only with two
    // teams chosen, so a league with fewer than two teams cannot be confirmed.
    LastHomeTeam = TeamOf(HomeComboBox, HomeComboBox->currentIndex());
    LastAwayTeam = TeamOf(AwayComboBox, AwayComboBox->currentIndex());
    OkButton->setEnabled(LastHomeTeam != 0 && LastAwayTeam != 0);
}

void TAddEditMatchForm::HomeComboBoxChange()
{
    // A home change keeps the remembered away team; AwayComboBoxChange does the same with the home
    // team.
    RebuildTeamLists(TeamOf(HomeComboBox, HomeComboBox->currentIndex()), LastAwayTeam);
}

void TAddEditMatchForm::AwayComboBoxChange()
{
    RebuildTeamLists(LastHomeTeam, TeamOf(AwayComboBox, AwayComboBox->currentIndex()));
}

// Returns true when the key is consumed. Alt combinations pass through so mnemonics work. Home and
// End jump to the first and last item, and a letter or digit selects the first name starting with
// it. Any other key reaches the box as usual. Qt's key codes for A..Z and 0..9 equal their
// uppercase ASCII codes, so the key converts straight to a QChar.
bool TAddEditMatchForm::ComboBoxKeyDown(QComboBox *box, QKeyEvent *event)
{
    if (event->modifiers() & Qt::AltModifier)
        return false;
    const int key = event->key();
    int index = -1;
    if (key == Qt::Key_Home) {
        index = 0;
    } else if (key == Qt::Key_End) {
        index = box->count() - 1;
    } else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        const QChar typed { char16_t(key) };
        for (int i = 0; i < box->count(); ++i) {
            if (StartsWithKey(box->itemText(i), typed)) {
                index = i;
                break;
            }
        }
        // A letter no name starts with selects nothing, and nothing else either.
        if (index < 0)
            return true;
    } else {
        return false;
    }
    // End in an empty box gives -1, which this check skips.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
    return true;
}

bool TAddEditMatchForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QComboBox *>(watched);
    if (box && (box == HomeComboBox || box == AwayComboBox)) {
        if (event->type() == QEvent::KeyPress)
            return ComboBoxKeyDown(box, static_cast<QKeyEvent *>(event));
        // A double click opens the list, and the event is consumed.
        if (event->type() == QEvent::MouseButtonDblClick) {
            box->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAddEditMatchForm::FormShow()
{
    switch (DialogMode) {
    case AddForecast:
        setWindowTitle(tr("Add Forecast Entry"));
        break;
    case EditScore:
        setWindowTitle(tr("Edit Score Entry"));
        break;
    case EditForecast:
        setWindowTitle(tr("Edit Forecast Entry"));
        break;
    default:
        setWindowTitle(tr("Add Score Entry"));
        break;
    }
    HomeComboBox->setFont(TeamFont);
    AwayComboBox->setFont(TeamFont);

    // Setting the date below emits no dateChanged; DateTouched is cleared after the block in any
    // case.
    DatePicker->blockSignals(true);
    if (EditMode()) {
        // Editing starts from the stored teams, round, goals and date of Entry.
        RebuildTeamLists(Entry.HomeTeam, Entry.AwayTeam);
        RoundLabeledEdit->SetText(QString::number(Entry.Round));
        HomeScoreEdit->SetText(QString::number(Entry.HomeGoals));
        AwayScoreEdit->SetText(QString::number(Entry.AwayGoals));
        // A stored date that is no calendar date shows as the nearest day of
        // its month; OK keeps the stored one unless the user changes the date.
        QDate shown(Entry.Year, Entry.Month, 1);
        // Day 31 stored for a 30-day month shows as day 30. An invalid year or month falls back to
        // Today, or to the system date if Today is not set.
        if (shown.isValid())
            shown = QDate(Entry.Year, Entry.Month,
                          std::clamp(int(Entry.Day), 1, shown.daysInMonth()));
        else
            shown = Today.isValid() ? Today : QDate::currentDate();
        DatePicker->setDate(shown);
    } else {
        // A new entry starts with the first two teams in name order and a round taken from
        // MatchList: the next round after the played ones for a forecast, DefaultRound otherwise.
        // It also gets the current date and 0:0. Entry is reset so that the odds below show from a
        // default entry and nothing from an earlier use carries over.
        const std::vector<int> teams = SortedTeams();
        RebuildTeamLists(teams.size() > 0 ? teams[0] : 0, teams.size() > 1 ? teams[1] : 0);
        int round = 1;
        if (MatchList)
            round = DialogMode == AddForecast ? NextForecastRound(*MatchList)
                                              : DefaultRound(*MatchList);
        RoundLabeledEdit->SetText(QString::number(round));
        DatePicker->setDate(Today.isValid() ? Today : QDate::currentDate());
        HomeScoreEdit->SetText(QStringLiteral("0"));
        AwayScoreEdit->SetText(QStringLiteral("0"));
        Entry = TMatchEntry();
        Entry.HomeGoals = 0;
        Entry.AwayGoals = 0;
    }
    DatePicker->blockSignals(false);
    DateTouched = false;
    OpeningOddsEdits->Show(Entry.OpeningOdds);
    ClosingOddsEdits->Show(Entry.ClosingOdds);

    // The layout follows the filling. An edited forecast then starts with empty score fields,
    // which OK reads as an unknown result if both stay empty.
    ApplyLayout();
    if (DialogMode == EditForecast) {
        HomeScoreEdit->SetText(QString());
        AwayScoreEdit->SetText(QString());
    }
    // Cancelled stays true unless OkButtonClick succeeds, so every other way of closing counts as
    // a cancel.
    Cancelled = true;
    HomeComboBox->setFocus();
}

void TAddEditMatchForm::ApplyLayout()
{
    const bool scores = ScoresShown();
    HomeScoreEdit->setVisible(scores);
    AwayScoreEdit->setVisible(scores);
    ScoreColon->setVisible(scores);
    // A match to come has no closing price yet.
    ClosingOddsLabel->setVisible(scores);
    ClosingOddsEdits->setVisible(scores);
    layout()->invalidate();
    layout()->activate();
    // The dialog is fixed to whichever is larger, the design size or what the layout needs, so
    // large fonts grow it; without scores the design size is 338 by 156.
    const QSize design(DesignWidth, scores ? DesignHeight : DesignHeightWithoutScores);
    setFixedSize(design.expandedTo(layout()->totalMinimumSize()).expandedTo(sizeHint()));
}

// Shows the error with OK and Help buttons, then focuses the field at fault and selects its text
// for retyping.
void TAddEditMatchForm::Reject(const QString &text, THelpTopic helpTopic, QWidget *focus)
{
    ShowMessageBox(this, text, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                   helpTopic);
    focus->setFocus();
    if (auto *edit = qobject_cast<TSpinEdit *>(focus))
        edit->selectAll();
    else if (auto *line = qobject_cast<QLineEdit *>(focus))
        line->selectAll();
}

void TAddEditMatchForm::OkButtonClick()
{
    // Works on a copy; Entry changes only after every check has passed.
    TMatchEntry result = Entry;
    const bool editForecast = DialogMode == EditForecast;
    const bool bothEmpty
        = HomeScoreEdit->text().trimmed().isEmpty() && AwayScoreEdit->text().trimmed().isEmpty();
    // Adding a forecast always stores unknown goals, while editing one does so only when both
    // fields are empty. A single empty field then fails the number check below.
    if (DialogMode == AddForecast || (editForecast && bothEmpty)) {
        result.HomeGoals = UnknownGoals;
        result.AwayGoals = UnknownGoals;
    } else {
        const QString emptyNote = editForecast
            ? tr("\nNote, that you may leave both score fields empty to indicate an unknown "
                 "result.")
            : QString();
        // WholeNumber yields nothing for text that is not a whole number in 0..MaxGoals.
        const std::optional<int> home = WholeNumber(HomeScoreEdit->text(), 0, MaxGoals);
        if (!home) {
            Reject(tr("The home score you entered appears to be invalid.\nPlease re-enter it!")
                       + emptyNote,
                   editForecast ? THelpTopic::InvalidHomeForecastScore
                                : THelpTopic::InvalidHomeScore,
                   HomeScoreEdit);
            return;
        }
        const std::optional<int> away = WholeNumber(AwayScoreEdit->text(), 0, MaxGoals);
        if (!away) {
            Reject(tr("The away score you entered appears to be invalid.\nPlease re-enter it!")
                       + emptyNote,
                   editForecast ? THelpTopic::InvalidAwayForecastScore
                                : THelpTopic::InvalidAwayScore,
                   AwayScoreEdit);
            return;
        }
        result.HomeGoals = quint16(*home);
        result.AwayGoals = quint16(*away);
    }
    // Two unknown scores are equal but are not a draw, so a forecast without a score passes in a
    // league that forbids draws.
    if (League.NoDraws && result.HomeGoals == result.AwayGoals
        && result.HomeGoals != UnknownGoals) {
        Reject(tr("This league is configured so that it does not permit draws.\nPlease re-enter "
                  "either home or away score!"),
               THelpTopic::DrawsNotPermitted, HomeScoreEdit);
        return;
    }
    // An edit keeps the stored date unless the user changed the picker, so even a stored date that
    // is not a calendar date survives. An addition always takes the picker's date.
    if (!EditMode() || DateTouched) {
        const QDate date = DatePicker->date();
        result.Day = quint16(date.day());
        result.Month = quint16(date.month());
        result.Year = quint16(date.year());
    }
    const std::optional<int> round = WholeNumber(RoundLabeledEdit->text(), 1, MaxRound);
    if (!round) {
        Reject(tr("The round number you entered appears to be invalid.\nPlease re-enter it!"),
               THelpTopic::InvalidRound, RoundLabeledEdit);
        return;
    }
    result.Round = quint16(*round);
    for (TOddsEdits *edits : { OpeningOddsEdits, ClosingOddsEdits }) {
        // Hidden closing odds of a forecast entry stay as stored.
        if (edits == ClosingOddsEdits && !ScoresShown())
            continue;
        // No value means at least one of the three edits is wrong; FirstWrongEdit names the field
        // to focus.
        const std::optional<TOdds> odds = edits->Odds();
        if (!odds) {
            Reject(tr("The odds you entered appear to be invalid.\nEach of 1, X and 2 must be a "
                      "decimal price above 1.0, or leave all three empty for none."),
                   HelpTopic(), edits->FirstWrongEdit());
            return;
        }
        (edits == OpeningOddsEdits ? result.OpeningOdds : result.ClosingOdds) = *odds;
    }
    result.HomeTeam = quint16(TeamOf(HomeComboBox, HomeComboBox->currentIndex()));
    result.AwayTeam = quint16(TeamOf(AwayComboBox, AwayComboBox->currentIndex()));
    // Only an edited forecast keeps its stored percentages; every other result stores zeros.
    if (!editForecast) {
        result.HomeWinPct = 0;
        result.DrawPct = 0;
        result.AwayWinPct = 0;
    }
    // Without a MatchList no duplicate check is made. Otherwise every other entry is compared with
    // SameMatch, and the first match found rejects the result.
    if (MatchList) {
        // Only an edited entry is itself in the list (a reused dialog may
        // still hold the address from its last edit).
        const TMatchEntry *self = EditMode() ? EditedEntry : nullptr;
        for (const TMatchEntry &e : *MatchList) {
            if (&e != self && SameMatch(e, result)) {
                Reject(tr("Such entry already does exist in this league.\n\nA couple of teams "
                          "cannot play more than one match within the same day and round.\nPlease "
                          "return to editing and either change the entry and try again or cancel "
                          "the operation."),
                       THelpTopic::DuplicateMatch, HomeComboBox);
                return;
            }
        }
    }
    Entry = result;
    // Only this path clears Cancelled before the dialog closes with accept.
    Cancelled = false;
    accept();
}

void TAddEditMatchForm::CancelButtonClick()
{
    reject();
}

void TAddEditMatchForm::HelpButtonClick()
{
    ShowHelpTopic(HelpTopic());
}

// F1 opens the help of the current mode; every other key goes to QDialog, which closes the dialog
// on Escape.
void TAddEditMatchForm::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAddEditMatchForm::keyPressEvent(QKeyEvent *event)
{
    // Key presses that reach the dialog take the same path as FormKeyDown.
    FormKeyDown(event);
}

} // namespace kelvora
