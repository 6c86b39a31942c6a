#include "core/csv/csv_header.h"

#include "core/csv/csv_import.h"

#include <QString>

#include <algorithm>

namespace kelvora {
namespace {

// The first line as text; a header is plain ASCII in every encoding the
// import reads, so the encoding of the rest does not matter here.
QString FirstLine(const QByteArray &bytes)
{
    QByteArray line = bytes.left(bytes.indexOf('\n'));
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

bool HasDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

bool LooksLikeCSVHeader(const QByteArray &bytes, QChar separator)
{
    const TCSVPreview asData = PreviewCSVData(bytes, separator, false, 2);
    if (asData.Lines.empty() || asData.Lines.front().Error.isEmpty())
        return false;
    const QString first = FirstLine(bytes);
    if (first.isEmpty() || HasDigit(GetCSVField(first, separator, 1))
        || HasDigit(GetCSVField(first, separator, 2)))
        return false;
    const TCSVPreview afterHeader = PreviewCSVData(bytes, separator, true, 1);
    return afterHeader.Lines.empty() || afterHeader.Lines.front().Error.isEmpty();
}

} // namespace kelvora
