#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/error.h"
#include "core/forecast/reference_data.h"
#include "core/io/file_access.h"
#include "core/league/league_file.h"
#include "core/views/view_rows.h"
#include "support/league_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kelvora;
using namespace kelvora::testing;

namespace {

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A league of two teams with `entries` played matches: 22 bytes each in the
// league file, one line each in a Scores export.
TMatchList ManyMatches(int entries)
{
    TMatchList list;
    for (int i = 0; i < entries; ++i)
        list.Append(Played(quint16(1 + i % 100), 1, 2, quint16(i % 5), quint16(i % 3)));
    return list;
}

// One writer of the core: writes content of roughly `size` bytes to a file and
// throws its own exception type on failure.
struct TWriter
{
    const char *Name;
    std::function<void(const QString &fileName, int size)> Write;
    std::function<bool(const EKelvora &)> IsOwnError;
};

const std::vector<TWriter> &AllWriters()
{
    static const std::vector<TWriter> writers = {
        { "league file",
          [](const QString &fileName, int size) {
              WriteLeagueFile(MakeLeague({ "Home", "Away" }), ManyMatches(size / 22), QImage(),
                              fileName);
          },
          [](const EKelvora &e) { return dynamic_cast<const ELeagueFile *>(&e) != nullptr; } },
        { "CSV export",
          [](const QString &fileName, int size) {
              const TLeague league = MakeLeague({ "Home", "Away" });
              const TMatchList list = ManyMatches(size / 28);
              ExportCSVFile(fileName, ViewColumnIds(TViewKind::Scores, false),
                            BuildViewRows(TViewKind::Scores, league, list));
          },
          [](const EKelvora &e) { return dynamic_cast<const ECSVExport *>(&e) != nullptr; } },
        { "reference data",
          [](const QString &fileName, int size) {
              std::vector<TReferenceRecord> records(std::size_t(size / ReferenceRecordSize));
              for (std::size_t i = 0; i < records.size(); ++i)
                  records[i].RatingDiff = double(i);
              WriteReferenceDataFile(fileName, records);
          },
          [](const EKelvora &e) { return dynamic_cast<const EFileAccess *>(&e) != nullptr; } },
    };
    return writers;
}

// What became of an action run in a child process.
struct TChildOutcome
{
    // 0: threw the writer's own exception; 1: returned; 2: threw another
    // exception; 3: the child could not be set up; -1: did not exit normally.
    int Status = -1;
    std::string Message;
};

// Runs `action` in a forked child after `setup`, so that resource limits and a
// changed user stay out of the test process.
TChildOutcome RunInChild(const std::function<bool()> &setup, const std::function<void()> &action,
                         const std::function<bool(const EKelvora &)> &isOwnError)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        int status = 3;
        std::string message;
        if (setup()) {
            try {
                action();
                status = 1;
            } catch (const EKelvora &error) {
                status = isOwnError(error) ? 0 : 2;
                message = error.Message.toStdString();
            } catch (const std::exception &error) {
                status = 2;
                message = error.what();
            }
        }
        for (std::size_t done = 0; done < message.size();) {
            const ssize_t n = ::write(fds[1], message.data() + done, message.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        ::_exit(status);
    }
    ::close(fds[1]);
    TChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        outcome.Message.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.Status = WEXITSTATUS(status);
    return outcome;
}

// A file-size limit below the content, with SIGXFSZ ignored so that the write
// fails with EFBIG instead of ending the process: what a full disk does too.
std::function<bool()> FileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { bytes, bytes };
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
}

// A user who may not write to a read-only folder: the root user may, so the
// child becomes nobody first.
bool BecomeUnprivileged()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

std::string SystemText(int error)
{
    return std::strerror(error);
}

} // namespace

