#include "core/io/file_access.h"

#include "core/io/quoted_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora {
namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::FileAccess", text);
}

EFileAccess WriteFailure(const QString &fileName, const QString &reason)
{
    return EFileAccess(
        Tr("Cannot write \"%1\": %2.").arg(PrintableText(fileName), PrintableText(reason)));
}

EFileAccess OpenFailure(const QString &fileName, const QString &reason)
{
    return EFileAccess(
        Tr("Cannot open \"%1\": %2.").arg(PrintableText(fileName), PrintableText(reason)));
}

// Why a write failed: the system's text for the error of that very write, else
// what the device recorded, else the bare fact.
QString WriteReason(const QSaveFile &file, int savedErrno, qint64 written, qint64 total)
{
    if (savedErrno != 0)
        return qt_error_string(savedErrno);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return Tr("only %1 of %2 bytes could be written").arg(written).arg(total);
}

// What a file that is not a regular file is, for a message; empty for a regular file.
QString NotRegular(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return Tr("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return Tr("it is a named pipe, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Tr("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return Tr("it is a socket, not a regular file");
    return Tr("it is not a regular file");
}

QString TooLarge(qint64 size, qint64 maxSize, const QString &kind)
{
    return Tr("it is %1 bytes long, more than the %2 bytes %3 can take")
        .arg(size)
        .arg(maxSize)
        .arg(kind);
}

class TFileDescriptor
{
public:
    explicit TFileDescriptor(int fd)
        : Fd(fd)
    { }
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    ~TFileDescriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }

    const int Fd;
};

// The file a write replaces: `fileName` itself, or the regular file a link
// leads to (the link stays). Refuses a target that is not a regular file: a
// rename over a device, a named pipe or a socket would replace it with a
// regular file, and a folder cannot be replaced.
QString WriteTarget(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0) {
        const int savedErrno = errno;
        if (savedErrno != ENOENT)
            throw WriteFailure(fileName, qt_error_string(savedErrno));
        if (::lstat(path.constData(), &info) == 0)
            throw WriteFailure(fileName, Tr("it is a link to a file that does not exist"));
        return fileName;
    }
    if (const QString what = NotRegular(info.st_mode); !what.isEmpty())
        throw WriteFailure(fileName, what);
    struct stat link = {};
    if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return QFileInfo(fileName).canonicalFilePath();
    return fileName;
}

} // namespace

void WriteFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    const QString target = WriteTarget(fileName);
    QSaveFile file(target);
    // Unbuffered, so that every write reaches the system here and its failure is
    // seen: a buffered QSaveFile (Qt 6.4) commits although the final write of a
    // file under its 16 KiB buffer failed, leaving a cut or empty file behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw WriteFailure(fileName, file.errorString());

    const auto fail = [&](const QString &reason) {
        file.cancelWriting();
        return WriteFailure(fileName, reason);
    };
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        const int savedErrno = errno;
        // A short write is followed by another, which then fails with the reason.
        if (n <= 0)
            throw fail(WriteReason(file, savedErrno, written, bytes.size()));
        written += n;
    }
    if (file.size() != bytes.size())
        throw fail(WriteReason(file, 0, file.size(), bytes.size()));
    // QSaveFile ignores the result of its own sync, and some file systems report a
    // full disk only there.
    if (file.handle() >= 0 && ::fsync(file.handle()) != 0 && errno != EINVAL)
        throw fail(qt_error_string(errno));
    // Looked at again just before the rename, in case the name now stands for
    // something else.
    try {
        WriteTarget(target);
    } catch (const EFileAccess &) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw WriteFailure(fileName, file.errorString());
}

QByteArray ReadWholeFile(const QString &fileName, qint64 maxSize, const QString &kind)
{
    const QByteArray path = QFile::encodeName(fileName);
    // The kind is checked before opening: opening a named pipe that has no
    // writer blocks.
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0)
        throw OpenFailure(fileName, qt_error_string(errno));
    if (const QString what = NotRegular(info.st_mode); !what.isEmpty())
        throw OpenFailure(fileName, what);
    if (info.st_size > maxSize)
        throw OpenFailure(fileName, TooLarge(info.st_size, maxSize, kind));

    // Non-blocking and checked again once open, in case the name now stands for
    // something else.
    const TFileDescriptor file(
        ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Fd < 0)
        throw OpenFailure(fileName, qt_error_string(errno));
    if (::fstat(file.Fd, &info) != 0)
        throw OpenFailure(fileName, qt_error_string(errno));
    if (const QString what = NotRegular(info.st_mode); !what.isEmpty())
        throw OpenFailure(fileName, what);
    if (info.st_size > maxSize)
        throw OpenFailure(fileName, TooLarge(info.st_size, maxSize, kind));

    // Never more than maxSize + 1 bytes, even from a file that grows meanwhile.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxSize)
                break;
            bytes.resize(qsizetype(std::min<qint64>(maxSize + 1, 2 * total + 4096)));
        }
        const ssize_t n = ::read(file.Fd, bytes.data() + total, std::size_t(bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            throw EFileAccess(
                Tr("Cannot read \"%1\": %2.").arg(PrintableText(fileName), qt_error_string(errno)));
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > maxSize)
        throw OpenFailure(
            fileName,
            Tr("it grew beyond the %1 bytes %2 can take while it was read").arg(maxSize).arg(kind));
    bytes.truncate(qsizetype(total));
    return bytes;
}

} // namespace kelvora
