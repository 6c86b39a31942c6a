/*
 * Two panels of the import wizard. TPublicOddsPanel lists the odds column prefixes found in a file
 * of the public results format in two combo boxes, for the opening and the closing odds, each led
 * by None and starting on the default prefix. TColumnMappingPanel has one combo box per field,
 * with the column's zero-based index or NoColumn as item data; it guesses the columns from the
 * header names and builds a TColumnMapping from the choices. Both refill only when the shown list
 * differs, so the user's choices survive a repeat, and both emit Changed when the user picks
 * another item; the refills run with signals blocked.
 */
#include "app/import/import_layout_panels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace kelvora {

namespace {

// Combo box item data for "no column" / "no prices".
constexpr int NoColumn = -1;

} // namespace

// ---------------------------------------------------------------- public format

TPublicOddsPanel::TPublicOddsPanel(QWidget *parent)
    : QWidget(parent)
{
    FoundLabel = new QLabel(this);
    FoundLabel->setObjectName(QStringLiteral("OddsFoundLabel"));
    FoundLabel->setWordWrap(true);
    // The text includes prefixes read from the file, so it is shown as plain text, never as rich
    // text.
    FoundLabel->setTextFormat(Qt::PlainText);
    OpeningCombo = new QComboBox(this);
    OpeningCombo->setObjectName(QStringLiteral("OpeningOddsCombo"));
    ClosingCombo = new QComboBox(this);
    ClosingCombo->setObjectName(QStringLiteral("ClosingOddsCombo"));
    auto *form = new QFormLayout;
    form->addRow(tr("&Opening odds from:"), OpeningCombo);
    form->addRow(tr("C&losing odds from:"), ClosingCombo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FoundLabel);
    layout->addLayout(form);
    for (QComboBox *combo : { OpeningCombo, ClosingCombo }) {
        // Either choice emits Changed; ShowPrefixes fills the boxes without emitting it.
        connect(combo, &QComboBox::currentIndexChanged, this, &TPublicOddsPanel::Changed);
    }
}

void TPublicOddsPanel::ShowPrefixes(const QStringList &prefixes)
{
    // The same file shown again keeps the user's choice.
    if (ShownPrefixes && *ShownPrefixes == prefixes)
        return;
    ShownPrefixes = prefixes;
    FoundLabel->setText(prefixes.isEmpty()
                            ? tr("The file is in the public results format and has no odds "
                                 "columns.")
                            : tr("The file is in the public results format. Odds columns found "
                                 "(1, X and 2 each): %1.")
                                  .arg(prefixes.join(QStringLiteral(", "))));
    // The blockers hold until the function returns, covering the clear, the new items and the
    // default choice.
    const QSignalBlocker blockOpening(OpeningCombo);
    const QSignalBlocker blockClosing(ClosingCombo);
    for (QComboBox *combo : { OpeningCombo, ClosingCombo }) {
        combo->clear();
        // None carries no data, so its currentData is an invalid QVariant and toString gives an
        // empty prefix.
        combo->addItem(tr("None"));
        for (const QString &prefix : prefixes)
            combo->addItem(tr("%1 (%1H, %1D, %1A)").arg(prefix), prefix);
        combo->setEnabled(!prefixes.isEmpty());
    }
    // findData gives -1 when the default is not among the items, and max turns that into 0, None.
    OpeningCombo->setCurrentIndex(std::max(0, OpeningCombo->findData(DefaultOddsPrefix(prefixes))));
    ClosingCombo->setCurrentIndex(
        std::max(0, ClosingCombo->findData(DefaultClosingOddsPrefix(prefixes))));
}

QString TPublicOddsPanel::OddsPrefix() const
{
    // Empty while None is chosen.
    return OpeningCombo->currentData().toString();
}

QString TPublicOddsPanel::ClosingOddsPrefix() const
{
    return ClosingCombo->currentData().toString();
}

// ---------------------------------------------------------------- column mapping

