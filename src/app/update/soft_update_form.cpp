/*
 * Runs the modal "update available" dialog. SetVersions stores the texts and the download address,
 * and each showEvent copies them into the labels and centres the window on its owner. Yes opens
 * the address through an opener that can be replaced, then accepts. No and Escape reject, while F1
 * and Help show the help topic without closing the dialog.
 */
#include "app/update/soft_update_form.h"

#include "app/main/help.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// The opener is a function-local static, so it is built on first use and shared by every form;
// SetUrlOpener replaces it for all later clicks on Yes.
TSoftUpdateForm::TUrlOpener &UrlOpener()
{
    static TSoftUpdateForm::TUrlOpener opener
        = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

} // namespace

void TSoftUpdateForm::SetUrlOpener(TUrlOpener opener)
{
    UrlOpener() = std::move(opener);
}

TSoftUpdateForm::TSoftUpdateForm(QWidget *mainWindow)
    : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("SoftUpdateForm"));
    setWindowTitle(tr("Kelvora Update Available"));
    setModal(true);

    auto *heading
        = new QLabel(tr("An updated version of Kelvora is available for download!"), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    CurLabel = new QLabel(this);
    CurLabel->setObjectName(QStringLiteral("CurLabel"));
    // Plain text, so a version string is never read as rich-text markup.
    CurLabel->setTextFormat(Qt::PlainText);
    UpdLabel = new QLabel(this);
    UpdLabel->setObjectName(QStringLiteral("UpdLabel"));
    UpdLabel->setTextFormat(Qt::PlainText);
    auto *versions = new QGridLayout;
    versions->addWidget(new QLabel(tr("Your current version:"), this), 0, 0);
    versions->addWidget(CurLabel, 0, 1);
    versions->addWidget(new QLabel(tr("Updated version:"), this), 1, 0);
    versions->addWidget(UpdLabel, 1, 1);
    versions->setColumnStretch(1, 1);

    auto *question = new QLabel(
        tr("Would you like to open the download page in your favourite browser?"), this);
    question->setObjectName(QStringLiteral("QuestionLabel"));
    question->setWordWrap(true);

    DownloadButton = new QPushButton(tr("&Yes"), this);
    DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
    // Yes is the default button, so Enter opens the download page.
    DownloadButton->setDefault(true);
    CancelButton = new QPushButton(tr("&No"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    // Help never becomes the default, even when it has focus, so Enter on it does not open help in
    // place of Yes.
    HelpButton->setAutoDefault(false);
    connect(DownloadButton, &QPushButton::clicked, this, &TSoftUpdateForm::DownloadButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TSoftUpdateForm::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TSoftUpdateForm::HelpButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(DownloadButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(versions);
    layout->addWidget(question);
    layout->addLayout(buttons);
}

void TSoftUpdateForm::SetVersions(const QString &current, const QString &updated,
                                  const QUrl &downloadPage)
{
    CurrentText = current;
    UpdatedText = updated;
    DownloadPage = downloadPage;
}

void TSoftUpdateForm::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TSoftUpdateForm::FormShow()
{
    CurLabel->setText(CurrentText);
    UpdLabel->setText(UpdatedText);
    // Only a window with an owner is centred. adjustSize runs first so that rect() is the final
    // size; for example, a 400x150 form over an owner centred at (800,500) gets its top-left
    // corner near (600,425).
    if (parentWidget()) {
        adjustSize();
        move(parentWidget()->frameGeometry().center() - rect().center());
    }
    DownloadButton->setFocus();
}

void TSoftUpdateForm::DownloadButtonClick()
{
    // An invalid address is skipped, but the dialog still accepts, so Yes always closes it; the
    // opener's boolean result is not looked at.
    if (DownloadPage.isValid())
        UrlOpener()(DownloadPage);
    accept();
}

void TSoftUpdateForm::CancelButtonClick()
{
    reject();
}

void TSoftUpdateForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::SoftwareUpdateAvailable);
}

void TSoftUpdateForm::keyPressEvent(QKeyEvent *event)
{
    // Only F1 is handled here; every other key goes on to QDialog, which is where Escape rejects
    // the dialog.
    FormKeyDown(event);
    if (!event->isAccepted())
        QDialog::keyPressEvent(event);
}

void TSoftUpdateForm::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace kelvora
