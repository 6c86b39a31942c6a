/*
 * Tests TDesktopIntegration, which writes and removes an autostart entry, a launcher and a MIME
 * type file under a config folder and a data folder, and asks desktop tools to refresh after
 * association changes. The fixture builds one integration over a fresh temporary directory and
 * replaces its tool runner with a lambda that only records each program and its arguments, so most
 * tests check files and recorded runs without starting any process. Helpers read files back the
 * way a desktop would: Value takes a key's raw text, and ExecArguments undoes the file escapes and
 * then the Exec quoting. One test runs the real desktop tools when they are installed.
 */
#include "core/integration/desktop_integration.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Putting PrintTo in Qt's namespace lets gtest find it by argument-dependent lookup, so a failing
// QString comparison prints quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace kelvora;
using kelvora::testing::ReadAll;

namespace {

void Write(const QString &path, const QByteArray &content)
{
    // Parent folders are made first so a test can plant a file exactly where the integration would
    // write; the result of mkpath is not checked here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion inside a void helper returns only from Write, not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The Exec line of a desktop file read back as a desktop reads it: first the
// string escapes of the file, then the quoting of the argument.
QStringList ExecArguments(const QString &value)
{
    QString unescaped;
    // First pass: a backslash and the next character become that character, except that \n becomes
    // a newline. A trailing lone backslash is kept as is.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            unescaped += next == QLatin1Char('n') ? QLatin1Char('\n') : next;
        } else {
            unescaped += value.at(i);
        }
    }
    QStringList arguments;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped.at(i);
        // Second pass: inside quotes a backslash takes the next character literally, a quote
        // toggles quoting and is dropped, %% becomes one %, and an unquoted space ends an
        // argument.
        if (quoted && c == QLatin1Char('\\') && i + 1 < unescaped.size()) {
            current += unescaped.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('%') && i + 1 < unescaped.size()
                   && unescaped.at(i + 1) == QLatin1Char('%')) {
            current += c;
            ++i;
        } else if (c == QLatin1Char(' ') && !quoted) {
            arguments.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last argument is appended even when empty, so an empty value yields one empty argument.
    arguments.append(current);
    return arguments;
}

// The value of `key` in a desktop file, as written.
QString Value(const QString &desktopFile, const char *key)
{
    // Including '=' in the prefix means only that exact key matches, not a longer key such as
    // TryExec; the first matching line wins and no match gives an empty string.
    const QByteArray prefix = QByteArray(key) + '=';
    for (const QByteArray &line : ReadAll(desktopFile).split('\n')) {
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return {};
}

QString ExecLine(const QString &desktopFile)
{
    return Value(desktopFile, "Exec");
}

class DesktopIntegrationTest : public ::testing::Test
{
protected:
    // Paths point at config and data folders that do not exist yet, so tests can check what the
    // integration creates. The runner is swapped before any test call, so no desktop tool is
    // started.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Paths = { Dir.filePath(QStringLiteral("config")), Dir.filePath(QStringLiteral("data")) };
        Owned = std::make_unique<TDesktopIntegration>(Paths, Program);
        Owned->SetToolRunner([this](const QString &program, const QStringList &arguments) {
            ToolRuns.emplace_back(program, arguments);
        });
    }

    QTemporaryDir Dir;
    TDesktopPaths Paths;
    // The space in this path forces the Exec value to quote it.
    QString Program = QStringLiteral("/opt/My Apps/kelvora");
    std::unique_ptr<TDesktopIntegration> Owned;
    TDesktopIntegration &Integration() { return *Owned; }
    // Runs are kept in call order, so tests can compare the exact sequence.
    std::vector<std::pair<QString, QStringList>> ToolRuns;
};

} // namespace

