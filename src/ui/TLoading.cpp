#include "TLoading.h"

#include "PlenmarkVersion.h"
#include "ShellColours.h"
#include "ShellPictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace
{
constexpr int SplashWidth = 600;
constexpr int SplashHeight = 470;
// The version line sits under the tagline of splash.svg, at its left margin.
const QRect VersionPlace(40, 424, 400, 24);
} // namespace

QString JoinCommandLine(const QStringList &parameters)
{
    return parameters.join(QLatin1Char(' '));
}

TLoading::TLoading(const QStringList &parameters, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(new QSvgRenderer(PicturePath(QStringLiteral("splash")), this))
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
    painter.setRenderHint(QPainter::Antialiasing);
    m_picture->render(&painter, QRectF(rect()));
    painter.setPen(QColor(ShellColour::MutedText));
    painter.drawText(VersionPlace, Qt::AlignLeft | Qt::AlignVCenter,
                     tr("Version %1").arg(QLatin1String(PlenmarkVersion)));
}
