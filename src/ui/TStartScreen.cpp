#include "TStartScreen.h"

#include <cmath>

QPoint HotSpotPosition(QSize imageSize, QPoint designPoint)
{
    return QPoint(static_cast<int>(std::lround((imageSize.width() - 1000) / 2.0 + designPoint.x())),
                  static_cast<int>(std::lround((imageSize.height() - 562) / 2.0 + designPoint.y())));
}

TStartScreen::TStartScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlMain"));
}

void TStartScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