TEST(ExecValueTest, ReadsBackAsTheProgramPath)
{
    // The paths cover a space, a quote, shell characters, a backslash, a percent sign and
    // non-ASCII letters.
    const QString paths[] = {
        QStringLiteral("/usr/bin/kelvora"),
        QStringLiteral("/home/ann/My Programs/kelvora"),
        QStringLiteral("/tmp/a\"quote/kelvora"),
        QStringLiteral("/tmp/$HOME`x`/kelvora"),
        QStringLiteral("/tmp/back\\slash/kelvora"),
        QStringLiteral("/tmp/100%/kelvora"),
        QStringLiteral("/tmp/\u00fcml\u00e4ut/kelvora"),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QString value = TDesktopIntegration::ExecValue(path, QStringLiteral("%f"));
        // Parsing the value must give back the path and %f as two separate arguments.
        EXPECT_EQ(ExecArguments(value), QStringList({ path, QStringLiteral("%f") }));
        // The path is quoted even when it needs no quoting.
        EXPECT_TRUE(value.startsWith(QLatin1Char('"')));
    }
}

TEST(ExecValueTest, EscapesReservedCharactersOfTheExecLine)
{
    EXPECT_EQ(TDesktopIntegration::ExecValue(QStringLiteral("/a b/k")),
              QStringLiteral("\"/a b/k\""));
    // \ is escaped inside the quotes, and each of the two backslashes once more
    // as a string of the file.
    EXPECT_EQ(TDesktopIntegration::ExecValue(QStringLiteral("/a\\b")),
              QStringLiteral("\"/a\\\\\\\\b\""));
    // $ gets a backslash inside the quotes, and the file escaping doubles that backslash, giving
    // \\$.
    EXPECT_EQ(TDesktopIntegration::ExecValue(QStringLiteral("/a$b")),
              QStringLiteral("\"/a\\\\$b\""));
}

TEST_F(DesktopIntegrationTest, AutostartIsWrittenOnceAndRemovedOnOff)
{
    const QString file = Dir.filePath(QStringLiteral("config/autostart/kelvora.desktop"));
    EXPECT_EQ(Integration().AutostartFile(), file);

    TIntegrationResult on = Integration().SetAutoLaunch(true);
    EXPECT_TRUE(on) << on.Error.toStdString();
    EXPECT_TRUE(on.Changed);
    // The autostart entry runs the program with no file argument.
    EXPECT_EQ(ExecArguments(ExecLine(file)), QStringList { Program });
    EXPECT_EQ(Value(file, "Type"), QStringLiteral("Application"));

    // Unchanged content: nothing is written, the file keeps its time.
    {
        QFile touched(file);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        // The modification time is set to an old value; if the second call rewrote the file, the
        // time would move to now and the date check below would fail.
        ASSERT_TRUE(touched.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)),
                                        QFileDevice::FileModificationTime));
    }
    TIntegrationResult again = Integration().SetAutoLaunch(true);
    EXPECT_TRUE(again);
    EXPECT_FALSE(again.Changed);
    EXPECT_EQ(QFileInfo(file).lastModified().date(), QDate(2001, 2, 3));

    // Another program path is a change.
    TDesktopIntegration moved(Paths, QStringLiteral("/usr/bin/kelvora"));
    // This is a second integration over the same folders; its different Exec line counts as a
    // change and overwrites the file.
    EXPECT_TRUE(moved.SetAutoLaunch(true).Changed);
    EXPECT_EQ(ExecArguments(ExecLine(file)), QStringList { QStringLiteral("/usr/bin/kelvora") });

    // The original integration still removes the entry, even though its Exec now names the other
    // program path.
    TIntegrationResult off = Integration().SetAutoLaunch(false);
    EXPECT_TRUE(off);
    EXPECT_TRUE(off.Changed);
    EXPECT_FALSE(QFileInfo::exists(file));
    // Autostart changes never run a desktop tool.
    EXPECT_TRUE(ToolRuns.empty());
}