TColumnMappingPanel::TColumnMappingPanel(QWidget *parent)
    : QWidget(parent)
{
    struct TFieldRow
    {
        const char *objectName;
        QString label;
    };
    // Entry f belongs to the field TField(f); the loop, Column and SetColumn all index by that
    // number.
    const std::array<TFieldRow, FieldCount> rows { {
        { "DateColumnCombo", tr("&Date (dd/mm/yy):") },
        { "TimeColumnCombo", tr("T&ime (optional):") },
        { "HomeTeamColumnCombo", tr("&Home team:") },
        { "AwayTeamColumnCombo", tr("A&way team:") },
        { "HomeGoalsColumnCombo", tr("Home &goals:") },
        { "AwayGoalsColumnCombo", tr("Away g&oals:") },
        { "OpeningHomeColumnCombo", tr("Opening odds &1:") },
        { "OpeningDrawColumnCombo", tr("Opening odds &X:") },
        { "OpeningAwayColumnCombo", tr("Opening odds &2:") },
        { "ClosingHomeColumnCombo", tr("Closing odds 1:") },
        { "ClosingDrawColumnCombo", tr("Closing odds X:") },
        { "ClosingAwayColumnCombo", tr("Closing odds 2:") },
    } };
    // Four rows of three, so that the page fits a small screen: when, who and
    // the goals, then the opening and the closing odds 1, X and 2.
    constexpr std::array<std::pair<int, int>, FieldCount> places { {
        { 0, 0 },
        { 1, 0 },
        { 0, 1 },
        { 1, 1 },
        { 0, 2 },
        { 1, 2 },
        { 2, 0 },
        { 2, 1 },
        { 2, 2 },
        { 3, 0 },
        { 3, 1 },
        { 3, 2 },
    } };
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int f = 0; f < FieldCount; ++f) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(rows[std::size_t(f)].objectName));
        // At least 8 characters wide, so that long header names do not set the page's width.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        auto *label = new QLabel(rows[std::size_t(f)].label, this);
        label->setBuddy(combo);
        const auto [row, column] = places[std::size_t(f)];
        grid->addWidget(label, row, 2 * column);
        grid->addWidget(combo, row, 2 * column + 1);
        Combos[std::size_t(f)] = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, &TColumnMappingPanel::Changed);
    }
    // Only the combo box columns 1, 3 and 5 take extra width; the labels keep theirs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
}

void TColumnMappingPanel::ShowColumns(const QStringList &names)
{
    // The same header shown again keeps the user's choices and emits nothing.
    if (names == ShownNames)
        return;
    ShownNames = names;
    for (QComboBox *combo : Combos) {
        const QSignalBlocker block(combo);
        combo->clear();
        // None carries NoColumn, -1, as data, so Column gives -1 for it, and SetColumn with -1
        // finds it.
        combo->addItem(tr("None"), NoColumn);
        // Shown from 1, stored from 0: a second column named "FTHG" shows "2: FTHG" with data 1;
        // an unnamed one shows "Column 2".
        for (qsizetype c = 0; c < names.size(); ++c)
            combo->addItem(names[c].isEmpty() ? tr("Column %1").arg(c + 1)
                                              : tr("%1: %2").arg(c + 1).arg(names[c]),
                           int(c));
    }
    // The guesses are made with each box blocked, so this explicit Changed is the only signal a
    // refill sends.
    GuessColumns(names);
    emit Changed();
}

void TColumnMappingPanel::GuessColumns(const QStringList &names)
{
    // Names are tried in the order given, each against every column from the left, after trimming
    // and ignoring case: a header " home " matches "Home", but a "HomeTeam" column anywhere wins
    // over it.
    const auto find = [&names](std::initializer_list<const char *> wanted) {
        for (const char *name : wanted) {
            for (qsizetype c = 0; c < names.size(); ++c) {
                if (names[c].trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return int(c);
            }
        }
        return NoColumn;
    };
    const std::array<int, FieldCount> guessed {
        find({ "Date", "Day" }),
        find({ "Time", "Kickoff" }),
        find({ "HomeTeam", "Home", "Home team" }),
        find({ "AwayTeam", "Away", "Away team" }),
        find({ "FTHG", "HG", "HomeGoals", "Home goals" }),
        find({ "FTAG", "AG", "AwayGoals", "Away goals" }),
        find({ "1", "H", "HomeOdds" }),
        find({ "X", "D", "DrawOdds" }),
        find({ "2", "A", "AwayOdds" }),
        NoColumn,
        NoColumn,
        NoColumn,
    };
    for (int f = 0; f < FieldCount; ++f) {
        const QSignalBlocker block(Combos[std::size_t(f)]);
        SetColumn(TField(f), guessed[std::size_t(f)]);
    }
}

int TColumnMappingPanel::Column(TField field) const
{
    const QVariant data = Combos[std::size_t(field)]->currentData();
    // An empty box, before any ShowColumns, has no current item and so no valid data; it counts as
    // no column.
    return data.isValid() ? data.toInt() : NoColumn;
}

void TColumnMappingPanel::SetColumn(TField field, int column)
{
    QComboBox *combo = Combos[std::size_t(field)];
    // A column not among the items selects index 0, None.
    combo->setCurrentIndex(std::max(0, combo->findData(column)));
}

TColumnMapping TColumnMappingPanel::Mapping(QChar separator, bool headerRow) const
{
    TColumnMapping mapping;
    mapping.Separator = separator;
    mapping.HeaderRow = headerRow;
    mapping.Date = Column(Date);
    mapping.Time = Column(Time);
    mapping.HomeTeam = Column(HomeTeam);
    mapping.AwayTeam = Column(AwayTeam);
    mapping.HomeGoals = Column(HomeGoals);
    mapping.AwayGoals = Column(AwayGoals);
    // Each set of odds is a triple in the order home win, draw, away win.
    mapping.OpeningOdds = { Column(OpeningHome), Column(OpeningDraw), Column(OpeningAway) };
    mapping.ClosingOdds = { Column(ClosingHome), Column(ClosingDraw), Column(ClosingAway) };
    return mapping;
}

} // namespace kelvora
