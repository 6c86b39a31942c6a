#pragma once

// A GUI test judged on an ordinary desktop screen: the offscreen platform's own
// screen is 800x600, smaller than the windows are laid out for.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace kelvora::testing {

// Points the offscreen platform at a 1280x800 screen at 96 DPI; call before the
// QApplication is made and keep `dir` until the end. QT_SCALE_FACTOR still
// scales it. False when the screen file cannot be written.
inline bool UseDesktopScreen(const QTemporaryDir &dir)
{
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1280,
                   "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    return true;
}

} // namespace kelvora::testing
