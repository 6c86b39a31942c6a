/*
 * Checks how a file version splits into a version and a build number, how the about title is built
 * from the two, and that the program's version line and ProgramVersion agree with the project
 * version the build passes in.
 */
#include "core/integration/program_version.h"
#include "kelvora_version.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace kelvora;

TEST(ProgramVersionTest, SplitsAndTitlesAnyText)
{
    struct TCase
    {
        const char *FileVersion;
        const char *Version;
        const char *Build;
        const char *Title;
    };
    const TCase cases[] = {
        { "1.6.1.2829", "1.6.1", "2829", "Kelvora 1.6.1 Build 2829" },
        { "10.20.30.0001", "10.20.30", "0001", "Kelvora 10.20.30 Build 0001" },
        { " 1.2.3.0042 ", "1.2.3", "0042", "Kelvora 1.2.3 Build 0042" },
        { ".2829", "", "2829", "Kelvora Build 2829" },
        { "", "", "", "Kelvora" },
        { "1", "1", "", "Kelvora 1" },
        { "1.6", "1.6", "", "Kelvora 1.6" },
        { "12829", "12829", "", "Kelvora 12829" },
        { "1.6.1.28a9", "1.6.1.28a9", "", "Kelvora 1.6.1.28a9" },
        { "1.6.1.282", "1.6.1.282", "", "Kelvora 1.6.1.282" },
        { "beta", "beta", "", "Kelvora beta" },
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.FileVersion);
        const TVersionParts parts = SplitFileVersion(QString::fromUtf8(c.FileVersion));
        EXPECT_EQ(parts.Version, QString::fromUtf8(c.Version));
        EXPECT_EQ(parts.Build, QString::fromUtf8(c.Build));
        EXPECT_EQ(AboutTitle(QStringLiteral("Kelvora"), QString::fromUtf8(c.FileVersion)),
                  QString::fromUtf8(c.Title));
    }
}

TEST(ProgramVersionTest, TheProgramsLineCarriesTheProjectVersion)
{
    // KELVORA_TEST_PROJECT_VERSION comes straight from CMake's project() call.
    const QString project = QStringLiteral(KELVORA_TEST_PROJECT_VERSION);
    const QStringList fields = project.split(QLatin1Char('.'));
    ASSERT_EQ(fields.size(), 4);
    const QString expected = QStringLiteral("Kelvora %1.%2.%3 Build %4")
                                 .arg(fields[0], fields[1], fields[2])
                                 .arg(fields[3].toInt(), 4, 10, QLatin1Char('0'));
    EXPECT_EQ(ProgramVersionLine(), expected);
    EXPECT_EQ(QString::fromUtf8(ProgramVersion), fields.mid(0, 3).join(QLatin1Char('.')));
}
