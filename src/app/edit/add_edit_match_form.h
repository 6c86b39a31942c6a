#pragma once

#include "app/help_topic.h"
#include "core/league/league.h"

#include <QDate>
#include <QDialog>
#include <QFont>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace kelvora {

class TOddsEdits;
class TSpinEdit;

// Adds or edits one match entry: a played match (score entry) or one still to
// be played (forecast entry). The caller copies the league in, runs the
// dialog and, unless Cancelled, takes Entry.
class TAddEditMatchForm final : public QDialog
{
    Q_OBJECT

public:
    enum TMode : quint8
    {
        AddScore = 1,
        AddForecast = 2,
        EditScore = 3,
        EditForecast = 4
    };

    explicit TAddEditMatchForm(QWidget *parent = nullptr);

    quint8 DialogMode = AddScore;
    TLeague League;
    // The league's entries: the default round and the duplicate test.
    const TMatchList *MatchList = nullptr;
    // Edit modes: the entry's values, copied in. After OK: the new values.
    TMatchEntry Entry;
    // Edit modes: the entry's address in MatchList, which the duplicate test skips.
    const TMatchEntry *EditedEntry = nullptr;
    QFont TeamFont;
    bool Cancelled = true;
    // The add modes' date; an invalid date means the current date at show.
    QDate Today;

    // The last team number accepted in each box.
    int LastHomeTeam = 0;
    int LastAwayTeam = 0;

    QComboBox *HomeComboBox = nullptr;
    QComboBox *AwayComboBox = nullptr;
    TSpinEdit *HomeScoreEdit = nullptr;
    TSpinEdit *AwayScoreEdit = nullptr;
    QDateEdit *DatePicker = nullptr;
    TSpinEdit *RoundLabeledEdit = nullptr;
    // Optional opening odds (every mode) and closing odds (score modes).
    TOddsEdits *OpeningOddsEdits = nullptr;
    TOddsEdits *ClosingOddsEdits = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;

    // The team number an item of a team box stands for.
    static int TeamOf(const QComboBox *box, int index);

    void FormShow();
    void OkButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    void FormKeyDown(QKeyEvent *event);
    void HomeComboBoxChange();
    void AwayComboBoxChange();
    // Home, End, a letter or a digit; true when the key was taken.
    bool ComboBoxKeyDown(QComboBox *box, QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool EditMode() const { return DialogMode == EditScore || DialogMode == EditForecast; }
    bool ScoresShown() const { return DialogMode != AddForecast; }
    THelpTopic HelpTopic() const;
    std::vector<int> SortedTeams() const;
    // Fills each box with every team but the one the other box shows and
    // selects `home` and `away` again (the away side gives way on a clash).
    void RebuildTeamLists(int home, int away);
    void FillBox(QComboBox *box, int excludedTeam, int selectedTeam);
    void ApplyLayout();
    void Reject(const QString &text, THelpTopic helpTopic, QWidget *focus);

    QLabel *ScoreColon = nullptr;
    QLabel *ClosingOddsLabel = nullptr;
    bool Rebuilding = false;
    // Whether the user changed the date since the dialog was shown: an entry's
    // stored date that is no calendar date is kept unless the user touched it.
    bool DateTouched = false;
};

} // namespace kelvora
