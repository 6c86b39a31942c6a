/*
 * Find dialog: scans the rows of up to three view models for a text and keeps each match as a view
 * kind and fill index. The v-th model is searched only when the v-th check box (Teams, Scores,
 * Forecasts) is checked. FindButtonClick checks the input, rebuilds SearchResults and accepts, and
 * the caller reads Results() after the dialog ends. Each show clears the edit box and gives it the
 * data font's family.
 */
#include "app/main/search_form.h"

#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app/main/view_model.h"
#include "core/session/view_search.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

TSearchForm::TSearchForm(std::array<const TViewModel *, 3> views, QWidget *parent)
    : QDialog(parent)
    , Views(views)
{
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(tr("Find..."));

    FindLabeledEdit = new QLineEdit(this);
    FindLabeledEdit->setObjectName(QStringLiteral("FindLabeledEdit"));
    auto *findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(FindLabeledEdit);

    auto *lookAt = new QGroupBox(tr(" Look at "), this);
    TeamsCheckBox = new QCheckBox(tr("&Teams"), lookAt);
    TeamsCheckBox->setObjectName(QStringLiteral("TeamsCheckBox"));
    ScoresCheckBox = new QCheckBox(tr("&Scores"), lookAt);
    ScoresCheckBox->setObjectName(QStringLiteral("ScoresCheckBox"));
    ForecastsCheckBox = new QCheckBox(tr("F&orecasts"), lookAt);
    ForecastsCheckBox->setObjectName(QStringLiteral("ForecastsCheckBox"));
    // Checked here only, in the constructor, so the user's choice of views stays from one show to
    // the next.
    for (QCheckBox *box : { TeamsCheckBox, ScoresCheckBox, ForecastsCheckBox })
        box->setChecked(true);
    auto *lookAtLayout = new QHBoxLayout(lookAt);
    lookAtLayout->addWidget(TeamsCheckBox);
    lookAtLayout->addWidget(ScoresCheckBox);
    lookAtLayout->addWidget(ForecastsCheckBox);

    FindButton = new QPushButton(tr("&Find"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    // Enter runs Find; with auto-default off, focus on Cancel or Help does not make Enter press
    // those buttons.
    FindButton->setDefault(true);
    CancelButton = new QPushButton(tr("C&ancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(findLabel);
    left->addWidget(FindLabeledEdit);
    left->addWidget(lookAt);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(FindButton);
    right->addWidget(CancelButton);
    right->addWidget(HelpButton);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    // Stretch 1 gives the left column any spare width.
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(FindButton, &QPushButton::clicked, this, &TSearchForm::FindButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TSearchForm::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TSearchForm::HelpButtonClick);

    // 279 x 149 is the design size; the layout may need a little more.
    resize(QSize(279, 149).expandedTo(sizeHint()));
}

void TSearchForm::SetDataFont(const QFont &font)
{
    // Only stored; it takes effect on the next show.
    EditFont = font;
}

void TSearchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSearchForm::FormShow()
{
    QFont font = FindLabeledEdit->font();
    // Only the family is taken, so the edit box keeps its own size and style.
    font.setFamily(EditFont.family());
    FindLabeledEdit->setFont(font);
    // Cleared on every show, so the last search text is not offered again.
    FindLabeledEdit->clear();
    FindLabeledEdit->setFocus();
}

void TSearchForm::FindButtonClick()
{
    const QString text = FindLabeledEdit->text();
    const std::array<QCheckBox *, 3> boxes { TeamsCheckBox, ScoresCheckBox, ForecastsCheckBox };
    const bool anyBox = TeamsCheckBox->isChecked() || ScoresCheckBox->isChecked()
        || ForecastsCheckBox->isChecked();
    // On bad input the dialog stays open and the earlier results are left as they were.
    if (text.isEmpty() || !anyBox) {
        ShowMessageBox(this,
                       tr("Please specify search term and at least one group of data to search "
                          "in."),
                       QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    // Cleared before the scan, so the results hold only this search.
    SearchResults.clear();
    for (std::size_t v = 0; v < Views.size(); ++v) {
        // A null model is skipped, even when its box is checked.
        if (!boxes[v]->isChecked() || !Views[v])
            continue;
        const TViewModel &model = *Views[v];
        for (int r = 0; r < model.rowCount(); ++r) {
            // The fill index is kept rather than the row number, so a result still finds its row
            // after re-sorting.
            if (ViewRowMatches(model.Row(r), text))
                SearchResults.push_back(TSearchResult { model.Kind(), model.Row(r).FillIndex });
        }
    }
    // Accepts even when nothing matched; the caller then finds Results() empty.
    accept();
}

void TSearchForm::CancelButtonClick()
{
    reject();
}

void TSearchForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::Search);
}

void TSearchForm::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the same topic as Help; other keys go to QDialog, so Escape still rejects.
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kelvora
