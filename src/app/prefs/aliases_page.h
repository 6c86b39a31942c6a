#pragma once

#include "core/csv/team_aliases.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvora {

// Preferences > Team Aliases: a table of other spellings of team names ("Man
// United" = "Manchester United"), applied when the import wizard reads a
// public-format or column-mapped file. Kept in the team alias file (see
// team_alias_file.h); the page reads it when shown and writes it on OK.
class TAliasesPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TAliasesPage(QWidget *parent = nullptr);

    // Fills the table from the file; a damaged file shows why and an empty table.
    void Load(const QString &fileName);
    // Checks the rows and writes the file. On a fault shows nothing itself:
    // returns the message and puts the cursor on the row at fault; empty when
    // stored. Rows left blank are dropped.
    QString Store();

    void AddButtonClick();
    void RemoveButtonClick();

private:
    // The aliases in the table, or the message for the first row at fault.
    TLoaded<TTeamAliases> TableAliases();

    QString FileName;
    // The file's aliases as last read or written; none when it could not be read.
    std::optional<QString> StoredText;
    QTableWidget *AliasTable = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *RemoveButton = nullptr;
    QLabel *ProblemLabel = nullptr;
    QLabel *FileLabel = nullptr;
};

} // namespace kelvora