// Every writer, for content that fits Qt's 16 KiB write buffer and for larger
// content, fails with the system's reason when the file-size limit cuts the
// write, and leaves the previous file byte for byte.
TEST(AtomicWriters, AFailedWriteKeepsThePreviousFileAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TWriter &writer : AllWriters()) {
        for (const int size : { 12 * 1024, 40 * 1024 }) {
            SCOPED_TRACE(std::string(writer.Name) + ", " + std::to_string(size) + " bytes");
            // The real size of the content, from an unlimited write.
            const QString probe = dir.filePath(QStringLiteral("probe"));
            writer.Write(probe, size);
            const qint64 contentSize = QFileInfo(probe).size();
            // Qt's file buffer takes 16 KiB: below it, only the final flush writes.
            if (size < 16 * 1024)
                ASSERT_LT(contentSize, 16 * 1024);
            else
                ASSERT_GT(contentSize, 16 * 1024);

            const QString target = dir.filePath(QStringLiteral("old"));
            const QByteArray old = QByteArray("previous content ").repeated(2000);
            WriteBytes(target, old);

            const TChildOutcome outcome = RunInChild(
                FileSizeLimit(rlim_t(contentSize / 2)), [&] { writer.Write(target, size); },
                writer.IsOwnError);
            EXPECT_EQ(outcome.Status, 0) << outcome.Message;
            EXPECT_NE(outcome.Message.find(SystemText(EFBIG)), std::string::npos)
                << outcome.Message;
            EXPECT_NE(outcome.Message.find(target.toStdString()), std::string::npos)
                << outcome.Message;
            EXPECT_EQ(ReadAll(target), old);
            // No temporary file is left beside it.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        }
    }
}

TEST(AtomicWriters, AReadOnlyFolderKeepsThePreviousFileAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("old"));
    const QByteArray old("previous content");
    WriteBytes(target, old);
    // The file itself stays writable: only a write in place could change it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    for (const TWriter &writer : AllWriters()) {
        SCOPED_TRACE(writer.Name);
        const TChildOutcome outcome = RunInChild(
            BecomeUnprivileged, [&] { writer.Write(target, 1000); }, writer.IsOwnError);
        if (outcome.Status == 3)
            GTEST_SKIP() << "cannot leave the root user here";
        EXPECT_EQ(outcome.Status, 0) << outcome.Message;
        EXPECT_NE(outcome.Message.find(SystemText(EACCES)), std::string::npos) << outcome.Message;
        EXPECT_NE(outcome.Message.find(target.toStdString()), std::string::npos) << outcome.Message;
        EXPECT_EQ(ReadAll(target), old);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(AtomicWriters, ASuccessfulWriteReplacesTheFileAsAWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("file"));
    WriteBytes(target, QByteArray(50000, 'x'));
    for (const QByteArray &bytes : { QByteArray("short"), QByteArray(), QByteArray(70000, 'y') }) {
        WriteFileAtomically(target, bytes);
        EXPECT_EQ(ReadAll(target), bytes);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Every writer refuses a target that is not a regular file, directly or
// through a link, leaves it as it was and writes nothing beside it.
TEST(AtomicWriters, RefuseWhatIsNotARegularFileEvenThroughALink)
{
    for (const TWriter &writer : AllWriters()) {
        SCOPED_TRACE(writer.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QDir folder(dir.path());
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString subfolder = dir.filePath(QStringLiteral("folder"));
        ASSERT_TRUE(folder.mkdir(QStringLiteral("folder")));
        const QString linkToFifo = dir.filePath(QStringLiteral("link-to-pipe"));
        ASSERT_TRUE(QFile::link(fifo, linkToFifo));
        const QString linkToFolder = dir.filePath(QStringLiteral("link-to-folder"));
        ASSERT_TRUE(QFile::link(subfolder, linkToFolder));
        const QString dangling = dir.filePath(QStringLiteral("link-to-nothing"));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("missing")), dangling));
        const QStringList before = folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                    | QDir::NoDotAndDotDot);

        const struct
        {
            QString Path;
            const char *Reason;
        } cases[] = {
            { fifo, "named pipe" },     { linkToFifo, "named pipe" },   { subfolder, "folder" },
            { linkToFolder, "folder" }, { dangling, "does not exist" },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.Path.toStdString());
            try {
                writer.Write(c.Path, 100);
                ADD_FAILURE() << "no error";
            } catch (const EKelvora &error) {
                EXPECT_TRUE(writer.IsOwnError(error));
                EXPECT_TRUE(error.Message.contains(c.Path)) << error.Message.toStdString();
                EXPECT_TRUE(error.Message.contains(QLatin1String(c.Reason)))
                    << error.Message.toStdString();
            }
        }
        EXPECT_EQ(
            folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            before);
        EXPECT_TRUE(QFileInfo(fifo).isFile() == false && QFileInfo(linkToFifo).isSymLink());
        EXPECT_TRUE(QDir(subfolder).isEmpty());
        EXPECT_TRUE(QFileInfo(dangling).isSymLink() && !QFileInfo::exists(dangling));
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

