/*
 * Loads the reference matches, each a rating difference with a final score, from a file of
 * fixed-size little-endian records, and answers nearest-neighbour queries on the rating
 * difference. Loading reads records a block at a time from a device and skips those whose rating
 * difference is not finite. It stores the rest in blocks allocated as they fill, then builds a
 * sorted index of values and record numbers. NearestRecords walks that index outwards from the
 * query value, so BuildIndex must run after each load and before any query. Writing, record
 * encoding and the search for the data file on disk are handled here as well.
 */
#include "core/forecast/reference_data.h"

#include "core/io/file_access.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace kelvora {

namespace {

const QString DataFileName = QStringLiteral("kelvora.dat");

// Bytes 0 to 7 hold the double's bit pattern in little-endian order and are copied bit for bit, so
// NaN and infinity arrive as they are and are rejected by the loader. Bytes 8 and 9 are the goals,
// and the reserved bytes follow from byte 10.
TReferenceRecord DecodeRecord(const char *bytes)
{
    TReferenceRecord record;
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    std::memcpy(&record.RatingDiff, &bits, sizeof bits);
    record.HomeGoals = quint8(bytes[8]);
    record.AwayGoals = quint8(bytes[9]);
    std::memcpy(record.Reserved, bytes + 10, sizeof record.Reserved);
    return record;
}

QString LoadError(const QString &name, const QString &why)
{
    return QStringLiteral("Cannot read the reference data file %1: %2")
        .arg(QDir::toNativeSeparators(name), why);
}

QString DataFileKind()
{
    return QCoreApplication::translate("kelvora::ReferenceData", "the reference data file");
}

// First index of the run of equal values that ends at `last`.
int RunStart(const std::vector<double> &values, int last)
{
    const double v = values[std::size_t(last)];
    if (last == 0 || values[std::size_t(last - 1)] != v)
        return last;
    return int(std::lower_bound(values.begin(), values.begin() + last, v) - values.begin());
}

// One past the last index of the run of equal values that starts at `first`.
int RunEnd(const std::vector<double> &values, int first)
{
    const double v = values[std::size_t(first)];
    const int n = int(values.size());
    if (first + 1 == n || values[std::size_t(first + 1)] != v)
        return first + 1;
    return int(std::upper_bound(values.begin() + first, values.end(), v) - values.begin());
}

} // namespace

QByteArray EncodeReferenceRecord(const TReferenceRecord &record)
{
    // Mirrors DecodeRecord field by field; the buffer is zero-filled first.
    QByteArray bytes(ReferenceRecordSize, '\0');
    quint64 bits;
    std::memcpy(&bits, &record.RatingDiff, sizeof bits);
    qToLittleEndian<quint64>(bits, bytes.data());
    bytes[8] = char(record.HomeGoals);
    bytes[9] = char(record.AwayGoals);
    std::memcpy(bytes.data() + 10, record.Reserved, sizeof record.Reserved);
    return bytes;
}

void WriteReferenceDataFile(const QString &fileName, std::span<const TReferenceRecord> records)
{
    // Refused before anything is written, so an over-long list leaves any existing file as it was.
    if (records.size() > std::size_t(MaxReferenceRecords)) {
        throw EKelvora(QCoreApplication::translate("kelvora::ReferenceData",
                                                   "%1 records are too many for a reference data "
                                                   "file; the program reads at most %2")
                           .arg(records.size())
                           .arg(MaxReferenceRecords));
    }
    // The whole file is built in memory and handed over in one call.
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * ReferenceRecordSize);
    for (const TReferenceRecord &record : records)
        bytes.append(EncodeReferenceRecord(record));
    WriteFileAtomically(fileName, bytes);
}

TLoaded<TReferenceLoadSummary> THistoryAccess::LoadReferenceData(const QString &fileName)
{
    // Freed first so that a failed load leaves no data from an earlier one.
    FreeReferenceData();
    QBuffer buffer;
    try {
        buffer.setData(ReadWholeFile(fileName, MaxReferenceDataFileSize, DataFileKind()));
    } catch (const EFileAccess &error) {
        // File errors carry their own message and no record position.
        return TLoadError { error.Message, {} };
    } catch (const std::bad_alloc &) {
        return TLoadError {
            LoadError(fileName, QStringLiteral("there is not enough memory to hold it.")), {}
        };
    }
    buffer.open(QIODevice::ReadOnly);
    return LoadReferenceData(buffer, fileName);
}

