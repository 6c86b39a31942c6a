#pragma once

#include <QString>
#include <QtGlobal>

#include <stdexcept>
#include <utility>
#include <variant>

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
// reader returns its failures this way, inside a TLoaded.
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

// What every loader returns: the value it read, or why it could not read it.
// Readers report bad input this way; exceptions are left to writers and to
// limits a program breaks.
template<class T> class TLoaded
{
public:
    TLoaded(T value)
        : Content(std::in_place_index<0>, std::move(value))
    { }
    TLoaded(TLoadError error)
        : Content(std::in_place_index<1>, std::move(error))
    { }

    bool Ok() const { return Content.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // The value; throws ELoadError with the failure when there is none.
    T &Value() &
    {
        RequireValue();
        return std::get<0>(Content);
    }
    const T &Value() const &
    {
        RequireValue();
        return std::get<0>(Content);
    }
    T &&Value() &&
    {
        RequireValue();
        return std::get<0>(std::move(Content));
    }
    T *operator->() { return &Value(); }
    const T *operator->() const { return &Value(); }

    // The failure; only when !Ok().
    const TLoadError &Error() const { return std::get<1>(Content); }

private:
    void RequireValue() const
    {
        if (!Ok())
            throw ELoadError(Error());
    }

    std::variant<T, TLoadError> Content;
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