TEST_F(DesktopIntegrationTest, OffWithoutAnEntryIsSuccess)
{
    // The loop runs twice so that a repeated off is also success with Changed false.
    for (int i = 0; i < 2; ++i) {
        const TIntegrationResult autostart = Integration().SetAutoLaunch(false);
        EXPECT_TRUE(autostart) << autostart.Error.toStdString();
        EXPECT_FALSE(autostart.Changed);
        const TIntegrationResult association = Integration().SetAssociation(false);
        EXPECT_TRUE(association) << association.Error.toStdString();
        EXPECT_FALSE(association.Changed);
    }
    EXPECT_TRUE(ToolRuns.empty());
    // Turning things off must not create the config folder.
    EXPECT_FALSE(QFileInfo::exists(Paths.ConfigHome));
}

TEST_F(DesktopIntegrationTest, FilesSomeoneElseWroteStay)
{
    // The content differs from what the integration writes.
    const QByteArray foreign = "[Desktop Entry]\nType=Application\nName=Mine\nExec=kelvora\n";
    const QByteArray foreignMime = "<?xml version=\"1.0\"?>\n<mime-info/>\n";
    Write(Integration().AutostartFile(), foreign);
    Write(Integration().AssociationFile(), foreign);
    Write(Integration().MimeTypeFile(), foreignMime);

    // Off reports success while leaving each of these files byte for byte as it was.
    EXPECT_TRUE(Integration().SetAutoLaunch(false));
    const TIntegrationResult association = Integration().SetAssociation(false);
    EXPECT_TRUE(association);
    EXPECT_FALSE(association.Changed);
    EXPECT_EQ(ReadAll(Integration().AutostartFile()), foreign);
    EXPECT_EQ(ReadAll(Integration().AssociationFile()), foreign);
    EXPECT_EQ(ReadAll(Integration().MimeTypeFile()), foreignMime);
}

TEST_F(DesktopIntegrationTest, AssociationWritesTypeAndLauncherAndRefreshesOnChangeOnly)
{
    // The MIME file maps the *.kvl glob to the type, and the launcher declares that type and
    // passes the opened file as %f.
    const TIntegrationResult on = Integration().SetAssociation(true);
    ASSERT_TRUE(on) << on.Error.toStdString();
    EXPECT_TRUE(on.Changed);
    EXPECT_EQ(Integration().MimeTypeFile(),
              Dir.filePath(QStringLiteral("data/mime/packages/org.orvanti.Kelvora.xml")));
    EXPECT_TRUE(ReadAll(Integration().MimeTypeFile()).contains("<glob pattern=\"*.kvl\"/>"));
    EXPECT_TRUE(
        ReadAll(Integration().MimeTypeFile()).contains("type=\"application/x-kelvora-league\""));
    EXPECT_EQ(Value(Integration().AssociationFile(), "MimeType"),
              QStringLiteral("application/x-kelvora-league;"));
    EXPECT_EQ(ExecArguments(ExecLine(Integration().AssociationFile())),
              QStringList({ Program, QStringLiteral("%f") }));

    // Expected refresh: the MIME database first, then the desktop database, each given its folder
    // under DataHome.
    const std::vector<std::pair<QString, QStringList>> refresh {
        { QStringLiteral("update-mime-database"), { Paths.DataHome + QStringLiteral("/mime") } },
        { QStringLiteral("update-desktop-database"),
          { Paths.DataHome + QStringLiteral("/applications") } },
    };
    EXPECT_EQ(ToolRuns, refresh);

    ToolRuns.clear();
    // Unchanged content runs no tool.
    const TIntegrationResult again = Integration().SetAssociation(true);
    EXPECT_TRUE(again);
    EXPECT_FALSE(again.Changed);
    EXPECT_TRUE(ToolRuns.empty());

    // Removal runs the same two refresh commands in the same order.
    const TIntegrationResult off = Integration().SetAssociation(false);
    EXPECT_TRUE(off);
    EXPECT_TRUE(off.Changed);
    EXPECT_FALSE(QFileInfo::exists(Integration().MimeTypeFile()));
    EXPECT_FALSE(QFileInfo::exists(Integration().AssociationFile()));
    EXPECT_EQ(ToolRuns, refresh);
}