TLoaded<TReferenceLoadSummary> THistoryAccess::LoadReferenceData(QIODevice &device,
                                                                 const QString &name)
{
    FreeReferenceData();

    TReferenceLoadSummary result;
    auto fail = [&](const QString &why, const TWhere &where = {}) {
        FreeReferenceData();
        return TLoadError { LoadError(name, why), where };
    };

    // Checked here too because a device can be passed in directly, without the size limit of the
    // file overload. The position reported is the first record beyond the limit.
    if (device.size() > MaxReferenceDataFileSize) {
        return fail(QCoreApplication::translate(
                        "kelvora::ReferenceData",
                        "it holds %1 records, more than the %2 the program can take.")
                        .arg(device.size() / ReferenceRecordSize)
                        .arg(MaxReferenceRecords),
                    TWhere::Record(qint64(MaxReferenceRecords) + 1));
    }
    // Integer division: trailing bytes that do not make a whole record are ignored.
    result.FileRecords = device.size() / ReferenceRecordSize;
    qint64 consumed = 0;
    try {
        QByteArray chunk(qsizetype(RecordsPerBlock) * ReferenceRecordSize, Qt::Uninitialized);
        while (consumed < result.FileRecords) {
            const qint64 want = std::min<qint64>(RecordsPerBlock, result.FileRecords - consumed);
            const qint64 bytes = want * ReferenceRecordSize;
            // Records are read a block at a time into one reused buffer.
            const qint64 got = device.read(chunk.data(), bytes);
            if (got < 0)
                return fail(device.errorString() + QLatin1Char('.'), TWhere::Record(consumed + 1));
            // The position reported is the first record that was not read whole: with 100 records
            // consumed and bytes for 2.5 more, it is record 103.
            if (got != bytes) {
                return fail(QStringLiteral("the file ended early while it was read."),
                            TWhere::Record(consumed + got / ReferenceRecordSize + 1));
            }
            for (qint64 i = 0; i < want; ++i) {
                // consumed counts records read, skipped ones included, so error positions refer to
                // the file; Count counts only the records stored.
                ++consumed;
                const TReferenceRecord record
                    = DecodeRecord(chunk.constData() + i * ReferenceRecordSize);
                // A record without a finite rating difference has no distance to any match.
                if (!std::isfinite(record.RatingDiff)) {
                    ++result.Skipped;
                    continue;
                }
                // Stored records are packed with no gaps for skipped ones, so record number n is
                // the nth finite record, not the nth in the file. A block is allocated when its
                // first slot is filled.
                const int block = Count / RecordsPerBlock;
                const int position = Count % RecordsPerBlock;
                if (position == 0)
                    Blocks[std::size_t(block)]
                        = std::make_unique<TReferenceRecord[]>(RecordsPerBlock);
                Blocks[std::size_t(block)][position] = record;
                ++Count;
            }
        }
        // The index is rebuilt after the records change; NearestRecords reads only IndexValues and
        // IndexNumbers.
        BuildIndex();
    } catch (const std::bad_alloc &) {
        // fail frees whatever was stored, so an out-of-memory load leaves nothing half loaded.
        return fail(QStringLiteral("there is not enough memory to hold it."));
    }

    QStringList notes;
    if (result.Skipped > 0)
        notes << QStringLiteral("%1 records without a valid rating difference were skipped.")
                     .arg(result.Skipped);
    if (!notes.isEmpty())
        result.Warning = QStringLiteral("Reference data file %1: %2")
                             .arg(QDir::toNativeSeparators(name), notes.join(QLatin1Char(' ')));
    return result;
}

// Resets the blocks, the count and both index arrays together, so Count and the index always
// agree.
void THistoryAccess::FreeReferenceData()
{
    for (auto &block : Blocks)
        block.reset();
    Count = 0;
    IndexValues = {};
    IndexNumbers = {};
}

int THistoryAccess::BlockCount() const
{
    // Counts allocated blocks, not how full they are: a single stored record gives 1.
    return int(std::count_if(Blocks.begin(), Blocks.end(), [](const auto &b) { return bool(b); }));
}

void THistoryAccess::BuildIndex()
{
    struct TItem
    {
        double Value;
        qint32 Number;
    };
    // Numbers run from 1 to Count in storage order.
    std::vector<TItem> items(static_cast<std::size_t>(Count));
    for (int n = 1; n <= Count; ++n)
        items[std::size_t(n - 1)] = { Record(n).RatingDiff, n };
    // Later records first among equal values: that is the order in which the
    // nearest records are handed out within one distance.
    std::sort(items.begin(), items.end(), [](const TItem &a, const TItem &b) {
        return a.Value < b.Value || (a.Value == b.Value && a.Number > b.Number);
    });
    // Values and numbers are split into parallel arrays so that lower_bound can search plain
    // doubles.
    std::vector<double> values(items.size());
    std::vector<qint32> numbers(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        values[i] = items[i].Value;
        numbers[i] = items[i].Number;
    }
    IndexValues = std::move(values);
    IndexNumbers = std::move(numbers);
}

