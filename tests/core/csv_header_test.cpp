/*
 * Checks LooksLikeCSVHeader, which decides from the bytes and a separator whether the first line
 * is a header rather than a match.
 */
#include "core/csv/csv_header.h"
#include "core/csv/csv_import.h"

#include <gtest/gtest.h>

using namespace kelvora;

TEST(CSVHeader, TellsAHeaderLineFromData)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QChar separator;
        bool header;
    };
    // In these cases a first line counts as a header when its round field holds no digit and the
    // next line, if there is one, reads as a match with the given separator. A byte-order mark and
    // CRLF line ends make no difference, and an empty file has no header.
    const Case cases[] = {
        { "a header line", "Date,Round,Home,Away,HG,AG\n05.03.2005,1,A,B,2,1\n", CSVComma, true },
        { "with a byte-order mark and CRLF",
          "\xEF\xBB\xBF"
          "Date;Round;Home Team;Away Team\r\n05.03.2005;1;A;B;;\r\n",
          CSVSemicolon, true },
        { "a header alone", "Date,Round,Home,Away\n", CSVComma, true },
        { "data from the first line", "05.03.2005,1,A,B,2,1\n06.03.2005,1,C,D,,\n", CSVComma,
          false },
        { "a malformed first data line is no header", "5.3.2005,1,A,B\n06.03.2005,1,C,D\n",
          CSVComma, false },
        { "a first line with a number in the round field", "Date,R1,Home,Away\n05.03.2005,1,A,B\n",
          CSVComma, false },
        { "the next line does not read either", "Date,Round,Home,Away\nnot,a,match\n", CSVComma,
          false },
        { "the wrong separator", "Date;Round;Home;Away\n05.03.2005;1;A;B\n", CSVComma, false },
        { "an empty file", "", CSVComma, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LooksLikeCSVHeader(c.bytes, c.separator), c.header);
    }
}
