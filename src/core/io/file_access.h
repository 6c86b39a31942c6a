#pragma once

#include "core/error.h"

#include <QByteArray>
#include <QString>

namespace kelvora {

// A file that cannot be read or written. The message names the file and the
// system's reason ("No space left on device", "File too large").
class EFileAccess : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

// Replaces `fileName` with `bytes` as a whole: writes a temporary file in the same
// folder, checks every write and the size written, syncs it to disk and renames it
// over the target. On any failure (a full disk, a file-size limit, a folder that
// cannot be written) the previous file stays as it was, byte for byte, and
// EFileAccess names the file and the system's reason. A target that is not a
// regular file after following links (a device, a named pipe, a socket, a
// folder, a link to nothing) is refused before anything is written. A link to
// a regular file stays a link: the file it leads to is replaced.
void WriteFileAtomically(const QString &fileName, const QByteArray &bytes);

// The whole content of a regular file of at most `maxSize` bytes. Before reading
// anything it refuses what is not a regular file (a folder, a named pipe, a device,
// a socket) without opening it, and a file larger than `maxSize`; `kind` says in
// that message what the file should be ("a league file"). Reads no more than
// `maxSize` + 1 bytes however the file changes meanwhile. Throws EFileAccess.
QByteArray ReadWholeFile(const QString &fileName, qint64 maxSize, const QString &kind);

} // namespace kelvora
