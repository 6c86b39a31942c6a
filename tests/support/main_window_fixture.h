#pragma once

// What every test of the desktop program's main window starts from: a private
// folder, settings kept in it, a reference data file and, once asked for, the
// main window itself. A test class derives from QObject first and from this
// second; its initTestCase(), init() and cleanup() call the matching steps.

#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/league_views.h"
#include "app/main/main_form.h"
#include "app/main/message_box.h"
#include "app/update/update_commands.h"
#include "app_fixtures.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kelvora::testing {

// The action of a command, found by its id as the menus and shortcuts reach it.
inline QAction *ActionById(const TMainForm &form, TCommand id)
{
    QAction *action = form.Action(id);
    Q_ASSERT(action);
    return action;
}

class TMainWindowFixture
{
protected:
    // Once per test program: C locale, scripted message boxes, quiet offscreen
    // platform.
    static void StartTestProgram()
    {
        QLocale::setDefault(QLocale::c());
        TMessageBoxes::SetTestMode(true);
        FilterOffscreenMessages();
    }

    // Before each test: a fresh folder with settings.ini and kelvora.dat, no
    // recorded message boxes and no scripted file names. False (with the
    // reason logged) when the folder cannot be made.
    [[nodiscard]] bool StartFolder()
    {
        Dir = std::make_unique<QTemporaryDir>();
        if (!Dir->isValid()) {
            qWarning("cannot make a temporary folder: %s", qPrintable(Dir->errorString()));
            return false;
        }
        Settings = std::make_unique<QSettings>(Dir->filePath(QStringLiteral("settings.ini")),
                                               QSettings::IniFormat);
        ReferencePath = Dir->filePath(QStringLiteral("kelvora.dat"));
        WriteReferenceData(ReferencePath);
        TMessageBoxes::ClearShown();
        TFileDialogs::ClearScript();
        return true;
    }

    // The main window's options on this folder's settings and reference data.
    TMainFormOptions FormOptions() const
    {
        TMainFormOptions options;
        options.Settings = Settings.get();
        options.ReferenceDataPath = ReferencePath;
        return options;
    }

    // Makes Form from `options` and shows it; with `waitActive` it also waits
    // until it is the active window (closing a modal window hands the
    // activation back to it). False when it never became active.
    [[nodiscard]] bool ShowMainWindow(const TMainFormOptions &options, bool waitActive = true)
    {
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        if (!waitActive)
            return true;
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get());
    }

    [[nodiscard]] bool ShowMainWindow(bool waitActive = true)
    {
        return ShowMainWindow(FormOptions(), waitActive);
    }

    // After each test: the window, every help window, the settings and the
    // folder, in that order (the window writes its settings when it goes).
    void Finish()
    {
        Form.reset();
        CloseAllHelp();
        Settings.reset();
        Dir.reset();
    }

    // After a dialog closes, the main window gets the keyboard back only once
    // it is active again.
    void Activate()
    {
        Form->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), Form.get(), 2000);
    }

    // A key pressed in the main window, as a user presses it.
    void Press(QKeyCombination key)
    {
        Activate();
        QTest::keyClick(Form.get(), key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<QSettings> Settings;
    std::unique_ptr<TMainForm> Form;
    QString ReferencePath;
};

} // namespace kelvora::testing
