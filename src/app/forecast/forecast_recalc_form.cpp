/*
 * Builds the one-time dialog that asks what to do with existing forecasts the next time league
 * data changes: three exclusive choices with Ask preselected, plus OK and Help. OK and Escape both
 * write the checked choice to the preferences, clear the first-time flag and accept the dialog. F1
 * and Help open the help topic and leave the dialog open. The size is fixed from the layout's size
 * hint once the text label's minimum width is set.
 */
#include "app/forecast/forecast_recalc_form.h"

#include "app/forecast/progress_parts.h"
#include "app/main/help.h"
#include "core/settings/preferences.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kelvora {

namespace { } // namespace

TForecastRecalcForm::TForecastRecalcForm(TPreferences &preferences, QWidget *mainWindow)
    : QDialog(mainWindow)
    , Prefs(preferences)
    , MainWindow(mainWindow)
{
    setObjectName(QStringLiteral("ForecastRecalcForm"));
    setWindowTitle(tr("League data has changed"));
    // Only the main window waits for the answer; the help window stays usable.
    setWindowModality(Qt::WindowModal);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("QuestionImage"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *text
        = new QLabel(tr("Every time league data changes significantly, team ratings also "
                        "change. As a result, match forecasts may need to be recalculated."
                        "\n\nWhat would you like to do, when league data changes next time?"),
                     this);
    text->setObjectName(QStringLiteral("TextLabel"));
    text->setWordWrap(true);

    RecalcRadioButton = new QRadioButton(tr("&Recalculate all existing forecasts"), this);
    RecalcRadioButton->setObjectName(QStringLiteral("RecalcRadioButton"));
    DeleteRadioButton = new QRadioButton(tr("&Clear all existing forecasts"), this);
    DeleteRadioButton->setObjectName(QStringLiteral("DeleteRadioButton"));
    InquireRadioButton = new QRadioButton(tr("&Ask me every time"), this);
    InquireRadioButton->setObjectName(QStringLiteral("InquireRadioButton"));
    // Ask is checked from the start, so pressing OK without changing anything stores Ask.
    InquireRadioButton->setChecked(true);

    auto *note = new QLabel(
        tr("Note that you can modify this setting at any time using the Preferences menu."), this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setWordWrap(true);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // As the default button, OK is pressed by Enter. Help has autoDefault off, so Enter does not
    // press it even when Help has the focus.
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TForecastRecalcForm::OkButtonClick);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);
    connect(HelpButton, &QPushButton::clicked, this, &TForecastRecalcForm::HelpButtonClick);

    auto *choices = new QVBoxLayout;
    // The left margin indents the choices under the question text.
    choices->setContentsMargins(12, 0, 0, 0);
    choices->addWidget(RecalcRadioButton);
    choices->addWidget(DeleteRadioButton);
    choices->addWidget(InquireRadioButton);

    auto *right = new QVBoxLayout;
    right->addWidget(text);
    right->addSpacing(4);
    right->addLayout(choices);
    right->addSpacing(4);
    right->addWidget(note);

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(right, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(HelpButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // A fixed size: wide enough for the texts at the dialog's font.
    text->setMinimumWidth(360);
    // The size hint is read only after the minimum width is set, so the word-wrapped label's
    // height follows from that width.
    setFixedSize(sizeHint());
}

void TForecastRecalcForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred each time it is shown, after the base class has handled the show.
    CentreOver(this, MainWindow);
    // Focus starts on OK, so Enter or Space confirms at once.
    OkButton->setFocus();
}

void TForecastRecalcForm::OkButtonClick()
{
    // The first-time flag is cleared whichever choice is made.
    Prefs.FCastRecalcFirst = false;
    // Ask, the only other button, falls to the else branch.
    if (RecalcRadioButton->isChecked())
        Prefs.FCastRecalc = TRecalcPolicy::Recalculate;
    else if (DeleteRadioButton->isChecked())
        Prefs.FCastRecalc = TRecalcPolicy::Clear;
    else
        Prefs.FCastRecalc = TRecalcPolicy::Ask;
    accept();
}

void TForecastRecalcForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::RecalculateForecasts);
}

void TForecastRecalcForm::keyPressEvent(QKeyEvent *event)
{
    // FormKeyDown accepts the keys it handles and ignores the rest. Only ignored keys reach
    // QDialog, which would otherwise turn Escape into a reject that stores nothing.
    FormKeyDown(event);
    if (!event->isAccepted())
        QDialog::keyPressEvent(event);
}

void TForecastRecalcForm::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        HelpButtonClick();
        event->accept();
        break;
    case Qt::Key_Escape:
        // Escape presses OK, like the default button it is.
        OkButtonClick();
        event->accept();
        break;
    default:
        // Ignored keys, Enter among them, are left to QDialog's default-button handling.
        event->ignore();
        break;
    }
}

} // namespace kelvora
