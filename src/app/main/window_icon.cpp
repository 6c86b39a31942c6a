#include "app/main/window_icon.h"

#include "app/main/window_icon_pixels.h"

#include <QImage>
#include <QPixmap>

namespace kelvora {

QIcon WindowIcon()
{
    // The image only borrows the pixels; the pixmap copies them.
    const QImage image(WindowIconPixels, WindowIconWidth, WindowIconHeight, WindowIconBytesPerLine,
                       QImage::Format(WindowIconFormat));
    return QIcon(QPixmap::fromImage(image));
}

} // namespace kelvora
