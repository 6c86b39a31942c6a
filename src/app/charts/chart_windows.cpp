/*
 * Finds the table of chart window functions. If the program links the entry point itself, the weak
 * kelvora_chart_windows is non-null and is used directly. Otherwise kelvora-charts.so is loaded
 * with QLibrary, searching first the program folder, then its module subfolder, then the folders
 * given to AddChartModuleFolder, in that order. A library that loads is kept for the rest of the
 * run, and later calls return the same table. LoadChartWindows adds a critical message box for the
 * case where nothing could be loaded.
 */
#include "app/charts/chart_windows.h"

#include "app/main/message_box.h"
#include "core/analysis/chart_svg.h"
#include "core/analysis/team_history.h"
#include "core/betting/betting_record.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QStringList>

#include <memory>

// Defined when the program links the chart windows itself.
extern "C" const kelvora::TChartWindows *kelvora_chart_windows() __attribute__((weak));

namespace kelvora {

namespace {

// What only the chart windows call: named here so that the program holds it
// (and exports it) for the module.
[[gnu::used]] const void *const ModuleNeeds[] = {
    reinterpret_cast<const void *>(&ComputeTeamHistory),
    reinterpret_cast<const void *>(&ComputeBettingRecord),
    reinterpret_cast<const void *>(&BettingRecordCSV),
    reinterpret_cast<const void *>(&ChartSvg),
};

// A function-local static exists from its first use, whatever order the statics of other files
// start in.
QStringList &ExtraFolders()
{
    static QStringList folders;
    return folders;
}

} // namespace

// Folders are searched in the order they were added, after the two built-in ones. Adding one
// matters only before a successful load, since later calls return the kept table.
void AddChartModuleFolder(const QString &folder)
{
    ExtraFolders().append(folder);
}

TChartWindowsLoad ChartWindows()
{
    // An undefined weak symbol has a null address, so this branch is taken only when the program
    // itself contains the entry point.
    if (kelvora_chart_windows)
        return { kelvora_chart_windows(), {} };

    // Loaded once and kept for the rest of the run: its windows stay in use.
    static std::unique_ptr<QLibrary> library;
    static const TChartWindows *loaded = nullptr;
    // After a successful load the search is skipped. A failed search leaves library null, so the
    // next call searches again.
    if (library)
        return { loaded, {} };
    // Beside the program (the build tree), then the installed library folder.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders { programFolder,
                          programFolder + QStringLiteral("/" KELVORA_MODULE_FOLDER) };
    folders += ExtraFolders();
    QString error;
    for (const QString &folder : folders) {
        const QString path = folder + QStringLiteral("/kelvora-charts.so");
        // A missing file records no error. Only a file that fails to load or lacks the entry point
        // sets error, and the last such failure is the one reported.
        if (!QFile::exists(path))
            continue;
        auto candidate = std::make_unique<QLibrary>(path);
        // With all symbols resolved at load time, a library that needs something the program does
        // not provide fails here instead of at a later call.
        candidate->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        using TEntry = const TChartWindows *(*)();
        TEntry entry = nullptr;
        if (candidate->load())
            entry = reinterpret_cast<TEntry>(candidate->resolve("kelvora_chart_windows"));
        // On failure the candidate is destroyed at continue, which unloads it before the next
        // folder is tried.
        if (!entry) {
            error = candidate->errorString();
            continue;
        }
        // The library is kept before its entry point runs, so the table it returns stays valid.
        library = std::move(candidate);
        loaded = entry();
        return { loaded, {} };
    }
    // When no folder held the file, the error lists every folder searched.
    if (error.isEmpty())
        error = QCoreApplication::translate("kelvora::ChartWindows",
                                            "kelvora-charts.so is in none of these folders: %1")
                    .arg(folders.join(QStringLiteral(", ")));
    return { nullptr, error };
}

const TChartWindows *LoadChartWindows(QWidget *mainWindow)
{
    // On failure the user sees the message with load.Error passed along, and null is still
    // returned so the caller can stop.
    const TChartWindowsLoad load = ChartWindows();
    if (!load.Windows)
        ShowMessageBox(mainWindow,
                       QCoreApplication::translate(
                           "kelvora::ChartWindows",
                           "The windows with charts cannot be opened: a part of the program "
                           "is missing or damaged.\nReinstalling Kelvora should mend it."),
                       QMessageBox::Critical, QMessageBox::Ok, std::nullopt, load.Error);
    return load.Windows;
}

} // namespace kelvora
