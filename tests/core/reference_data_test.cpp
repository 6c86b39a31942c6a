/*
 * Tests how THistoryAccess loads fixed-size binary reference records, keeps them in blocks of a
 * thousand, and finds the records whose rating difference lies nearest a target. Rec, Encode and
 * Numbered build records and their bytes, and the fixture's Write puts those bytes in a file in a
 * temporary folder that LoadReferenceData then reads. A test's History keeps what it loaded across
 * the test's loops, so each load has to replace the previous records, and a failed load has to
 * leave none. The Nearest fixture checks the order of NearestRecords against fixed cases and
 * against oracle::NearestList on generated files.
 */
#include "core/forecast/reference_data.h"
#include "oracles/forecast.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kelvora {
namespace {

TReferenceRecord Rec(double diff, quint8 home = 1, quint8 away = 0)
{
    TReferenceRecord r;
    r.RatingDiff = diff;
    r.HomeGoals = home;
    r.AwayGoals = away;
    return r;
}

// The reserve assumes each encoding is ReferenceRecordSize bytes long. The 33-byte check below,
// for two records plus one byte, puts that size at 16.
QByteArray Encode(const std::vector<TReferenceRecord> &records)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * ReferenceRecordSize);
    for (const TReferenceRecord &r : records)
        bytes += EncodeReferenceRecord(r);
    return bytes;
}

// Records whose rating difference is their number, 1..n.
std::vector<TReferenceRecord> Numbered(int n)
{
    std::vector<TReferenceRecord> records;
    for (int i = 1; i <= n; ++i)
        records.push_back(Rec(double(i), quint8(i % 7), quint8(i % 5)));
    return records;
}

class ReferenceData : public testing::Test
{
protected:
    // The file is truncated, so a second Write under the same name replaces the earlier content.
    // EXPECT rather than ASSERT reports a failed write but still returns the path.
    QString Write(const QByteArray &bytes, const QString &name = QStringLiteral("kelvora.dat"))
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir Dir;
    THistoryAccess History;
};

TEST_F(ReferenceData, RecordsFillBlocksOfAThousand)
{
    struct TCase
    {
        int Records, Blocks;
    };
    // Blocks are the record count rounded up to thousands: 1001 records give 2 blocks, 2500 give
    // 3, and 0 give none. One History loads every case in turn, so each load also replaces the
    // previous case's records.
    for (const TCase c : { TCase { 0, 0 }, TCase { 1, 1 }, TCase { 999, 1 }, TCase { 1000, 1 },
                           TCase { 1001, 2 }, TCase { 2500, 3 } }) {
        const TLoaded<TReferenceLoadSummary> result
            = History.LoadReferenceData(Write(Encode(Numbered(c.Records))));
        ASSERT_TRUE(result.Ok()) << result.Error().Text().toStdString();
        EXPECT_TRUE(result->Warning.isEmpty());
        EXPECT_EQ(History.ReferenceRecordCount(), c.Records);
        EXPECT_EQ(History.BlockCount(), c.Blocks) << c.Records << " records";
        // Record numbers start at 1. Reading all of them covers the records on each side of a
        // block boundary, such as 1000 and 1001.
        for (int n = 1; n <= c.Records; ++n) {
            TReferenceRecord r;
            History.ReadReferenceRecord(n, r);
            ASSERT_EQ(r.RatingDiff, double(n));
            ASSERT_EQ(r.HomeGoals, n % 7);
            ASSERT_EQ(r.AwayGoals, n % 5);
        }
    }
}

TEST_F(ReferenceData, ReadsLittleEndianRecordsAsStored)
{
    // 1.5 is 0x3FF8000000000000; then the goals and six reserved bytes.
    const QByteArray bytes = QByteArray::fromHex("000000000000f83f03fa010203040506");
    ASSERT_TRUE(History.LoadReferenceData(Write(bytes)).Ok());
    ASSERT_EQ(History.ReferenceRecordCount(), 1);
    const TReferenceRecord &r = History.Record(1);
    EXPECT_EQ(r.RatingDiff, 1.5);
    EXPECT_EQ(r.HomeGoals, 3);
    EXPECT_EQ(r.AwayGoals, 250);
    EXPECT_EQ(r.Reserved[0], 1);
    EXPECT_EQ(r.Reserved[5], 6);
    // Encoding the loaded record gives back the same bytes, so the reserved bytes survive a load
    // and re-encode unchanged.
    EXPECT_EQ(EncodeReferenceRecord(r), bytes);
}

