/*
 * Draws an SVG picture centred in the widget, never larger than its design size and never below a
 * quarter of it. PictureScale picks the factor from the widget's size, and PictureRect turns it
 * into a centred rectangle. paintEvent renders the picture once into a device-pixel pixmap and
 * reuses it until that size changes.
 */
#include "TPictureView.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace
{
// Below this the pictures' drawings and texts are no longer legible.
constexpr double SmallestScale = 0.25;
} // namespace

double PictureScale(QSize area, QSize designSize)
{
    // A zero or negative design dimension would make the division meaningless, so the picture is
    // drawn unscaled.
    if (designSize.isEmpty()) return 1.0;
    // The smaller ratio keeps proportions. For example, an area of 400×300 and a design of 800×400
    // give min(0.5, 0.75) = 0.5.
    const double fit = std::min(static_cast<double>(area.width()) / designSize.width(),
                                static_cast<double>(area.height()) / designSize.height());
    // A 100×100 area with an 800×400 design gives 0.125, which is raised to 0.25. The picture then
    // overflows the widget, evenly on both sides.
    return std::clamp(fit, SmallestScale, 1.0);
}

TPictureView::TPictureView(const QString &objectName, const QString &fileName, QSize designSize,
                           QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(fileName, this)), m_designSize(designSize)
{
    setObjectName(objectName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPictureView::SetBackground(const QColor &colour)
{
    m_background = colour;
    update();
}

double TPictureView::Scale() const
{
    return PictureScale(size(), m_designSize);
}

QRect TPictureView::PictureRect() const
{
    const double scale = Scale();
    // Rounded to the nearest pixel, so 801 × 0.5 = 400.5 becomes 401.
    const QSize drawn(static_cast<int>(std::lround(m_designSize.width() * scale)),
                      static_cast<int>(std::lround(m_designSize.height() * scale)));
    // When the picture is larger than the widget, the origin goes negative and the picture stays
    // centred.
    return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

QSize TPictureView::minimumSizeHint() const
{
    return QSize(static_cast<int>(m_designSize.width() * SmallestScale),
                 static_cast<int>(m_designSize.height() * SmallestScale));
}

void TPictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With no background colour set, the area around the picture is left unpainted.
    if (m_background.isValid()) painter.fillRect(rect(), m_background);
    const QRect target = PictureRect();
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: a 400×200 target at ratio 2 gives an 800×400 pixmap.
    const QSize pixels = target.size() * ratio;
    if (m_cache.size() != pixels) {
        m_cache = QPixmap(pixels);
        // Transparent, so the background shows through the SVG's transparent parts.
        m_cache.fill(Qt::transparent);
        QPainter cachePainter(&m_cache);
        cachePainter.setRenderHint(QPainter::Antialiasing);
        m_renderer->render(&cachePainter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        // With the ratio set, drawPixmap places the pixmap at the target's logical size.
        m_cache.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(target.topLeft(), m_cache);
}