TEST_F(DesktopIntegrationTest, AFolderThatCannotBeMadeIsReported)
{
    // A plain file where the folders should be: no write can succeed there,
    // whoever runs the test.
    Write(Paths.ConfigHome + QStringLiteral("/autostart"), "not a folder");
    // Only the mime folder is blocked; applications stays free, so the launcher can still be
    // written.
    Write(Paths.DataHome + QStringLiteral("/mime"), "not a folder");

    const TIntegrationResult autostart = Integration().SetAutoLaunch(true);
    EXPECT_FALSE(autostart);
    EXPECT_FALSE(autostart.Changed);
    // The error names the config folder in native separators.
    EXPECT_TRUE(autostart.Error.contains(QDir::toNativeSeparators(Paths.ConfigHome)))
        << autostart.Error.toStdString();

    const TIntegrationResult association = Integration().SetAssociation(true);
    EXPECT_FALSE(association);
    EXPECT_TRUE(association.Error.contains(QStringLiteral("mime")))
        << association.Error.toStdString();
    // The launcher beside it was still written, and the desktop told.
    EXPECT_TRUE(association.Changed);
    EXPECT_TRUE(QFileInfo::exists(Integration().AssociationFile()));
}

TEST_F(DesktopIntegrationTest, TheDesktopToolsAcceptTheFiles)
{
    const QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (mimeTool.isEmpty() || validator.isEmpty())
        GTEST_SKIP() << "update-mime-database or desktop-file-validate is not installed";

    // No runner is set here, so the default one starts the real tools.
    TDesktopIntegration real(Paths, Program);
    ASSERT_TRUE(real.SetAssociation(true));
    ASSERT_TRUE(real.SetAutoLaunch(true));
    // The default runner started update-mime-database, which compiles the
    // type, and update-desktop-database; nothing waits for them, so the test does.
    const auto appears = [](const QString &file) {
        QElapsedTimer waited;
        waited.start();
        // The check polls every 20 ms for up to 10 seconds, then returns whether the file exists
        // at that moment.
        while (!QFileInfo::exists(file) && waited.elapsed() < 10000)
            QThread::msleep(20);
        return QFileInfo::exists(file);
    };
    // update-mime-database writes this per-type file from the package XML.
    EXPECT_TRUE(appears(Paths.DataHome + QStringLiteral("/mime/application/x-kelvora-league.xml")));
    // The cache is checked only when update-desktop-database exists, since its absence does not
    // skip the test.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
        EXPECT_TRUE(appears(Paths.DataHome + QStringLiteral("/applications/mimeinfo.cache")));
    }
    for (const QString &file : { real.AssociationFile(), real.AutostartFile() }) {
        QProcess validate;
        // An exit code of 0 means the validator accepts the file; its output is shown when it does
        // not.
        validate.start(validator, { file });
        ASSERT_TRUE(validate.waitForFinished(10000));
        EXPECT_EQ(validate.exitCode(), 0)
            << file.toStdString() << ": " << validate.readAllStandardOutput().toStdString();
    }
}

TEST(DesktopIntegrationPathsTest, NoFolderMeansNoWrite)
{
    // Without the desktop's folders nothing is written anywhere else.
    for (const TDesktopPaths &paths :
         { TDesktopPaths {},
           TDesktopPaths { QStringLiteral("relative"), QStringLiteral("data") } }) {
        TDesktopIntegration integration(paths, QStringLiteral("/usr/bin/kelvora"));
        bool ran = false;
        integration.SetToolRunner([&ran](const QString &, const QStringList &) { ran = true; });
        EXPECT_FALSE(integration.SetAutoLaunch(true));
        EXPECT_FALSE(integration.SetAssociation(true));
        // Failing calls run no tool at all.
        EXPECT_FALSE(ran);
        // Nothing may appear at the derived file paths either.
        EXPECT_FALSE(QFileInfo::exists(integration.AutostartFile()));
        EXPECT_FALSE(QFileInfo::exists(integration.MimeTypeFile()));
    }
}