TEST_F(ReferenceData, TrailingPartialRecordIsIgnored)
{
    QByteArray bytes = Encode({ Rec(-2.5, 0, 3), Rec(7.25, 2, 2) });
    bytes.append('\x7f');
    // Two 16-byte records plus one stray byte make 33 bytes.
    ASSERT_EQ(bytes.size(), 33);
    const TLoaded<TReferenceLoadSummary> result = History.LoadReferenceData(Write(bytes));
    ASSERT_TRUE(result.Ok());
    // FileRecords counts only whole records. The stray byte adds none.
    EXPECT_EQ(result->FileRecords, 2);
    EXPECT_EQ(History.ReferenceRecordCount(), 2);
    EXPECT_EQ(History.Record(2).RatingDiff, 7.25);
}

TEST_F(ReferenceData, EmptyFileLoadsNoRecord)
{
    const TLoaded<TReferenceLoadSummary> result = History.LoadReferenceData(Write({}));
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(History.ReferenceRecordCount(), 0);
    EXPECT_EQ(History.BlockCount(), 0);
    std::array<qint32, 50> nearest;
    // NearestRecords returns how many places it filled, which is 0 when no record is loaded.
    EXPECT_EQ(History.NearestRecords(0.0, nearest), 0);
}

TEST_F(ReferenceData, ReloadReleasesThePreviousRecords)
{
    // The first load fills 3 blocks with 2500 records, and the second holds one record. The checks
    // below show that nothing of the first load remains.
    ASSERT_TRUE(
        History.LoadReferenceData(Write(Encode(Numbered(2500)), QStringLiteral("a.dat"))).Ok());
    ASSERT_TRUE(
        History.LoadReferenceData(Write(Encode({ Rec(-4.0) }), QStringLiteral("b.dat"))).Ok());
    EXPECT_EQ(History.ReferenceRecordCount(), 1);
    EXPECT_EQ(History.BlockCount(), 1);
    EXPECT_EQ(History.Record(1).RatingDiff, -4.0);
    std::array<qint32, 50> nearest;
    // With one record, even a target far from -4 gets that record as its only nearest.
    EXPECT_EQ(History.NearestRecords(100.0, nearest), 1);
    EXPECT_EQ(nearest[0], 1);
}

TEST_F(ReferenceData, FreeReleasesEverything)
{
    ASSERT_TRUE(History.LoadReferenceData(Write(Encode(Numbered(1500)))).Ok());
    History.FreeReferenceData();
    EXPECT_EQ(History.ReferenceRecordCount(), 0);
    EXPECT_EQ(History.BlockCount(), 0);
    std::array<qint32, 50> nearest;
    EXPECT_EQ(History.NearestRecords(3.0, nearest), 0);
}

TEST_F(ReferenceData, MissingFileOrFolderFailsAndHoldsNothing)
{
    // The two paths are a file that does not exist and the temporary folder itself. A successful
    // load of 1500 records precedes each one, so the counts of 0 show that a failed load drops the
    // earlier data.
    for (const QString &path : { Dir.filePath(QStringLiteral("missing.dat")), Dir.path() }) {
        ASSERT_TRUE(History.LoadReferenceData(Write(Encode(Numbered(1500)))).Ok());
        const TLoaded<TReferenceLoadSummary> result = History.LoadReferenceData(path);
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(bool(result));
        EXPECT_TRUE(result.Error().Message.contains(QDir::toNativeSeparators(path)))
            << result.Error().Message.toStdString();
        EXPECT_EQ(History.ReferenceRecordCount(), 0);
        EXPECT_EQ(History.BlockCount(), 0);
    }
}

