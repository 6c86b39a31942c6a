/*
 * Loads a flag picture and fits it to the league's flag. LoadFlagPicture decodes BMP, ICO, CUR or
 * PNG, judged by content, under a temporary memory cap. ComposeFlag centres the result on a white
 * 90 x 45 canvas, and IsAllWhite tells whether a picture has only white pixels.
 */
#include "core/league/flag_picture.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>

namespace kelvora {

namespace {

// The reader's limit is process-wide: keep it for the one read only.
class TAllocationLimit final
{
public:
    // The old limit is saved before the new one is set, so the destructor puts it back whichever
    // way LoadFlagPicture returns.
    explicit TAllocationLimit(int megabytes)
        : Previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~TAllocationLimit() { QImageReader::setAllocationLimit(Previous); }
    TAllocationLimit(const TAllocationLimit &) = delete;
    TAllocationLimit &operator=(const TAllocationLimit &) = delete;

private:
    int Previous;
};

QString Tr(const char *text)
{
    return QCoreApplication::translate("kelvora::FlagPicture", text);
}

} // namespace

TLoaded<QImage> LoadFlagPicture(const QString &fileName)
{
    const TAllocationLimit limit(FlagPictureAllocationLimitMB);
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    // Judged from the content rather than the name's suffix; empty means the reader could not
    // tell.
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty())
        return TLoadError { reader.errorString(), {} };
    if (format != "bmp" && format != "ico" && format != "cur" && format != "png")
        return TLoadError { Tr("The file is not a bitmap, icon or PNG picture."), {} };
    QImage picture = reader.read();
    if (picture.isNull())
        return TLoadError { reader.errorString(), {} };
    return picture;
}

QImage ComposeFlag(const QImage &picture)
{
    QImage flag(FlagWidth, FlagHeight, QImage::Format_RGB32);
    flag.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&flag);
        painter.drawImage(
            QPoint((FlagWidth - picture.width()) / 2, (FlagHeight - picture.height()) / 2),
            picture);
    }
    return flag;
}

bool IsAllWhite(const QImage &picture)
{
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The mask drops the alpha byte, so only the colour channels decide.
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
                return false;
        }
    }
    return true;
}

} // namespace kelvora
