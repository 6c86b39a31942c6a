#pragma once

#include "app/help_topic.h"
#include "core/league/league.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kelvora {

// Adds a team to the league, or renames one. The caller copies the league in,
// runs the dialog and, unless Cancelled, copies the league back.
class TAddEditTeamForm final : public QDialog
{
    Q_OBJECT

public:
    enum TMode : quint8
    {
        AddTeam = 1,
        RenameTeam = 2
    };

    explicit TAddEditTeamForm(QWidget *parent = nullptr);

    quint8 DialogMode = AddTeam;
    TLeague League;
    // Rename mode: the team being renamed.
    int TeamNo = 0;
    // True unless OK stored a change.
    bool Cancelled = true;

    QLineEdit *TeamNameLabeledEdit = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;

    void FormShow();
    void OkButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    void FormKeyDown(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool Renaming() const;
    void Reject(const QString &text, THelpTopic helpTopic);
};

} // namespace kelvora
