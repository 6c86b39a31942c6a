#pragma once

#include "app/help_topic.h"

#include <QWidget>

class QAction;
class QTextBrowser;
class QToolBar;
class QUrl;

namespace kelvora {

// The program's help window: the pages of the help topics, shown by number,
// with Back, Forward and Contents. Help is asked for from inside modal dialogs
// and message boxes, so the window rides on the modal dialog that is open:
// it takes input and stays above it while the dialog stays usable too.
class THelpForm final : public QWidget
{
    Q_OBJECT

public:
    // The page that Contents shows.
    static constexpr int ContentsTopic = TopicNumber(THelpTopic::HelpContents);

    explicit THelpForm(QWidget *parent = nullptr);

    // The size the window opens with.
    static QSize DefaultSize() { return { 640, 520 }; }

    // Loads topic N; false (and nothing changes) when the program has no such page.
    bool ShowTopic(int topic);
    // The topic of the page on show (links and Back/Forward change it), or -1.
    int CurrentTopic() const { return Topic; }

    // Makes the window usable while `dialog` (a modal dialog, or null for none)
    // is open; the window manager keeps it above that dialog.
    void RideOn(QWidget *dialog);

    void BackButtonClick();
    void ForwardButtonClick();
    void ContentsButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BrowserSourceChanged(const QUrl &source);

    QToolBar *ToolBar = nullptr;
    QAction *BackAction = nullptr;
    QAction *ForwardAction = nullptr;
    QAction *ContentsAction = nullptr;
    QTextBrowser *Browser = nullptr;
    int Topic = -1;
};

// The topic number of a help page's address ("qrc:/help/topic-9.html#x" is 9),
// or -1 for any other address.
int HelpTopicOfUrl(const QUrl &url);

} // namespace kelvora
