#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace kelvora {

// "About Kelvora": the program's name, version and build, copyright and
// licence, with buttons for the licence and the web site.
class TAboutForm final : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *parent = nullptr);

    // What the window shows on its next showing; the program's own
    // description and file version unless set (tests give odd ones).
    void SetVersionInfo(const QString &description, const QString &fileVersion);

    void OkButtonClick();
    void WebSiteButtonClick();
    void LicenseButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QString Description;
    QString FileVersion;
    QLabel *TitleLabel = nullptr;
    QLabel *CopyrightLabel = nullptr;
    QLabel *LicenceLabel = nullptr;
    QFrame *Bevel = nullptr;
    QPushButton *LicenseButton = nullptr;
    QPushButton *WebSiteButton = nullptr;
    QPushButton *OkButton = nullptr;
};

// Opens the maker's web site in the desktop's browser; reports nothing.
void OpenWebSite();

// The web site's address as it is opened.
QUrl WebSiteUrl();

} // namespace kelvora
