// The yardstick of the start-up benchmark: a minimal Qt Widgets program (a main
// window with a menu bar, a label and a status bar) that prints "first paint"
// once its window has been painted and ends there, as kelvora does with
// KELVORA_EXIT_AFTER_FIRST_PAINT=1.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdio>
#include <cstdlib>

namespace {

class TApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    QWidget *Watched = nullptr;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (receiver == Watched && event->type() == QEvent::Paint)
            Painted = true;
        ++Depth;
        const bool result = QApplication::notify(receiver, event);
        --Depth;
        if (Depth == 0 && Painted) {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return result;
    }

private:
    int Depth = 0;
    bool Painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("Minimal"), &window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(720, 445);
    app.Watched = &window;
    window.show();
    return QApplication::exec();
}
