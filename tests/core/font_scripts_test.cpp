/*
 * Checks the character-set table and the script names built from a font's writing systems. The
 * first test walks every table row and requires the number and name lookups to map each row back
 * to itself. The second passes lists of writing systems to ScriptNames and compares the whole list
 * of names, which in every case begins with Default.
 */
#include "core/settings/font_scripts.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kelvora;

TEST(FontScriptsTest, TableHasSeventeenDistinctSets)
{
    const QList<TCharSetName> &table = CharSetTable();
    EXPECT_EQ(table.size(), 17);
    QSet<int> numbers;
    QSet<QString> names;
    for (const TCharSetName &row : table) {
        numbers.insert(row.Number);
        names.insert(QString::fromLatin1(row.Name).toLower());
        // The name is looked up in upper case, so the lookup must ignore case, while CharSetName
        // must still return the table's own spelling.
        EXPECT_EQ(CharSetNumber(QString::fromLatin1(row.Name).toUpper()), row.Number);
        EXPECT_EQ(CharSetName(row.Number), QString::fromLatin1(row.Name));
    }
    EXPECT_EQ(numbers.size(), 17);
    // Names are folded to lower case before they are counted, so two rows that differ only in case
    // would fail here.
    EXPECT_EQ(names.size(), 17);
    EXPECT_EQ(CharSetNumber(QStringLiteral("Klingon")), std::nullopt);
    // No row has number 1, and the missing name comes back empty.
    EXPECT_TRUE(CharSetName(1).isEmpty());
}

TEST(FontScriptsTest, ScriptNamesFollowTheFontsWritingSystems)
{
    using W = QFontDatabase::WritingSystem;
    struct TCase
    {
        QList<W> Systems;
        QStringList Names;
    };
    const TCase cases[] = {
        { {}, { QStringLiteral("Default") } },
        // Writing systems the table has no set for add nothing.
        { { W::Vietnamese, W::Devanagari }, { QStringLiteral("Default") } },
        { { W::Latin },
          { QStringLiteral("Default"), QStringLiteral("Eastern European"),
            QStringLiteral("Turkish"), QStringLiteral("Baltic") } },
        // In the order reported, each set once.
        { { W::Cyrillic, W::Greek, W::Cyrillic },
          { QStringLiteral("Default"), QStringLiteral("Cyrillic"), QStringLiteral("Greek") } },
        { { W::Korean, W::Japanese },
          { QStringLiteral("Default"), QStringLiteral("Korean (Hangul)"),
            QStringLiteral("Korean (Johab)"), QStringLiteral("Japanese Industry Standard") } },
        { { W::Any, W::Symbol }, { QStringLiteral("Default"), QStringLiteral("Symbol") } },
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(ScriptNames(c.Systems), c.Names) << c.Names.join(QLatin1Char(',')).toStdString();
    }
}
