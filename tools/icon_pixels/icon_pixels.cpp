// Build tool: writes a PNG's pixels, as a pixmap made from the file keeps them
// (for the 16-bit icon: premultiplied 16-bit RGBA), as a C++ source defining
// the window icon's data, so that the program shows the same icon without the
// image plugins or the PNG decoder at start-up.
//   icon_pixels INPUT.png OUTPUT.cpp
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels INPUT.png OUTPUT.cpp\n");
        return 2;
    }
    // Pixmaps need a platform; no window is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int noArguments = 1;
    QGuiApplication app(noArguments, argv);
    const QImage image = QPixmap(QString::fromLocal8Bit(argv[1])).toImage();
    if (image.isNull()) {
        std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray text = "// Generated from " + QByteArray(argv[1]) + " by icon_pixels.\n"
        + "#include \"app/main/window_icon_pixels.h\"\n\n" + "namespace kelvora {\n\n"
        + "const int WindowIconWidth = " + QByteArray::number(image.width()) + ";\n"
        + "const int WindowIconHeight = " + QByteArray::number(image.height()) + ";\n"
        + "const int WindowIconBytesPerLine = " + QByteArray::number(image.bytesPerLine()) + ";\n"
        + "const int WindowIconFormat = " + QByteArray::number(int(image.format())) + ";\n"
        + "alignas(8) const unsigned char WindowIconPixels[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x) {
            text += (x % 16 == 0 ? "\n    " : " ") + QByteArray::number(row[x]) + ",";
        }
    }
    text += "\n};\n\n} // namespace kelvora\n";
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