// A device that announces more bytes than it delivers, or fails after a number of bytes.
class TFailingDevice : public QIODevice
{
public:
    // size() reports Announced, while readData stops at FailAt or at the end of Bytes, whichever
    // comes first.
    TFailingDevice(QByteArray bytes, qint64 announced, qint64 failAt)
        : Bytes(std::move(bytes))
        , Announced(announced)
        , FailAt(failAt)
    { }
    qint64 size() const override { return Announced; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once the read position reaches FailAt, every later read fails with -1 and an error
        // string.
        if (Position >= FailAt) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        // The read takes the smallest of the request, the bytes left and the bytes before FailAt.
        // When Bytes runs out before FailAt, n is 0, and the device simply has nothing more. In
        // the read-error case, FailAt is 1500 * 16, so reads end exactly after record 1500.
        const qint64 n = std::min({ maxSize, qint64(Bytes.size()) - Position, FailAt - Position });
        std::memcpy(data, Bytes.constData() + Position, std::size_t(n));
        Position += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray Bytes;
    qint64 Announced;
    qint64 FailAt;
    qint64 Position = 0;
};

TEST_F(ReferenceData, FailureHalfWayLeavesNothingAllocated)
{
    const QByteArray bytes = Encode(Numbered(3000));
    struct TCase
    {
        const char *What;
        qint64 Announced, FailAt;
        TWhere Where;
    };
    // Where names the first record not read: the device fails after 1500
    // records, or has nothing more after 3000.
    for (const TCase &c : { TCase { "read error", bytes.size(), 1500 * 16, TWhere::Record(1501) },
                            TCase { "shorter than announced", bytes.size() + 16 * 700,
                                    bytes.size() + 1, TWhere::Record(3001) } }) {
        // Ten records are loaded first, so the checks below also show that the failed load
        // releases them.
        ASSERT_TRUE(History.LoadReferenceData(Write(Encode(Numbered(10)))).Ok());
        TFailingDevice device(bytes, c.Announced, c.FailAt);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const TLoaded<TReferenceLoadSummary> result
            = History.LoadReferenceData(device, QStringLiteral("x.dat"));
        EXPECT_FALSE(result.Ok()) << c.What;
        EXPECT_TRUE(result.Error().Message.contains(QStringLiteral("x.dat")))
            << result.Error().Message.toStdString();
        EXPECT_EQ(result.Error().Where, c.Where) << c.What;
        EXPECT_EQ(History.ReferenceRecordCount(), 0) << c.What;
        EXPECT_EQ(History.BlockCount(), 0) << c.What;
    }
}

// The largest file holds every record of the block table and a last piece
// shorter than a record; a file one byte longer is refused (file_access_test).
TEST_F(ReferenceData, TheLargestFileFillsEveryBlock)
{
    // MaxReferenceRecords records are followed by a trailing piece one byte short of a record,
    // which the load ignores in the same way as the stray byte above.
    const TLoaded<TReferenceLoadSummary> result = History.LoadReferenceData(
        Write(Encode(Numbered(MaxReferenceRecords)) + QByteArray(ReferenceRecordSize - 1, 'x')));
    ASSERT_TRUE(result.Ok()) << result.Error().Text().toStdString();
    EXPECT_EQ(result->FileRecords, MaxReferenceRecords);
    EXPECT_TRUE(result->Warning.isEmpty()) << result->Warning.toStdString();
    EXPECT_EQ(History.ReferenceRecordCount(), MaxReferenceRecords);
    EXPECT_EQ(History.BlockCount(), MaxBlocks);
    EXPECT_EQ(History.Record(MaxReferenceRecords).RatingDiff, double(MaxReferenceRecords));
    std::array<qint32, 50> nearest;
    // The target 1e9 lies above every rating difference, so the largest one, the last record's,
    // comes first.
    ASSERT_EQ(History.NearestRecords(1e9, nearest), 50);
    EXPECT_EQ(nearest[0], MaxReferenceRecords);
}

TEST_F(ReferenceData, ADeviceOfMoreRecordsThanTheBlocksHoldIsRefusedUnread)
{
    ASSERT_TRUE(History.LoadReferenceData(Write(Encode(Numbered(10)))).Ok());
    // This is one record over the limit. The message names 200001, which is MaxReferenceRecords +
    // 1.
    QByteArray bytes = Encode(Numbered(MaxReferenceRecords + 1));
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const TLoaded<TReferenceLoadSummary> result
        = History.LoadReferenceData(device, QStringLiteral("x.dat"));
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.Error().Message.contains(QStringLiteral("200001 records")))
        << result.Error().Message.toStdString();
    EXPECT_EQ(result.Error().Where, TWhere::Record(MaxReferenceRecords + 1));
    // Position 0 shows the load refuses the device from its size alone, before reading any byte.
    EXPECT_EQ(device.pos(), 0);
    EXPECT_EQ(History.ReferenceRecordCount(), 0);
    EXPECT_EQ(History.BlockCount(), 0);
}

