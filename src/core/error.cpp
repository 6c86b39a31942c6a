/*
 * Turns a TWhere into the words a user reads and places it inside a load error's message.
 */
#include "core/error.h"

#include <QCoreApplication>

namespace kelvora {

QString TWhere::ToString() const
{
    switch (Kind) {
    case TKind::ByteOffset:
        return QCoreApplication::translate("kelvora::TWhere", "byte offset %1").arg(Value);
    case TKind::Line:
        return QCoreApplication::translate("kelvora::TWhere", "line %1").arg(Value);
    case TKind::Record:
        return QCoreApplication::translate("kelvora::TWhere", "record %1").arg(Value);
    case TKind::Nowhere:
        break;
    }
    // Nowhere gives an empty string; Text returns the bare message before it would ask for one.
    return {};
}

QString TLoadError::Text() const
{
    if (!Where)
        return Message;
    const QString place = QStringLiteral(" (%1)").arg(Where.ToString());
    if (Message.endsWith(QLatin1Char('.')))
        return Message.chopped(1) + place + QLatin1Char('.');
    return Message + place;
}

} // namespace kelvora
