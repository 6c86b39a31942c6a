#pragma once

#include <QWidget>

class QTextBrowser;

namespace kelvora {

// The program's help window: the pages of the help topics, shown by number.
class THelpForm final : public QWidget
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget *parent = nullptr);

    // Loads topic N; false (and nothing changes) when the program has no such page.
    bool ShowTopic(int topic);
    int CurrentTopic() const { return Topic; }

private:
    QTextBrowser *Browser = nullptr;
    int Topic = -1;
};

// The resource path of topic N's page.
QString HelpTopicPath(int topic);

// Opens topic N in the help window and brings it to the front. Topic 0 is the
// start-up call: it only prepares the window. A missing page shows nothing.
void ShowHelpTopic(quint16 topic);

// Closes the help window if it is open.
void CloseAllHelp();

// The help window, or null before the first ShowHelpTopic.
THelpForm *HelpWindow();

} // namespace kelvora
