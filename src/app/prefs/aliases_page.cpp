/*
 * Edits the team-alias file as a two-column table. Load reads the file into the table and
 * remembers its text in StoredText. The Add and Remove buttons change rows. Store runs
 * TableAliases to check the rows, and writes the file only when the text differs from what was
 * last read or written. The preferences dialog calls Load each time it is shown and Store on OK. A
 * failed read leaves StoredText empty, which makes the next Store write the file.
 */
#include "app/prefs/aliases_page.h"

#include "app/prefs/team_alias_file.h"
#include "core/io/file_access.h"
#include "core/league/edit_rules.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

TAliasesPage::TAliasesPage(QWidget *parent)
    : QWidget(parent)
{
    auto *intro = new QLabel(tr("Other spellings of team names, used in place of the name when a "
                                "results file is imported, so that files from two sources make "
                                "one league:"),
                             this);
    intro->setWordWrap(true);
    // Every edit trigger is on, so moving to a cell starts editing it. AddButtonClick relies on
    // this.
    AliasTable = new QTableWidget(0, 2, this);
    AliasTable->setObjectName(QStringLiteral("AliasTable"));
    AliasTable->setHorizontalHeaderLabels({ tr("Alias"), tr("Team name") });
    AliasTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    AliasTable->verticalHeader()->hide();
    AliasTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    AliasTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    intro->setBuddy(AliasTable);

    AddButton = new QPushButton(tr("&Add"), this);
    AddButton->setObjectName(QStringLiteral("AddAliasButton"));
    // Without auto-default, pressing Enter in the table does not click Add or Remove, which would
    // otherwise turn a finished edit into a new or deleted row.
    AddButton->setAutoDefault(false);
    RemoveButton = new QPushButton(tr("&Remove"), this);
    RemoveButton->setObjectName(QStringLiteral("RemoveAliasButton"));
    RemoveButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AddButton);
    buttons->addWidget(RemoveButton);
    buttons->addStretch();

    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName(QStringLiteral("AliasProblemLabel"));
    ProblemLabel->setWordWrap(true);
    ProblemLabel->setTextFormat(Qt::PlainText);
    ProblemLabel->setStyleSheet(QStringLiteral("color: darkred"));
    ProblemLabel->hide();
    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("AliasFileLabel"));
    FileLabel->setWordWrap(true);
    FileLabel->setTextFormat(Qt::PlainText);
    FileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(intro);
    layout->addWidget(AliasTable, 1);
    layout->addLayout(buttons);
    layout->addWidget(ProblemLabel);
    layout->addWidget(FileLabel);

    connect(AddButton, &QPushButton::clicked, this, &TAliasesPage::AddButtonClick);
    connect(RemoveButton, &QPushButton::clicked, this, &TAliasesPage::RemoveButtonClick);
}

void TAliasesPage::Load(const QString &fileName)
{
    FileName = fileName;
    // Rows from a previous Load are removed first, so each showing reflects the file as it is now.
    AliasTable->setRowCount(0);
    FileLabel->setText(tr("Kept in %1, which kelvora-cli import --aliases reads too.")
                           .arg(QDir::toNativeSeparators(fileName)));
    const TLoaded<TTeamAliases> aliases = LoadTeamAliasFile(fileName);
    // Cleared before the read, so after a failed read no old text could match a later Store's
    // text.
    StoredText.reset();
    ProblemLabel->setVisible(!aliases);
    if (!aliases) {
        ProblemLabel->setText(
            tr("The aliases cannot be read: %1\nOK replaces the file with the table.")
                .arg(aliases.Error().Text()));
        return;
    }
    // One row per entry, in the order Entries() yields them.
    for (const auto &[alias, name] : aliases->Entries()) {
        const int row = AliasTable->rowCount();
        AliasTable->insertRow(row);
        AliasTable->setItem(row, 0, new QTableWidgetItem(alias));
        AliasTable->setItem(row, 1, new QTableWidgetItem(name));
    }
    // Taken from the parsed aliases rather than the raw file, so that formatting alone never
    // counts as a change in Store.
    StoredText = aliases->ToText();
}

void TAliasesPage::AddButtonClick()
{
    const int row = AliasTable->rowCount();
    AliasTable->insertRow(row);
    // Empty items are set so the new row's cells exist at once; cell() in TableAliases then always
    // finds an item.
    AliasTable->setItem(row, 0, new QTableWidgetItem);
    AliasTable->setItem(row, 1, new QTableWidgetItem);
    AliasTable->setFocus();
    // The table edits the cell it moves to, the new alias here.
    AliasTable->setCurrentCell(row, 0);
}

void TAliasesPage::RemoveButtonClick()
{
    const int row = AliasTable->currentRow();
    if (row < 0)
        return;
    AliasTable->removeRow(row);
    AliasTable->setFocus();
    // Keeps the cursor at the same position after a removal, or on the new last row: removing row
    // 4 of 5 leaves the cursor on row 3.
    if (AliasTable->rowCount() > 0)
        AliasTable->setCurrentCell(std::min(row, AliasTable->rowCount() - 1), 0);
}

TLoaded<TTeamAliases> TAliasesPage::TableAliases()
{
    TTeamAliases aliases;
    for (int row = 0; row < AliasTable->rowCount(); ++row) {
        // Cells are trimmed with TrimName before any check, so a cell holding only spaces counts
        // as empty.
        const auto cell = [this, row](int column) {
            const QTableWidgetItem *item = AliasTable->item(row, column);
            return item ? TrimName(item->text()) : QString();
        };
        const QString alias = cell(0);
        const QString name = cell(1);
        // A fully blank row is skipped, such as one added with Add and never filled in.
        if (alias.isEmpty() && name.isEmpty())
            continue;
        QString fault;
        int column = 0;
        if (alias.isEmpty() || name.isEmpty()) {
            fault = tr("Row %1 needs both an alias and the team name it stands for.").arg(row + 1);
            column = alias.isEmpty() ? 0 : 1;
        } else if (alias.contains(QLatin1Char('=')) || name.contains(QLatin1Char('='))) {
            // The file writes each pair as "alias = name".
            fault = tr("Row %1: a team name or alias cannot hold \"=\".").arg(row + 1);
            column = alias.contains(QLatin1Char('=')) ? 0 : 1;
        } else if (SameTeamName(alias, name)) {
            // The column stays 0, so the cursor goes to the alias.
            fault = tr("Row %1: the alias is the team name itself.").arg(row + 1);
        }
        if (!fault.isEmpty()) {
            // The cursor moves to the offending cell before returning, and only the first fault
            // found is reported.
            AliasTable->setCurrentCell(row, column);
            return TLoadError { fault, {} };
        }
        aliases.Set(alias, name);
    }
    return aliases;
}

QString TAliasesPage::Store()
{
    const TLoaded<TTeamAliases> aliases = TableAliases();
    // The message is returned for the dialog to show; the table and the file are left as they
    // were.
    if (!aliases)
        return aliases.Error().Message;
    // Leave the file alone, or absent, when nothing changed.
    if (StoredText == aliases->ToText())
        return {};
    try {
        SaveTeamAliasFile(FileName, aliases.Value());
    } catch (const EFileAccess &error) {
        return tr("The team aliases cannot be saved: %1").arg(error.Message);
    }
    // Updated only after a successful save, so that a failed save is tried again on the next OK.
    StoredText = aliases->ToText();
    ProblemLabel->hide();
    return {};
}

} // namespace kelvora