int THistoryAccess::NearestRecords(double ratingDiff, std::span<qint32> numbers) const
{
    const int n = Count;
    // At most as many as the span holds or as are stored; an empty span or no data gives 0, with
    // nothing written.
    const int k = int(std::min<std::size_t>(numbers.size(), std::size_t(n)));
    if (k == 0)
        return 0;

    // Every distance is then NaN or infinite, so every record ties and the last ones win.
    if (!std::isfinite(ratingDiff)) {
        // With 120 records and 50 slots this gives 120 down to 71.
        for (int i = 0; i < k; ++i)
            numbers[std::size_t(i)] = n - i;
        return k;
    }

    const std::vector<double> &values = IndexValues;
    auto distance = [&](int i) { return std::fabs(values[std::size_t(i)] - ratingDiff); };

    // Distances grow (not strictly: rounding can make neighbours equal) from the
    // split outwards on both sides, so the nearest records are taken group by
    // group of equal distance, alternating between the two sides.
    int left = int(std::lower_bound(values.begin(), values.end(), ratingDiff) - values.begin()) - 1;
    // left is the last index with a value below ratingDiff and right the first at or above it;
    // either may lie outside the array.
    int right = left + 1;
    int filled = 0;

    struct TRun
    {
        int Next; // index of the run's next record (highest number not yet taken)
        int End;
    };
    std::vector<TRun> runs;
    while (filled < k) {
        const bool hasLeft = left >= 0;
        const bool hasRight = right < n;
        const double dl = hasLeft ? distance(left) : 0.0;
        const double dr = hasRight ? distance(right) : 0.0;
        // d is the smaller of the two frontier distances, or the only one when one side is used
        // up. Because k never exceeds Count, some side always has a record left here.
        const double d = hasLeft && hasRight ? std::min(dl, dr) : (hasLeft ? dl : dr);

        // Every run of equal values at exactly this distance; within a run the
        // index holds the later records first.
        runs.clear();
        qint64 groupSize = 0;
        // Left runs are collected moving outwards; each TRun starts at its run's lowest index,
        // which holds the run's highest record number.
        while (left >= 0 && distance(left) == d) {
            const int start = RunStart(values, left);
            runs.push_back({ start, left + 1 });
            groupSize += left + 1 - start;
            left = start - 1;
        }
        while (right < n && distance(right) == d) {
            const int end = RunEnd(values, right);
            runs.push_back({ right, end });
            groupSize += end - right;
            right = end;
        }

        // From the last group only as many records as are still needed are taken, highest numbers
        // first.
        const int take = int(std::min<qint64>(k - filled, groupSize));
        if (runs.size() == 1) {
            for (int i = 0; i < take; ++i)
                numbers[std::size_t(filled++)] = IndexNumbers[std::size_t(runs[0].Next + i)];
            continue;
        }
        // Several runs tie: merge them by record number, highest first.
        auto lower = [this](const TRun &a, const TRun &b) {
            return IndexNumbers[std::size_t(a.Next)] < IndexNumbers[std::size_t(b.Next)];
        };
        // A max-heap on each run's next record number. With ratingDiff 0, value -1 in record 7 and
        // value 1 in records 9 and 3, all at distance 1, the order is 9, 7, 3.
        std::make_heap(runs.begin(), runs.end(), lower);
        for (int i = 0; i < take; ++i) {
            std::pop_heap(runs.begin(), runs.end(), lower);
            TRun &top = runs.back();
            numbers[std::size_t(filled++)] = IndexNumbers[std::size_t(top.Next)];
            if (++top.Next == top.End)
                runs.pop_back();
            else
                std::push_heap(runs.begin(), runs.end(), lower);
        }
    }
    return k;
}

QStringList DataFileCandidates(const QString &executableDir, const QString &fileName)
{
    QStringList candidates;
    const QDir exeDir(executableDir);
    // Candidates in order: next to the executable, then its ../share/kelvora, then kelvora under
    // each generic data location. Only the last group is checked for duplicates.
    candidates << exeDir.filePath(fileName);
    candidates << QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/kelvora/") + fileName));
    for (const QString &dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = QDir(dir).filePath(QStringLiteral("kelvora/") + fileName);
        if (!candidates.contains(path))
            candidates << path;
    }
    return candidates;
}

QString FindDataFile(const QString &fileName)
{
    const QStringList candidates
        = DataFileCandidates(QCoreApplication::applicationDirPath(), fileName);
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    // When no candidate exists, the first one, beside the executable, is returned, so callers
    // always get a path.
    return candidates.first();
}

QStringList ReferenceDataCandidates(const QString &executableDir)
{
    // Uses the fixed reference data file name.
    return DataFileCandidates(executableDir, DataFileName);
}

QString DefaultReferenceDataPath()
{
    return FindDataFile(DataFileName);
}

} // namespace kelvora
