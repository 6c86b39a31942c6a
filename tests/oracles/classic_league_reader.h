#pragma once

// A literal reader of the classic league file layout, written from its
// documentation and knowing nothing of later additions: what a program that
// reads the format sees of a file.

#include <QByteArray>
#include <QtEndian>

#include <array>
#include <stdexcept>
#include <vector>

namespace kelvora::oracle {

struct TClassicLeagueFile
{
    // The eleven words of each entry, in the file's order.
    std::vector<std::array<quint16, 11>> Entries;
    bool NoDraws = false;
    bool EditedAfterDownload = true;
    std::vector<quint16> Tail;
};

inline TClassicLeagueFile ReadClassicLeagueFile(const QByteArray &bytes)
{
    qsizetype at = 0;
    const auto word = [&]() -> quint16 {
        if (at + 2 > bytes.size())
            throw std::runtime_error("read past the end of the file");
        const quint16 value = qFromLittleEndian<quint16>(bytes.constData() + at);
        at += 2;
        return value;
    };
    const quint16 nameLen = word();
    const quint16 descLen = word();
    const quint16 teamCount = word();
    const quint16 nameWidth = word();
    const quint16 entryCount = word();
    const quint16 pictureSize = word();
    at = 22 + 2 * nameLen + 2 * descLen + 6 + teamCount * 2 * nameWidth + 2 * teamCount;

    TClassicLeagueFile file;
    for (int i = 0; i < entryCount; ++i) {
        std::array<quint16, 11> entry {};
        for (quint16 &w : entry)
            w = word();
        file.Entries.push_back(entry);
    }
    at += pictureSize;
    if (at > bytes.size())
        throw std::runtime_error("read past the end of the file");
    if (at < bytes.size())
        file.NoDraws = bytes[at++] != 0;
    if (at < bytes.size())
        file.EditedAfterDownload = bytes[at++] != 0;
    if (at < bytes.size()) {
        for (int i = 0; i < entryCount; ++i)
            file.Tail.push_back(word());
    }
    // Bytes after the tail are ignored.
    return file;
}

} // namespace kelvora::oracle