TEST_F(ReferenceData, SkipsRecordsWithoutAFiniteRatingDifference)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TLoaded<TReferenceLoadSummary> result = History.LoadReferenceData(
        Write(Encode({ Rec(1.0), Rec(nan), Rec(2.0), Rec(inf), Rec(-inf), Rec(3.0) })));
    ASSERT_TRUE(result.Ok());
    // NaN, +inf and -inf are the three skipped records. The finite ones keep their file order and
    // are numbered 1..3.
    EXPECT_EQ(result->Skipped, 3);
    EXPECT_FALSE(result->Warning.isEmpty());
    ASSERT_EQ(History.ReferenceRecordCount(), 3);
    EXPECT_EQ(History.Record(1).RatingDiff, 1.0);
    EXPECT_EQ(History.Record(2).RatingDiff, 2.0);
    EXPECT_EQ(History.Record(3).RatingDiff, 3.0);
}

TEST(ReferenceDataPath, BesideTheExecutableThenTheInstalledDataFolder)
{
    // Candidates start with the executable's own folder, then ../share/kelvora beside it, so
    // /opt/kv/bin also yields /opt/kv/share/kelvora/kelvora.dat.
    const QStringList candidates = ReferenceDataCandidates(QStringLiteral("/opt/kv/bin"));
    ASSERT_GE(candidates.size(), 2);
    EXPECT_EQ(candidates[0], QStringLiteral("/opt/kv/bin/kelvora.dat"));
    EXPECT_EQ(candidates[1], QStringLiteral("/opt/kv/share/kelvora/kelvora.dat"));
    for (const QString &c : candidates)
        EXPECT_TRUE(c.endsWith(QStringLiteral("/kelvora.dat")));
}

class Nearest : public ReferenceData
{
protected:
    // The vector starts with size entries of -1, and NearestRecords fills a prefix of them.
    // Shrinking the vector to the returned count drops the unfilled places.
    std::vector<qint32> Query(double target, int size = 50)
    {
        std::vector<qint32> numbers(std::size_t(size), -1);
        numbers.resize(std::size_t(History.NearestRecords(target, numbers)));
        return numbers;
    }

    void Load(const std::vector<TReferenceRecord> &records)
    {
        ASSERT_TRUE(History.LoadReferenceData(Write(Encode(records))).Ok());
    }
};

// Counts down from from to downTo, both included. For example, Range(120, 71) gives the 50 numbers
// 120, 119, ..., 71.
std::vector<qint32> Range(qint32 from, qint32 downTo)
{
    std::vector<qint32> v;
    for (qint32 i = from; i >= downTo; --i)
        v.push_back(i);
    return v;
}

TEST_F(Nearest, AllEqualKeepsTheLastFifty)
{
    // All 120 records lie at the same distance from any target, so the later records win the ties
    // and are listed newest first.
    Load(std::vector<TReferenceRecord>(120, Rec(12.5)));
    EXPECT_EQ(Query(12.5), Range(120, 71));
    EXPECT_EQ(Query(-3.0), Range(120, 71));
}

TEST_F(Nearest, FewerRecordsThanPlaces)
{
    Load({ Rec(5.0), Rec(-1.0), Rec(2.0), Rec(1.0) });
    // At target 0 the distances are 5, 1, 2 and 1 for records 1..4. Records 4 and 2 tie at 1, and
    // the later one comes first, then 3, then 1.
    EXPECT_EQ(Query(0.0), (std::vector<qint32> { 4, 2, 3, 1 }));
    EXPECT_EQ(Query(0.0, 2), (std::vector<qint32> { 4, 2 }));
}

TEST_F(Nearest, ALaterRecordAtTheLastPlaceDistanceReplacesIt)
{
    // 49 records at distance 0, one at distance 1 above, then one at distance 1 below.
    std::vector<TReferenceRecord> records(49, Rec(10.0));
    records.push_back(Rec(11.0));
    records.push_back(Rec(9.0));
    Load(records);
    // The 49 records at distance 0 fill the first places. Records 50 and 51 tie for the last place
    // at distance 1, and the later one, 51, takes it.
    std::vector<qint32> expected = Range(49, 1);
    expected.push_back(51);
    EXPECT_EQ(Query(10.0), expected);
}

TEST_F(Nearest, EqualDistancesOnBothSidesInterleaveByFileOrder)
{
    std::vector<TReferenceRecord> records;
    for (int i = 0; i < 80; ++i)
        records.push_back(Rec(i % 2 ? 1.0 : -1.0));
    Load(records);
    // Every record lies at distance 1 from 0, whichever side it is on, so the order ignores the
    // side and keeps only the last 50 in file order.
    EXPECT_EQ(Query(0.0), Range(80, 31));
}

