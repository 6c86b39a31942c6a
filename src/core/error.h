#pragma once

#include <QString>

#include <stdexcept>

namespace kelvora {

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

// A league file that cannot be read or written.
class ELeagueFile : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

// A malformed CSV line.
class EBadCSV : public EKelvora
{
public:
    using EKelvora::EKelvora;
};

} // namespace kelvora
