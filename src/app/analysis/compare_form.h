#pragma once

#include "core/analysis/comparison.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class TBalloonHint;
class TLeagueSession;

// "Compare Teams": the form of two teams side by side, one row per figure,
// with a copy of the whole table for the clipboard.
class TCompareForm final : public QDialog
{
    Q_OBJECT

public:
    // Layout of the grid, in design pixels.
    static constexpr int CellWidth = 120;
    static constexpr int CellHeight = 20;
    static constexpr int RowPitch = 19;
    static constexpr int GroupGap = 5;

    TCompareForm(TLeagueSession &session, QWidget *parent);

    // Shows the two teams of the entry as they stood before its round.
    int CompareEntry(const TMatchEntry &entry);
    // Shows two teams over every played entry, `left` in the left column.
    int CompareTwoTeams(int left, int right);
    // Shows a comparison prepared by the caller.
    int ShowComparison(const TComparison &comparison);

    const TComparison &Comparison() const { return Data; }
    // The value label of a row (1..22) in column 0 (left) or 1 (right), and
    // the row's caption label; null for a row not shown.
    QLabel *ValueLabel(int row, int column) const;
    QLabel *CaptionLabel(int row) const;
    TBalloonHint *Balloon() const { return Hint; }
    // The text the Copy button puts on the clipboard.
    QString CopyText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct TGridRow
    {
        int Row = 0;
        QLabel *Caption = nullptr;
        QLabel *Values[2] = { nullptr, nullptr };
    };

    void FormShow();
    void FormClose();
    void BuildCompareGrid();
    void FillTeamColumn(const TTeamStats &stats, int column);
    void FreeCompareGrid();
    void PlaceNameBox(QLineEdit *box, const QString &name, int cellLeft, int cellTop);
    void CopyButtonClick();
    void HelpButtonClick();
    QChar DecimalPoint() const;

    TLeagueSession &Session;
    TComparison Data;
    QLineEdit *HomeEdit = nullptr;
    QLineEdit *AwayEdit = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *HelpButton = nullptr;
    TBalloonHint *Hint = nullptr;
    std::vector<QWidget *> GridWidgets;
    std::vector<TGridRow> GridRows;
    int HeaderTop = 0;
    // How far the columns stand right of their designed place.
    int Shift = 0;
    // How much wider than designed each column is, for long team names.
    int Widen = 0;
};

} // namespace kelvora
