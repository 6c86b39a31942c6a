/*
 * Builds a modal dialog with one name box that either appends a new team to its own copy of League
 * or renames team TeamNo in that copy, and reports through Cancelled whether the copy changed.
 * Each non-spontaneous show runs FormShow, which resets Cancelled, the title, the length cap and
 * the text for the mode in DialogMode, so the caller sets DialogMode, League and TeamNo before
 * exec. OkButtonClick checks the name with TrimName and FindDuplicateTeam and refuses through
 * Reject, which keeps the dialog open. It accepts only after the copy is updated or when nothing
 * needs to change.
 */
#include "app/edit/add_edit_team_form.h"

#include "app/main/help.h"
#include "app/main/message_box.h"
#include "core/league/edit_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

// Cap on typed names in add mode; rename mode raises it to the stored name's length when that is
// longer.
constexpr int MaxTeamNameLength = 100;

} // namespace

TAddEditTeamForm::TAddEditTeamForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AddEditTeamForm"));
    // Provisional title; FormShow sets it again for the mode on every show.
    setWindowTitle(tr("Add Team"));

    TeamNameLabeledEdit = new QLineEdit(this);
    TeamNameLabeledEdit->setObjectName(QStringLiteral("TeamNameLabeledEdit"));
    TeamNameLabeledEdit->setMaxLength(MaxTeamNameLength);
    auto *label = new QLabel(tr("&Team name:"), this);
    label->setBuddy(TeamNameLabeledEdit);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // OK is the default button, so Enter in the name box confirms; Cancel and Help never take the
    // default role when focused.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(TeamNameLabeledEdit);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(OkButton, &QPushButton::clicked, this, &TAddEditTeamForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TAddEditTeamForm::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TAddEditTeamForm::HelpButtonClick);

    // At least 300 by 110, grown to the layout's size hint when that is larger.
    resize(QSize(300, 110).expandedTo(sizeHint()));
}

bool TAddEditTeamForm::Renaming() const
{
    return DialogMode == RenameTeam;
}

void TAddEditTeamForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window;
    // skipping them keeps what the user typed.
    if (!event->spontaneous())
        FormShow();
}

void TAddEditTeamForm::FormShow()
{
    Cancelled = true;
    if (Renaming()) {
        setWindowTitle(tr("Edit Team"));
        // TeamNo is checked against TeamCount and MaxTeams before Teams is indexed; an unknown
        // number shows an empty box.
        const bool known = TeamNo >= 1 && TeamNo <= League.TeamCount && TeamNo <= MaxTeams;
        const QString name = known ? League.Teams[TeamNo].Name : QString();
        // A longer name from a file is shown whole, never cut behind the user's back.
        TeamNameLabeledEdit->setMaxLength(std::max<int>(MaxTeamNameLength, int(name.size())));
        TeamNameLabeledEdit->setText(name);
        TeamNameLabeledEdit->selectAll();
    } else {
        setWindowTitle(tr("Add Team"));
        TeamNameLabeledEdit->setMaxLength(MaxTeamNameLength);
        TeamNameLabeledEdit->clear();
    }
    TeamNameLabeledEdit->setFocus();
}

void TAddEditTeamForm::Reject(const QString &text, THelpTopic helpTopic)
{
    // Critical box with Ok and Help; the text is then selected again so the user can retype at
    // once.
    ShowMessageBox(this, text, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                   helpTopic);
    TeamNameLabeledEdit->setFocus();
    TeamNameLabeledEdit->selectAll();
}

void TAddEditTeamForm::OkButtonClick()
{
    // Emptiness and duplicates are judged on the trimmed name, so a name of blanks only is
    // refused.
    const QString trimmed = TrimName(TeamNameLabeledEdit->text());
    if (trimmed.isEmpty()) {
        Reject(tr("Team name should be at least one character long.\nPlease, enter another name!"),
               THelpTopic::TeamNameMissing);
        return;
    }
    // An unchanged name is no change, also where the file holds its twin.
    if (Renaming() && TeamNo >= 1 && TeamNo <= League.TeamCount && TeamNo <= MaxTeams
        && TeamNameLabeledEdit->text() == League.Teams[TeamNo].Name) {
        accept();
        return;
    }
    // The team being renamed is passed so it is not its own duplicate; add mode passes 0. On a
    // clash the box shows the trimmed name behind the error.
    if (FindDuplicateTeam(League, trimmed, Renaming() ? TeamNo : 0) != 0) {
        TeamNameLabeledEdit->setText(trimmed);
        Reject(tr("A team with this name already exists in this league.\nPlease, enter another "
                  "name!"),
               THelpTopic::DuplicateTeamName);
        return;
    }
    if (Renaming()) {
        // An invalid TeamNo closes the dialog with Cancelled still true, so the caller stores
        // nothing.
        if (TeamNo < 1 || TeamNo > League.TeamCount || TeamNo > MaxTeams) {
            reject();
            return;
        }
        // The name as typed, blanks and all; the same name is no change.
        const QString typed = TeamNameLabeledEdit->text();
        if (typed != League.Teams[TeamNo].Name) {
            League.Teams[TeamNo].Name = typed;
            // Cancelled is cleared only when the stored name really differs.
            Cancelled = false;
        }
        accept();
        return;
    }
    // A full league is refused here and the dialog stays open.
    if (League.TeamCount >= MaxTeams) {
        Reject(tr("A league holds at most %1 teams.\nThis team cannot be added.").arg(MaxTeams),
               THelpTopic::AddTeam);
        return;
    }
    // The count goes up first, so the new team fills the slot at the new count; the caller reads
    // it back from Teams[TeamCount].
    ++League.TeamCount;
    League.Teams[League.TeamCount] = TTeamEntry();
    League.Teams[League.TeamCount].Name = trimmed;
    Cancelled = false;
    accept();
}

void TAddEditTeamForm::CancelButtonClick()
{
    // Cancelled is still true from FormShow, so the caller ignores the copy.
    reject();
}

void TAddEditTeamForm::HelpButtonClick()
{
    ShowHelpTopic(Renaming() ? THelpTopic::RenameTeam : THelpTopic::AddTeam);
}

void TAddEditTeamForm::FormKeyDown(QKeyEvent *event)
{
    // F1 opens the same topic as the Help button; other keys go to QDialog, where Esc cancels and
    // Enter presses the default button.
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAddEditTeamForm::keyPressEvent(QKeyEvent *event)
{
    // Key presses pass through FormKeyDown, which is also callable directly.
    FormKeyDown(event);
}

} // namespace kelvora
