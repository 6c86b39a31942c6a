#pragma once

#include "core/csv/public_results.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;

namespace kelvora {

// The import wizard's part for a file in the public results format: which odds
// columns the file has and which prefixes the opening and closing odds come from.
class TPublicOddsPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit TPublicOddsPanel(QWidget *parent = nullptr);

    // Forgets the file shown: the next one starts from the defaults.
    void Reset() { ShownPrefixes.reset(); }
    // Offers the prefixes a file has, the core's defaults chosen.
    void ShowPrefixes(const QStringList &prefixes);
    // The chosen prefixes; empty for none.
    QString OddsPrefix() const;
    QString ClosingOddsPrefix() const;

signals:
    void Changed();

private:
    std::optional<QStringList> ShownPrefixes;
    QLabel *FoundLabel = nullptr;
    QComboBox *OpeningCombo = nullptr;
    QComboBox *ClosingCombo = nullptr;
};

// The import wizard's part for a file of any other layout: the user says which
// of the file's columns holds each field of a match.
class TColumnMappingPanel final : public QWidget
{
    Q_OBJECT

public:
    // The fields in the order of the combo boxes.
    enum TField
    {
        Date,
        Time,
        HomeTeam,
        AwayTeam,
        HomeGoals,
        AwayGoals,
        OpeningHome,
        OpeningDraw,
        OpeningAway,
        ClosingHome,
        ClosingDraw,
        ClosingAway,
        FieldCount
    };

    explicit TColumnMappingPanel(QWidget *parent = nullptr);

    // Forgets the columns shown: the next file starts from the guesses.
    void Reset() { ShownNames.clear(); }
    // Offers the file's columns, named by its header line or by number. The
    // choices stay while the columns are the same; otherwise columns whose
    // names say what they hold are chosen.
    void ShowColumns(const QStringList &names);
    // The column chosen for a field, -1 for none.
    int Column(TField field) const;
    void SetColumn(TField field, int column);
    TColumnMapping Mapping(QChar separator, bool headerRow) const;

signals:
    void Changed();

private:
    void GuessColumns(const QStringList &names);

    QStringList ShownNames;
    std::array<QComboBox *, FieldCount> Combos {};
};

} // namespace kelvora
