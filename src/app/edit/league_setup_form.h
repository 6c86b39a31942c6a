#pragma once

#include "app/help_topic.h"
#include "core/league/league.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace kelvora {

class TSpinEdit;

// The league's own settings: name, description, flag picture, points, the
// no-draw rule, the previous season's standings and its league file. The caller copies the
// league and its picture in, runs the dialog and, unless Cancelled, takes both.
class TLeagueSetupForm final : public QDialog
{
    Q_OBJECT

public:
    enum TPage
    {
        GeneralPage = 1,
        PointsPage = 2,
        StandingsPage = 3
    };

    explicit TLeagueSetupForm(QWidget *parent = nullptr);

    TLeague League;
    // The flag picture; OK replaces it by a 90 x 45 image of what the dialog shows.
    QImage FlagBitmap;
    bool CancelAllowed = true;
    // The drawn results of the league's matches: while there are any, the rule
    // that no draw is possible cannot be switched on.
    int DrawnResults = 0;
    bool Cancelled = true;
    // Whether the standings list has had the keyboard focus since the dialog was shown.
    bool StandingsEntered = false;

    // Shows page 1 General, 2 Points or 3 Standings; any other number does nothing.
    void SwitchTo(int page);
    // Whether every pixel of FlagBitmap is pure white; a picture without pixels is not.
    bool LeagueBitmapWhite() const;

    // The picture the panel shows now (white after Clean), 90 x 45.
    QImage PanelImage() const;
    // The team number a row of the standings list stands for.
    int StandingsTeam(int row) const;

    QTreeWidget *TreeView = nullptr;
    QStackedWidget *Pages = nullptr;
    QWidget *GeneralPanel = nullptr;
    QWidget *PointsPanel = nullptr;
    QWidget *StandingsPanel = nullptr;
    QLineEdit *NameLabeledEdit = nullptr;
    QPlainTextEdit *LeagueDescrMemo = nullptr;
    QLabel *LoadImage = nullptr;
    QPushButton *CleanImageButton = nullptr;
    QPushButton *LoadImageButton = nullptr;
    TSpinEdit *WinPointsLabeledEdit = nullptr;
    TSpinEdit *DrawPointsLabeledEdit = nullptr;
    TSpinEdit *LosePointsLabeledEdit = nullptr;
    QCheckBox *NoDrawCheckBox = nullptr;
    QTableWidget *StandingsListView = nullptr;
    QToolButton *UpButton = nullptr;
    QToolButton *DownButton = nullptr;
    QCheckBox *UseStandingsCheckBox = nullptr;
    // The previous season's league file, for the score model (empty: none).
    QLineEdit *PreviousSeasonEdit = nullptr;
    QPushButton *PreviousSeasonButton = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;

    void FormShow();
    void OkButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    void FormKeyDown(QKeyEvent *event);
    void TreeViewChange();
    void LoadImageButtonClick();
    void CleanImageButtonClick();
    void NoDrawCheckBoxClick();
    void LeagueDescrMemoEnter();
    void StandingsListViewChange();
    void StandingsListViewEnter();
    void UpButtonClick();
    void DownButtonClick();
    void PreviousSeasonButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *MakeGeneralPanel();
    QWidget *MakePointsPanel();
    QWidget *MakeStandingsPanel();
    void ShowPicture();
    void FillStandings();
    void SetStandingsRow(int row, int team);
    void MoveStandingsRow(int from, int to);
    void Reject(const QString &text, THelpTopic helpTopic, int page, QWidget *focus);
    void LimitDescription();

    // The loaded picture, shown centred and cut to the panel.
    QImage Picture;
    bool PictureCleaned = false;
    // Texts longer than the limits (from a file) are shown whole and only
    // kept from growing.
    int DescriptionLimit = 100;
};

} // namespace kelvora
