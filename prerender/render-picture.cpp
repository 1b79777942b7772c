// Draws an SVG picture of ours into raw pixels at build time, so that the window shows it without
// parsing and drawing the SVG, or decoding an image file, while it starts:
//   render-picture SOURCE.svg TARGET.rgb32 WIDTH HEIGHT RATIO
// WIDTH x HEIGHT is the picture's size on the screen; RATIO the device pixel ratio the pixels are
// for (there are the size times the ratio of them). The target holds them row after row as
// QImage::Format_RGB32 (four bytes each, in the byte order of the machine that builds and runs the
// program), nothing else. It draws as the window would: on white, antialiased. It needs no display:
// it runs on Qt's offscreen platform.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool widthOk = false, heightOk = false, ratioOk = false;
    const int width = arguments.value(3).toInt(&widthOk);
    const int height = arguments.value(4).toInt(&heightOk);
    const int ratio = arguments.value(5).toInt(&ratioOk);
    if (arguments.size() != 6 || !widthOk || !heightOk || !ratioOk || width < 1 || height < 1 || ratio < 1 ||
        ratio > 4) {
        std::fprintf(stderr, "usage: render-picture SOURCE.svg TARGET.rgb32 WIDTH HEIGHT RATIO (1 to 4)\n");
        return 2;
    }
    QSvgRenderer picture(arguments[1]);
    if (!picture.isValid()) {
        std::fprintf(stderr, "render-picture: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    QImage image(width * ratio, height * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.render(&painter, QRectF(0, 0, width, height));
    }
    QFile target(arguments[2]);
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    bool written = target.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int y = 0; written && y < image.height(); ++y)
        written = target.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes) == rowBytes;
    if (!written || !target.flush()) {
        std::fprintf(stderr, "render-picture: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
