#pragma once

#include "core/views/view_rows.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kelvora {

class TViewModel;

// One row found by the search: the view and the row's fill index, which stays
// with the row through re-sorting until the views are next rebuilt.
struct TSearchResult
{
    TViewKind View = TViewKind::Teams;
    int FillIndex = 0;
};

// "Find...": collects every row of the chosen views whose text contains the
// search text.
class TSearchForm final : public QDialog
{
    Q_OBJECT

public:
    TSearchForm(std::array<const TViewModel *, 3> views, QWidget *parent = nullptr);

    // The edit box takes this font's family (the data font).
    void SetDataFont(const QFont &font);

    const std::vector<TSearchResult> &Results() const { return SearchResults; }
    void ClearResults() { SearchResults.clear(); }

    void FindButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();

    std::array<const TViewModel *, 3> Views;
    std::vector<TSearchResult> SearchResults;
    QFont EditFont;
    QLineEdit *FindLabeledEdit = nullptr;
    QCheckBox *TeamsCheckBox = nullptr;
    QCheckBox *ScoresCheckBox = nullptr;
    QCheckBox *ForecastsCheckBox = nullptr;
    QPushButton *FindButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
