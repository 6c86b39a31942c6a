/*
 * Builds the About dialog and opens the program's web site. The constructor lays out an icon,
 * three plain-text labels, a separator and three buttons. The labels get their text only in
 * FormShow, which showEvent runs on every showing, so version info set through SetVersionInfo
 * before a showing appears in it. The web site and licence buttons hand off to the browser and the
 * help system, and OK accepts the dialog.
 */
#include "app/about/about_form.h"

#include "app/main/help.h"
#include "core/integration/program_version.h"
#include "kelvora_version.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvora {

QUrl WebSiteUrl()
{
    return QUrl(QString::fromUtf8(ProgramWebSite));
}

void OpenWebSite()
{
    // The browser reports its own failures; there is nothing to add here.
    QDesktopServices::openUrl(WebSiteUrl());
}

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent)
    , Description(QString::fromUtf8(ProgramDescription))
    , FileVersion(QString::fromUtf8(ProgramFileVersion))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About Kelvora"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(QIcon(QStringLiteral(":/icons/kelvora.png")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    // Plain text, so characters in the description or version are never read as rich-text markup.
    TitleLabel->setTextFormat(Qt::PlainText);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    CopyrightLabel = new QLabel(this);
    CopyrightLabel->setObjectName(QStringLiteral("CopyrightLabel"));
    CopyrightLabel->setTextFormat(Qt::PlainText);
    LicenceLabel = new QLabel(this);
    LicenceLabel->setObjectName(QStringLiteral("LicenceLabel"));
    LicenceLabel->setTextFormat(Qt::PlainText);
    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);

    LicenseButton = new QPushButton(tr("&License Agreement"), this);
    LicenseButton->setObjectName(QStringLiteral("LicenseButton"));
    // Not auto-default, so Enter still goes to OK, the default button, even while this button has
    // focus.
    LicenseButton->setAutoDefault(false);
    WebSiteButton = new QPushButton(tr("&Web Site"), this);
    WebSiteButton->setObjectName(QStringLiteral("WebSiteButton"));
    WebSiteButton->setAutoDefault(false);
    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(TitleLabel);
    texts->addWidget(CopyrightLabel);
    texts->addWidget(LicenceLabel);
    // Left-aligned, so the separator keeps its fixed width instead of filling the column.
    texts->addWidget(Bevel, 0, Qt::AlignLeft);
    texts->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(LicenseButton);
    buttons->addWidget(WebSiteButton);
    buttons->addWidget(OkButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    // Stretch factor 1 gives any spare width to the text column, not to the icon or the buttons.
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);

    // OK is the cancel button too: Escape closes through reject().
    connect(OkButton, &QPushButton::clicked, this, &TAboutForm::OkButtonClick);
    connect(WebSiteButton, &QPushButton::clicked, this, &TAboutForm::WebSiteButtonClick);
    connect(LicenseButton, &QPushButton::clicked, this, &TAboutForm::LicenseButtonClick);
}

void TAboutForm::SetVersionInfo(const QString &description, const QString &fileVersion)
{
    // Stored only; the labels change at the next showEvent, not now.
    Description = description;
    FileVersion = fileVersion;
}

void TAboutForm::showEvent(QShowEvent *event)
{
    // Labels are filled before the base class shows the dialog, so they already hold their text
    // when it appears.
    FormShow();
    QDialog::showEvent(event);
}

void TAboutForm::FormShow()
{
    TitleLabel->setText(AboutTitle(Description, FileVersion));
    CopyrightLabel->setText(QString::fromUtf8(ProgramCopyright));
    LicenceLabel->setText(tr("Licensed under the GNU General Public License, version 3 or later"));
    Bevel->setFixedWidth(CopyrightLabel->sizeHint().width());
    // Resizes the dialog to the new label texts, which can differ between showings.
    adjustSize();
}

void TAboutForm::OkButtonClick()
{
    accept();
}

void TAboutForm::WebSiteButtonClick()
{
    OpenWebSite();
}

void TAboutForm::LicenseButtonClick()
{
    ShowHelpTopic(THelpTopic::LicenseAgreement);
}

} // namespace kelvora
