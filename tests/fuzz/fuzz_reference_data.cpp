// Feeds arbitrary bytes to the reference data loader over an in-memory device.
// Byte 0: bits 0-6 say how many nearest records to ask for, bit 7 makes a
// second load from a device that ends before the size it reports. Bytes 1-8:
// the rating difference to search near (little-endian double). The rest is the
// file. A load must keep exactly the finite records in file order, and the
// nearest-record search must agree with a plain scan of all records; a failed
// load must leave nothing allocated.
#include "core/forecast/reference_data.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A device that promises more bytes than it holds, as a file cut short while
// it is read.
class TShortBuffer final : public QBuffer
{
public:
    TShortBuffer(QByteArray *bytes, qint64 missing)
        : QBuffer(bytes)
        , Missing(missing)
    { }

    qint64 size() const override { return QBuffer::size() + Missing; }

private:
    qint64 Missing;
};

// The records of `bytes` the loader must keep: every whole record whose
// rating difference is finite, in file order.
std::vector<kelvora::TReferenceRecord> FiniteRecords(const QByteArray &bytes)
{
    std::vector<kelvora::TReferenceRecord> records;
    for (qsizetype at = 0; at + kelvora::ReferenceRecordSize <= bytes.size();
         at += kelvora::ReferenceRecordSize) {
        kelvora::TReferenceRecord record;
        const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + at);
        std::memcpy(&record.RatingDiff, &bits, sizeof bits);
        record.HomeGoals = quint8(bytes[at + 8]);
        record.AwayGoals = quint8(bytes[at + 9]);
        std::memcpy(record.Reserved, bytes.constData() + at + 10, sizeof record.Reserved);
        if (std::isfinite(record.RatingDiff))
            records.push_back(record);
    }
    return records;
}

// The nearest records by a plain scan: distance first, later records first
// among equal distances. A non-finite rating difference is at the same
// (infinite or undefined) distance from every record.
std::vector<qint32> ScanNearest(const std::vector<kelvora::TReferenceRecord> &records,
                                double ratingDiff, std::size_t wanted)
{
    std::vector<qint32> numbers(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        numbers[i] = qint32(i + 1);
    auto distance = [&](qint32 n) {
        return std::isfinite(ratingDiff)
            ? std::fabs(records[std::size_t(n - 1)].RatingDiff - ratingDiff)
            : 0.0;
    };
    std::stable_sort(numbers.begin(), numbers.end(), [&](qint32 a, qint32 b) {
        const double da = distance(a);
        const double db = distance(b);
        return da < db || (da == db && a > b);
    });
    numbers.resize(std::min(wanted, numbers.size()));
    return numbers;
}

bool SameRecord(const kelvora::TReferenceRecord &a, const kelvora::TReferenceRecord &b)
{
    return std::memcmp(&a.RatingDiff, &b.RatingDiff, sizeof a.RatingDiff) == 0
        && a.HomeGoals == b.HomeGoals && a.AwayGoals == b.AwayGoals
        && std::memcmp(a.Reserved, b.Reserved, sizeof a.Reserved) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The program sets no limit of its own; Qt's default (in megabytes) is
    // pinned so that an oversized picture fails the same way everywhere.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(16);
        return true;
    }();
    (void)limited;
    if (size < 9)
        return 0;

    const std::size_t wanted = data[0] & 0x7f;
    const bool cutShort = (data[0] & 0x80) != 0;
    double ratingDiff;
    const quint64 bits = qFromLittleEndian<quint64>(data + 1);
    std::memcpy(&ratingDiff, &bits, sizeof bits);
    QByteArray bytes(reinterpret_cast<const char *>(data + 9), qsizetype(size - 9));

    kelvora::THistoryAccess history;
    const QString name = QStringLiteral("fuzz.dat");
    {
        QBuffer device(&bytes);
        Check(device.open(QIODevice::ReadOnly));
        const auto result = history.LoadReferenceData(device, name);
        // An in-memory device never fails a read, and the input is far below
        // the record limit.
        Check(result.Ok());
        const std::vector<kelvora::TReferenceRecord> records = FiniteRecords(bytes);
        Check(result->FileRecords == bytes.size() / kelvora::ReferenceRecordSize);
        Check(result->Skipped == result->FileRecords - qint64(records.size()));
        Check(result->Warning.isEmpty() == (result->Skipped == 0));
        Check(history.ReferenceRecordCount() == int(records.size()));
        Check(history.BlockCount()
              == (history.ReferenceRecordCount() + kelvora::RecordsPerBlock - 1)
                  / kelvora::RecordsPerBlock);
        for (std::size_t i = 0; i < records.size(); ++i) {
            kelvora::TReferenceRecord record;
            history.ReadReferenceRecord(int(i + 1), record);
            Check(SameRecord(record, records[i]));
        }

        std::vector<qint32> numbers(wanted, -1);
        const int found = history.NearestRecords(ratingDiff, numbers);
        const std::vector<qint32> expected = ScanNearest(records, ratingDiff, wanted);
        Check(found == int(expected.size()));
        Check(std::equal(expected.begin(), expected.end(), numbers.begin()));
        Check(
            std::all_of(numbers.begin() + found, numbers.end(), [](qint32 n) { return n == -1; }));
    }

    if (cutShort) {
        // A second load first drops the first one; failing, it keeps nothing.
        TShortBuffer device(&bytes, kelvora::ReferenceRecordSize);
        Check(device.open(QIODevice::ReadOnly));
        const auto result = history.LoadReferenceData(device, name);
        Check(!result.Ok() && !result.Error().Message.isEmpty()
              && result.Error().Text().contains(name));
        Check(history.ReferenceRecordCount() == 0 && history.BlockCount() == 0);
        std::vector<qint32> numbers(4, -1);
        Check(history.NearestRecords(0.0, numbers) == 0);
    }
    return 0;
}
