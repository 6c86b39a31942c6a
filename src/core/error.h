#pragma once

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace kelvora {

// Where in an input a problem lies: a byte offset in a binary file, a line in a
// text file or a record in a file of fixed-size records. Lines and records
// count from 1, byte offsets from 0.
struct TWhere
{
    enum class TKind
    {
        Nowhere,
        ByteOffset,
        Line,
        Record
    };

    TKind Kind = TKind::Nowhere;
    qint64 Value = 0;

    static TWhere ByteOffset(qint64 offset) { return { TKind::ByteOffset, offset }; }
    static TWhere Line(qint64 number) { return { TKind::Line, number }; }
    static TWhere Record(qint64 number) { return { TKind::Record, number }; }

    explicit operator bool() const { return Kind != TKind::Nowhere; }
    bool operator==(const TWhere &) const = default;

    // "byte offset 52", "line 3", "record 7"; empty when nowhere.
    QString ToString() const;
};

// Why a loader failed: what is wrong and, as a field of its own, where. Every
// reader reports its failures this way (the league file reader inside
// ELeagueFile, the CSV import and the reference data loader in their results).
struct TLoadError
{
    // What is wrong, without the place.
    QString Message;
    TWhere Where;

    // The message with its place, as a user reads it: "... (line 3)". A place
    // goes before a final full stop.
    QString Text() const;
};

// Base of every error the core raises: carries a message a user can act on.
class EKelvora : public std::runtime_error
{
public:
    explicit EKelvora(const QString &message)
        : std::runtime_error(message.toStdString())
        , Message(message)
    { }

    QString Message;
};

// A loader's failure; Message is Error.Text().
class ELoadError : public EKelvora
{
public:
    explicit ELoadError(const TLoadError &error)
        : EKelvora(error.Text())
        , Error(error)
    { }
    explicit ELoadError(const QString &message)
        : ELoadError(TLoadError { message, {} })
    { }

    TLoadError Error;
};

// A league file that cannot be read or written.
class ELeagueFile : public ELoadError
{
public:
    using ELoadError::ELoadError;
};

// A malformed CSV line.
class EBadCSV : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

} // namespace kelvora