TEST_F(Nearest, RoundingMakesDifferentValuesOnOneSideTie)
{
    // Far from the target, neighbouring values give the same rounded distance.
    const double a = 0.1;
    const double b = std::nextafter(a, 1.0);
    const double c = std::nextafter(b, 1.0);
    // The three neighbouring doubles near 0.1 give one rounded distance from 1000, so 90 records
    // cycling through them all tie. Record 91 at 5000 lies farther and is left out.
    ASSERT_EQ(std::fabs(a - 1000.0), std::fabs(c - 1000.0));
    std::vector<TReferenceRecord> records;
    for (int i = 0; i < 90; ++i)
        records.push_back(Rec(i % 3 == 0 ? a : i % 3 == 1 ? c : b));
    records.push_back(Rec(5000.0));
    Load(records);
    EXPECT_EQ(Query(1000.0), oracle::NearestList(History, 1000.0));
    EXPECT_EQ(Query(1000.0), Range(90, 41));
}

TEST_F(Nearest, NonFiniteTargetTiesEverything)
{
    Load(Numbered(75));
    for (double t :
         { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity() }) {
        // With a NaN or infinite target no record is nearer than another, so the result is the
        // last 50 of 75, newest first.
        EXPECT_EQ(Query(t), Range(75, 26)) << t;
        EXPECT_EQ(Query(t), oracle::NearestList(History, t)) << t;
    }
}

// Reference files whose rating differences come from a small pool (many ties,
// some of them only by rounding), compared with the scan of every record.
TEST_F(Nearest, SameListAsTheFullScanOnGeneratedFiles)
{
    // The fixed seed makes the 60 generated files the same on each run.
    std::mt19937_64 rng(7);
    int compared = 0;
    for (int file = 0; file < 60; ++file) {
        std::vector<double> pool;
        // Each pool holds 1 to 12 base values, each followed by its next double up and its
        // negation. Values are mostly rounded to quarters, and one in three is left unrounded.
        const int poolSize = 1 + int(rng() % 12);
        const double spread = std::vector<double> { 1.0, 50.0, 1000.0, 1e-9, 1e15 }[rng() % 5];
        for (int i = 0; i < poolSize; ++i) {
            double v
                = std::round(std::uniform_real_distribution<double>(-spread, spread)(rng) * 4) / 4;
            if (rng() % 3 == 0)
                v = std::uniform_real_distribution<double>(-spread, spread)(rng);
            pool.push_back(v);
            // Neighbours one step apart: equal distances after rounding.
            pool.push_back(std::nextafter(v, 1e300));
            pool.push_back(-v);
        }
        // The counts include 0, 50 and 51 around the 50 places, and 1500 and 4000 across block
        // boundaries.
        const int count = std::vector<int> { 0, 1, 30, 50, 51, 200, 1500, 4000 }[rng() % 8];
        std::vector<TReferenceRecord> records;
        for (int i = 0; i < count; ++i)
            records.push_back(Rec(pool[rng() % pool.size()], quint8(rng() % 4), quint8(rng() % 4)));
        Load(records);

        // The targets include both zeros, values far outside the pool, each pool value, the double
        // just below it and midpoints between pool values.
        std::vector<double> targets = { 0.0, -0.0, 1e300, -1e300, spread * 1e6, -spread * 3 };
        for (double v : pool) {
            targets.push_back(v);
            targets.push_back(std::nextafter(v, -1e300));
            for (double w : { pool[rng() % pool.size()], pool[rng() % pool.size()] })
                targets.push_back((v + w) / 2);
        }
        for (double t : targets) {
            for (int size : { 50, 1, 7 }) {
                std::vector<qint32> expected = oracle::NearestList(History, t);
                // Truncating the oracle's 50-entry list stands for the smaller query, so the test
                // also requires a shorter list to be a prefix of the longer one.
                if (expected.size() > std::size_t(size))
                    expected.resize(std::size_t(size));
                ASSERT_EQ(Query(t, size), expected)
                    << "file " << file << " target " << t << " size " << size;
                ++compared;
            }
        }
    }
    // The count guards against the loops comparing far fewer lists than intended.
    EXPECT_GT(compared, 3000);
}

} // namespace
} // namespace kelvora
