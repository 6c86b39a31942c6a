/*
 * Runs the status line and the stepping through search results. ShowStatus filters a message by
 * its kind against the show preferences, then sets icon and text and records ShownStatusKind.
 * TimerTimer reads that kind to blink the icon according to the blink preferences. CurrentResult
 * is the 1-based number of the result on show, with 0 meaning none. Find sets it to 1, Find Next
 * steps it, and ShowSearchResult selects the matching row and tells the position.
 */
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/main_form_layout.h"
#include "app/main/message_box.h"
#include "app/main/search_form.h"
#include "app/main/view_model.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTreeView>
#include <QWindow>

namespace kelvora {

using detail::ViewIndex;

// ---------------------------------------------------------------- status line

QString TMainForm::StatusText() const
{
    return StatusText_->text();
}

void TMainForm::ShowStatus(const QString &message, TStatusKind kind)
{
    // A filtered message returns at once, leaving the previous text, icon and ShownStatusKind as
    // they were.
    switch (kind) {
    case TStatusKind::Information:
        if (!Prefs.ShowInfo)
            return;
        break;
    case TStatusKind::Warning:
        if (!Prefs.ShowWarn)
            return;
        break;
    case TStatusKind::Error:
        if (!Prefs.ShowErr)
            return;
        break;
    case TStatusKind::Search:
        if (!Prefs.ShowSearch)
            return;
        break;
    // None is never filtered; an empty None message clears the line.
    case TStatusKind::None:
        break;
    }
    StatusIcon->setPixmap(StatusIcons.Icon(kind));
    StatusText_->setText(message);
    // At once while long work keeps the event loop away; before the window is
    // on screen that would only paint it twice.
    if (windowHandle() && windowHandle()->isExposed())
        statusBar()->repaint();
    ShownStatusKind = kind;
}

void TMainForm::TimerTimer()
{
    // None keeps blinks true, but it swaps the None icon for itself, so nothing visibly changes.
    bool blinks = true;
    switch (ShownStatusKind) {
    case TStatusKind::Information:
        blinks = Prefs.InfoBlink;
        break;
    case TStatusKind::Warning:
        blinks = Prefs.WarnBlink;
        break;
    case TStatusKind::Error:
        blinks = Prefs.ErrorBlink;
        break;
    case TStatusKind::Search:
        blinks = Prefs.SearchBlink;
        break;
    case TStatusKind::None:
        break;
    }
    if (!blinks)
        return;
    // Each tick alternates: when Blink was set the blank icon shows, otherwise the kind's own.
    const bool wasOn = Blink;
    Blink = !Blink;
    StatusIcon->setPixmap(wasOn ? StatusIcons.Icon(TStatusKind::None)
                                : StatusIcons.Icon(ShownStatusKind));
}

// ---------------------------------------------------------------- search

void TMainForm::SearchMenuClick()
{
    UpdateCommands();
}

void TMainForm::FindMenuClick()
{
    if (!LeagueOpen())
        return;
    const int answer = SearchForm->exec();
    // Reset before the answer is checked, so a cancelled search leaves no result current.
    CurrentResult = 0;
    UpdateCommands();
    if (answer != QDialog::Accepted)
        return;
    if (!SearchForm->Results().empty()) {
        CurrentResult = 1;
        ShowSearchResult(CurrentResult);
        return;
    }
    ShowMessageBox(this, tr("No entries were found that matched your search criteria."),
                   QMessageBox::Information, QMessageBox::Ok | QMessageBox::Help,
                   THelpTopic::NothingFound);
}

void TMainForm::ShowSearchResult(int n)
{
    const std::vector<TSearchResult> &results = SearchForm->Results();
    const int total = int(results.size());
    // n is 1-based; callers keep it within 1 to the result count.
    const TSearchResult &result = results[std::size_t(n - 1)];
    SwitchToView(result.View);
    QTreeView *view = ViewsArea->View(result.View);
    const TViewModel *model = ViewsArea->Model(result.View);
    // Negative when the filled row is no longer in the view; then nothing is selected, but the
    // message still counts the result.
    const int row = model->RowOfFillIndex(result.FillIndex);
    view->clearSelection();
    if (row >= 0) {
        const QModelIndex index = model->index(row, 0);
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(index);
    }
    QString message
        = tr("Searching done, result %1 of %2 is currently highlighted. ").arg(n).arg(total);
    // Result 2 of 3 adds the F3 hint; 3 of 3 does not.
    if (n < total)
        message += tr("Hit F3 for the next result.");
    ShowStatus(message, TStatusKind::Search);
    UpdateCommands();
}

void TMainForm::FindNextMenuClick()
{
    ++CurrentResult;
    // With 3 results, stepping from 3 gives 4, which ends the search, resets to 0 and clears the
    // line.
    if (CurrentResult <= int(SearchForm->Results().size())) {
        ShowSearchResult(CurrentResult);
        return;
    }
    // Past the last result the search is over.
    CurrentResult = 0;
    ShowStatus(QString(), TStatusKind::None);
    UpdateCommands();
}

} // namespace kelvora
