#include "TLoading.h"

#include "PlenmarkVersion.h"
#include "ShellColours.h"
#include "ShellPictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QSvgRenderer>

namespace
{
constexpr int SplashWidth = 600;
constexpr int SplashHeight = 470;
// The pixels prerender/ draws at build time from splash.svg, at 1x and 2x (QImage::Format_RGB32).
const QString PreDrawnSplash = QStringLiteral(":/pictures/prerendered/splash.rgb32");
const QString PreDrawnSplash2x = QStringLiteral(":/pictures/prerendered/splash@2x.rgb32");
// The version line sits under the tagline of splash.svg, at its left margin.
const QRect VersionPlace(40, 424, 400, 24);
} // namespace

QString JoinCommandLine(const QStringList &parameters)
{
    return parameters.join(QLatin1Char(' '));
}

TLoading::TLoading(const QStringList &parameters, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Loading"));
    setFixedSize(SplashWidth, SplashHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);

    m_commandLineFile = JoinCommandLine(parameters);
    m_openCommandLineFile = !m_commandLineFile.isEmpty() && QFileInfo::exists(m_commandLineFile);
}

QPixmap TLoading::PreDrawnPicture(qreal devicePixelRatio)
{
    const int ratio = devicePixelRatio > 1 ? 2 : 1;
    const QResource resource(ratio == 2 ? PreDrawnSplash2x : PreDrawnSplash);
    const int width = SplashWidth * ratio;
    const int height = SplashHeight * ratio;
    const qsizetype size = qsizetype(width) * height * 4;
    QImage image;
    if (resource.compressionAlgorithm() == QResource::NoCompression && resource.size() == size) {
        // Stored as they are, the pixels lie in the program as long as it runs: read where they are.
        image = QImage(resource.data(), width, height, QImage::Format_RGB32);
    } else {
        // A copy: the pixmap may keep the image's buffer, and these pixels go when this returns.
        const QByteArray pixels = resource.uncompressedData();
        if (pixels.size() != size) return {};
        image =
            QImage(reinterpret_cast<const uchar *>(pixels.constData()), width, height, QImage::Format_RGB32)
                .copy();
    }
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void TLoading::ShowNow()
{
    show();
    repaint();
    QCoreApplication::processEvents();
}

void TLoading::showEvent(QShowEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(0, 0), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    QWidget::showEvent(event);
}

void TLoading::mousePressEvent(QMouseEvent *)
{
    hide();
}

void TLoading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QPixmap picture = PreDrawnPicture(ratio);
    if (!picture.isNull()) {
        // At 1 and 2 pixel for pixel; at any other ratio scaled smoothly from 2x.
        if (!qFuzzyCompare(ratio, picture.devicePixelRatio()))
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(PicturePath(QStringLiteral("splash"))).render(&painter, QRectF(rect()));
    }
    painter.setPen(QColor(ShellColour::MutedText));
    painter.drawText(VersionPlace, Qt::AlignLeft | Qt::AlignVCenter,
                     tr("Version %1").arg(QLatin1String(PlenmarkVersion)));
}
