/*
 * Holds the translated start-up tips and the dialog that shows them one at a time. The dialog
 * copies the list it is given and opens on a chosen or random tip. Next steps through the rest in
 * order, wrapping at the end, and Current remembers the tip on screen so Next can go on from it.
 * The "Show tips at startup" check box is only a value for the caller to set before exec and read
 * afterwards; the dialog itself does nothing with it.
 */
#include "app/about/tip_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QVBoxLayout>

namespace kelvora {

QStringList TipTexts()
{
    // Built on each call, so the texts follow the translation in force at that moment.
    return {
        TTipForm::tr("You can launch multiple instances of Kelvora in order to work with several "
                     "leagues simultaneously."),
        TTipForm::tr("You can forecast the selected entry (or entries) by hitting the Enter key."),
        TTipForm::tr("You can compare teams of the selected score entry by hitting the Enter key."),
        TTipForm::tr("You can compare teams by selecting them in the Teams view and hitting the "
                     "Enter key."),
        TTipForm::tr("You can edit the selected team by hitting the Enter key."),
        TTipForm::tr("You can adjust font used for displaying team names by going to "
                     "Preferences->Font. Thus you can fine tune how national characters are being "
                     "displayed."),
        TTipForm::tr("You can sort any view by clicking on column headers."),
        TTipForm::tr("You can double-click on the league statistics bar in order to bring up the "
                     "league setup window."),
        TTipForm::tr("You can control the maximum depth of most recently used leagues list in "
                     "Preferences->General."),
        TTipForm::tr("You can auto-load your most recently used league. This feature can be "
                     "configured in Preferences->General."),
        TTipForm::tr("You can control which confirmations are issued and which are not. This can "
                     "be configured in Preferences->Confirmations."),
        TTipForm::tr("You can control which status bar messages are issued and how. This can be "
                     "configured in Preferences->Assistance."),
        TTipForm::tr("You can control how forecast recalculation is handled. This can be "
                     "configured in Preferences->Forecasts."),
        TTipForm::tr("If you are connected to the Internet, you can obtain latest scores for any "
                     "league with a single click! Just open the File menu and select Update Now."),
        TTipForm::tr("If you are connected to the Internet, Kelvora is configured to check for "
                     "league data updates every time a league is loaded. This can be configured "
                     "in Preferences->Web Update."),
        TTipForm::tr("You can enjoy the benefits of web update feature even if you are behind a "
                     "firewall requiring authorization or connect to the Internet via a proxy "
                     "server. Connection parameters can be configured in Preferences->Web "
                     "Update."),
    };
}

TTipForm::TTipForm(const QStringList &tips, int first, QWidget *parent)
    : QDialog(parent)
    , Tips(tips)
{
    setObjectName(QStringLiteral("TipForm"));
    setWindowTitle(tr("Tip of the Day"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("TipPicture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto *heading = new QLabel(tr("Did you know..."), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QFont big = heading->font();
    big.setBold(true);
    // The heading is 1.4 times the default size: a 9-point font becomes 12.6 points.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    TipLabel = new QLabel(this);
    TipLabel->setObjectName(QStringLiteral("TipLabel"));
    TipLabel->setTextFormat(Qt::PlainText);
    TipLabel->setWordWrap(true);
    TipLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Keeps at least this much room for the wrapped tip, whichever tip is shown.
    TipLabel->setMinimumSize(320, 90);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    ShowTipsCheckBox = new QCheckBox(tr("&Show tips at startup"), this);
    ShowTipsCheckBox->setObjectName(QStringLiteral("ShowTipsCheckBox"));
    // Ticked by default; callers change it through SetShowTipsChecked before exec.
    ShowTipsCheckBox->setChecked(true);
    NextButton = new QPushButton(tr("&Next"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    CloseButton = new QPushButton(tr("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    // Close is the default and Next is not auto-default, so Enter closes the dialog even while
    // Next has focus.
    NextButton->setAutoDefault(false);

    auto *text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(TipLabel, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(text, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ShowTipsCheckBox);
    bottom->addStretch();
    bottom->addWidget(NextButton);
    bottom->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(bottom);

    connect(NextButton, &QPushButton::clicked, this, &TTipForm::NextButtonClick);
    // Close only accepts; the caller reads the check box after exec, however the dialog was
    // closed.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    // With zero or one tip there is nothing to step to.
    NextButton->setEnabled(Tips.size() > 1);
    // An empty list leaves the label blank and shows no tip.
    if (!Tips.isEmpty()) {
        const int count = int(Tips.size());
        // A negative first picks a random index in [0, count). Otherwise first wraps into range,
        // so with 16 tips, first = 20 gives 20 % 16 = 4, the fifth tip.
        ShowTip(first < 0 ? int(QRandomGenerator::global()->bounded(count)) : first % count);
    }
}

bool TTipForm::ShowTipsChecked() const
{
    return ShowTipsCheckBox->isChecked();
}

void TTipForm::SetShowTipsChecked(bool on)
{
    ShowTipsCheckBox->setChecked(on);
}

void TTipForm::NextButtonClick()
{
    // Steps to the next tip and wraps: with 16 tips, Current 15 gives (15 + 1) % 16 = 0, the
    // first.
    if (!Tips.isEmpty())
        ShowTip((Current + 1) % int(Tips.size()));
}

void TTipForm::ShowTip(int index)
{
    Current = index;
    // Callers pass only indexes already reduced into [0, size), which at() requires.
    TipLabel->setText(Tips.at(index));
}

} // namespace kelvora