// Writing through a link replaces the file it leads to and keeps the link.
TEST(AtomicWriters, ALinkToARegularFileStaysALink)
{
    for (const TWriter &writer : AllWriters()) {
        SCOPED_TRACE(writer.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
        const QString file = dir.filePath(QStringLiteral("real/file"));
        WriteBytes(file, "old");
        const QString link = dir.filePath(QStringLiteral("link"));
        ASSERT_TRUE(QFile::link(QStringLiteral("real/file"), link));

        writer.Write(link, 1000);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(file).absoluteFilePath());
        const QByteArray written = ReadAll(file);
        EXPECT_NE(written, QByteArray("old"));
        EXPECT_FALSE(written.isEmpty());
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  2);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("real")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  1);
    }
}

namespace {

// One reader of the core: returns its failure, an empty message when it read the file.
struct TReader
{
    const char *Name;
    qint64 MaxSize;
    std::function<TLoadError(const QString &fileName)> Read;
    // A file of MaxSize zero bytes: an empty league followed by ignored bytes,
    // one malformed CSV line, records of rating difference 0.
    TWhere LargestFailsAt;
};

const std::vector<TReader> &AllReaders()
{
    static const std::vector<TReader> readers = {
        { "league file",
          MaxLeagueFileSize,
          [](const QString &fileName) {
              const TLoaded<TLeagueFileContents> read = ReadLeagueFile(fileName);
              return read.Ok() ? TLoadError() : read.Error();
          },
          {} },
        { "CSV import", MaxCSVFileSize,
          [](const QString &fileName) {
              const TLoaded<TCSVImport> result = ImportCSVFile(fileName, CSVComma, false);
              return result.Ok() ? TLoadError() : result.Error();
          },
          TWhere::Line(1) },
        { "reference data",
          MaxReferenceDataFileSize,
          [](const QString &fileName) {
              THistoryAccess history;
              const TLoaded<TReferenceLoadSummary> result = history.LoadReferenceData(fileName);
              EXPECT_EQ(history.BlockCount(), result.Ok() ? MaxBlocks : 0);
              return result.Ok() ? TLoadError() : result.Error();
          },
          {} },
    };
    return readers;
}

// A reader that blocked on a named pipe or read an endless device would hang:
// the alarm then ends the test process, which fails the test.
class Readers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ::alarm(120);
    }
    void TearDown() override { ::alarm(0); }

    QTemporaryDir Dir;
};

} // namespace

TEST_F(Readers, RefuseWhatIsNotARegularFileOrTooLargeBeforeReading)
{
    const QString pipe = Dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    for (const TReader &reader : AllReaders()) {
        SCOPED_TRACE(reader.Name);
        const QString oversized = Dir.filePath(QStringLiteral("oversized"));
        {
            QFile file(oversized);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(file.resize(reader.MaxSize + 1));
        }
        struct TCase
        {
            QString FileName;
            QString Expected;
        };
        const TCase cases[] = {
            { pipe, QStringLiteral("it is a named pipe, not a regular file") },
            { QStringLiteral("/dev/zero"), QStringLiteral("it is a device, not a regular file") },
            { Dir.path(), QStringLiteral("it is a folder, not a file") },
            { oversized,
              QStringLiteral("it is %1 bytes long, more than the %2 bytes")
                  .arg(reader.MaxSize + 1)
                  .arg(reader.MaxSize) },
            { Dir.filePath(QStringLiteral("missing")), QString::fromStdString(SystemText(ENOENT)) },
        };
        for (const TCase &c : cases) {
            const TLoadError error = reader.Read(c.FileName);
            EXPECT_TRUE(error.Message.contains(c.Expected)) << error.Message.toStdString();
            EXPECT_TRUE(error.Message.contains(c.FileName)) << error.Message.toStdString();
            // The whole file is at fault, not a place in it.
            EXPECT_FALSE(error.Where) << error.Where.ToString().toStdString();
        }
    }
}

// A file of exactly the largest size is read, not refused for its size.
TEST_F(Readers, TakeAFileOfTheLargestSize)
{
    for (const TReader &reader : AllReaders()) {
        SCOPED_TRACE(reader.Name);
        const QString largest = Dir.filePath(QStringLiteral("largest"));
        {
            QFile file(largest);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(file.resize(reader.MaxSize));
        }
        const TLoadError error = reader.Read(largest);
        EXPECT_EQ(error.Where, reader.LargestFailsAt) << error.Text().toStdString();
        EXPECT_EQ(error.Message.isEmpty(), !reader.LargestFailsAt) << error.Text().toStdString();
    }
}
