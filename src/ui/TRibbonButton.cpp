/*
 * Implements the large ribbon button: a 32 px icon centred at the top with the caption under it,
 * split onto two lines at the best blank. RibbonCaptionLines picks the split, and both sizeHint
 * and paintEvent call it, so the measured and drawn texts agree. The style paints only the panel;
 * the button draws the icon and text itself.
 */
#include "TRibbonButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace
{
constexpr int IconSize = 32;
constexpr int Padding = 4;
constexpr int IconTextGap = 2;
constexpr int CaptionLines = 2;
constexpr int TextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
} // namespace

// Tries every blank and keeps the split whose longer line is narrowest. For "Check for Update" it
// weighs "Check / for Update" against "Check for / Update". A caption without blanks comes back
// unchanged, and only one line break is ever inserted.
QString RibbonCaptionLines(const QString &caption, const QFontMetrics &metrics)
{
    QString best = caption;
    int bestWidth = metrics.horizontalAdvance(caption);
    for (int blank = caption.indexOf(QLatin1Char(' ')); blank >= 0;
         blank = caption.indexOf(QLatin1Char(' '), blank + 1)) {
        const int longer = std::max(metrics.horizontalAdvance(caption.left(blank)),
                                    metrics.horizontalAdvance(caption.mid(blank + 1)));
        // The best == caption test makes the first blank always accepted. Ties keep the earlier
        // blank.
        if (best == caption || longer < bestWidth) {
            best = caption.left(blank) + QLatin1Char('\n') + caption.mid(blank + 1);
            bestWidth = longer;
        }
    }
    return best;
}

TRibbonButton::TRibbonButton(const QString &objectName, const QString &caption, const QIcon &icon,
                             const QString &statusTip, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setIcon(icon);
    setIconSize(QSize(IconSize, IconSize));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(caption);
    setStatusTip(statusTip);
}

QSize TRibbonButton::sizeHint() const
{
    const QString lines = RibbonCaptionLines(text(), fontMetrics());
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, lines);
    // The width is the wider of icon and text, plus two paddings on each side.
    const int width = std::max(IconSize, textSize.width()) + 4 * Padding;
    // Room for two lines is always kept, so one-line and two-line buttons in a row share one
    // height: 4 + 32 + 2 + 2 × lineSpacing + 8.
    const int height =
        Padding + IconSize + IconTextGap + CaptionLines * fontMetrics().lineSpacing() + 2 * Padding;
    return QSize(width, height);
}

void TRibbonButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws the panel (hover, press, focus); the icon and the two lines are ours.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (underMouse() ? QIcon::Active : QIcon::Normal);
    const QRect iconRect((width() - IconSize) / 2, Padding, IconSize, IconSize);
    icon().paint(&painter, iconRect, Qt::AlignCenter, mode);
    // QRect::bottom() is top + height − 1, hence the +1 before the gap.
    const QRect textRect(0, iconRect.bottom() + 1 + IconTextGap, width(), height() - iconRect.bottom() - 1);
    painter.drawItemText(textRect, TextFlags, palette(), isEnabled(),
                         RibbonCaptionLines(text(), fontMetrics()), QPalette::ButtonText);
}
