#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace kelvora {

// "Kelvora Update Available": shows the running and the announced version and
// offers to open the download page in the web browser. Nothing is downloaded
// or installed by the program itself.
class TSoftUpdateForm final : public QDialog
{
    Q_OBJECT

public:
    // Opens an address in the desktop's browser; tests put a recorder here.
    using TUrlOpener = std::function<bool(const QUrl &)>;
    static void SetUrlOpener(TUrlOpener opener);

    explicit TSoftUpdateForm(QWidget *mainWindow);

    // The texts shown when the window opens next, and the page "Yes" opens.
    void SetVersions(const QString &current, const QString &updated, const QUrl &downloadPage);

    void DownloadButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void FormKeyDown(QKeyEvent *event);

    QString CurrentText;
    QString UpdatedText;
    QUrl DownloadPage;
    QLabel *CurLabel = nullptr;
    QLabel *UpdLabel = nullptr;
    QPushButton *DownloadButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
