#pragma once

#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvora {

// One row of the character-set table of the data font: the Windows number
// kept in FontCharSet and the name the Preferences dialog shows.
struct TCharSetName
{
    quint8 Number;
    const char *Name;
};

// The 17 character sets the preferences know, in the dialog's table order.
const QList<TCharSetName> &CharSetTable();

// The name of character set `number`; empty when the table lacks it.
QString CharSetName(quint8 number);

// The number of the set called `name`, compared without regard to case.
std::optional<quint8> CharSetNumber(const QString &name);

// The character sets of the table that cover `system` (Latin covers the
// three Latin sets beyond the default one); empty for none.
QList<quint8> CharSetsOf(QFontDatabase::WritingSystem system);

// The script list for a font family that supports `systems` (in the order
// the font database reports them): "Default" first, then the name of each
// further character set, at most 20 distinct ones, set 0 left out.
QStringList ScriptNames(const QList<QFontDatabase::WritingSystem> &systems);

} // namespace kelvora
