#pragma once

#include "core/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>
#include <span>
#include <vector>

class QIODevice;

namespace kelvora {

inline constexpr int ReferenceRecordSize = 16;
inline constexpr int RecordsPerBlock = 1000;
inline constexpr int MaxBlocks = 200;
// The most records the block table holds; a file with more is refused.
inline constexpr int MaxReferenceRecords = RecordsPerBlock * MaxBlocks;
// The largest reference data file: the most records, plus a last piece shorter
// than a record, which is never read.
inline constexpr qint64 MaxReferenceDataFileSize
    = qint64(MaxReferenceRecords) * ReferenceRecordSize + ReferenceRecordSize - 1;

// One past match of the reference data: the rating difference before it and its score.
struct TReferenceRecord
{
    double RatingDiff = 0.0;
    quint8 HomeGoals = 0;
    quint8 AwayGoals = 0;
    quint8 Reserved[6] = {};
};
static_assert(sizeof(TReferenceRecord) == ReferenceRecordSize);

// The 16 little-endian bytes of a record as the file stores them.
QByteArray EncodeReferenceRecord(const TReferenceRecord &record);

// Writes a reference data file of these records, replacing any previous file as
// a whole (WriteFileAtomically): a failed write leaves it byte for byte. Throws
// EKelvora when there are more than MaxReferenceRecords records (the loader would
// refuse the file), EFileAccess naming the file and the system's reason when
// the file cannot be written.
void WriteReferenceDataFile(const QString &fileName, std::span<const TReferenceRecord> records);

// What a successful load of the reference data file did. A failed load's
// TLoadError names the file and, when it is known, where: the record at which
// the data ended early.
struct TReferenceLoadSummary
{
    // Something the user should know although the load succeeded (records
    // skipped); empty when there is nothing to say.
    QString Warning;
    // Whole 16-byte records in the file.
    qint64 FileRecords = 0;
    // Records left out because their rating difference is not a finite number.
    qint64 Skipped = 0;
};

// The reference data of the whole run: records kept in blocks of RecordsPerBlock,
// numbered from 1 in file order, plus an index by rating difference that finds
// the records nearest to a rating difference without scanning them all.
class THistoryAccess
{
public:
    THistoryAccess() = default;
    THistoryAccess(const THistoryAccess &) = delete;
    THistoryAccess &operator=(const THistoryAccess &) = delete;

    // Releases what a previous load held, then reads the file. Refuses, before
    // reading, what is not a regular file and a file of more than
    // MaxReferenceRecords records (MaxReferenceDataFileSize bytes). Records whose
    // rating difference is not finite are skipped. On failure nothing stays
    // allocated and the count is 0.
    TLoaded<TReferenceLoadSummary> LoadReferenceData(const QString &fileName);

    // The same from an open device of size() bytes; `name` is what messages call
    // it. A device of more than MaxReferenceDataFileSize bytes is refused unread.
    TLoaded<TReferenceLoadSummary> LoadReferenceData(QIODevice &device, const QString &name);

    // Releases every block and the index; the count becomes 0.
    void FreeReferenceData();

    // Copies record n, 1 <= n <= ReferenceRecordCount(); the range is the caller's duty.
    void ReadReferenceRecord(int n, TReferenceRecord &record) const { record = Record(n); }

    const TReferenceRecord &Record(int n) const
    {
        return Blocks[std::size_t((n - 1) / RecordsPerBlock)][(n - 1) % RecordsPerBlock];
    }

    int ReferenceRecordCount() const { return Count; }

    // Blocks allocated at the moment.
    int BlockCount() const;

    // Fills `numbers` with the numbers of the min(numbers.size(), ReferenceRecordCount())
    // records nearest to `ratingDiff` by |record RatingDiff - ratingDiff|, nearest
    // first and, among records at the same distance, later records first; these are
    // the records that a scan of the whole file keeping the nearest ones, later
    // records winning ties, would keep. Returns how many were written.
    int NearestRecords(double ratingDiff, std::span<qint32> numbers) const;

private:
    void BuildIndex();

    std::array<std::unique_ptr<TReferenceRecord[]>, MaxBlocks> Blocks;
    int Count = 0;
    // The records sorted by rating difference, later records first among equal
    // values: IndexValues[i] is the rating difference of record IndexNumbers[i].
    std::vector<double> IndexValues;
    std::vector<qint32> IndexNumbers;
};

// Where the program looks for one of its data files, in order: beside the
// executable, then in the installed data folder (<prefix>/share/kelvora/ with the
// executable in <prefix>/bin), then in the system's data folders.
QStringList DataFileCandidates(const QString &executableDir, const QString &fileName);
// The first candidate that exists for the running executable, or the one beside
// the executable when none does (so that an error names a sensible file).
QString FindDataFile(const QString &fileName);

// The candidates for kelvora.dat.
QStringList ReferenceDataCandidates(const QString &executableDir);

QString DefaultReferenceDataPath();

} // namespace kelvora
