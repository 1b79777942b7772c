/*
 * Builds the start screen: a picture view that shows the design picture, with four hot spots and a
 * web link laid over it as children of the view. PlaceHotSpots maps each design place to the view
 * with HotSpotPosition and scales each size by the view's Scale. It runs at construction, on the
 * screen's resize and on the view's own resize, which the event filter catches. The clicks of the
 * hot spots are passed on as the screen's four request signals.
 */
#include "TStartScreen.h"

#include "ShellColours.h"
#include "ShellPictures.h"
#include "THotSpot.h"
#include "TPictureView.h"
#include "TRecentDocumentsController.h"

#include <QEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// One tile of the design picture: its object name, its top-left corner and its size, all in design
// pixels.
struct THotSpotDesign {
    const char *ObjectName;
    QPoint Place;
    QSize Size; // the tile drawn for it in the design picture
};

// The tiles of start-screen.svg.
const THotSpotDesign HotSpots[4] = {
    {"HotSpot1", {330, 268}, {175, 199}},
    {"HotSpot2", {517, 291}, {202, 176}},
    {"HotSpot3", {731, 292}, {200, 175}},
    {"HotSpot4", {588, 486}, {343, 56}},
};
// The link's place and size in design coordinates; they are mapped like a hot spot's.
const QPoint WebLinkPlace(338, 500);
const QSize WebLinkSize(240, 28);
// Below this scale the link's text no longer fits its place beside the documentation strip.
constexpr double WebLinkSmallestScale = 0.8;

// Rounding to the nearest integer, halves to even (the default rounding mode).
int RoundHalfEven(double value)
{
    // nearbyint uses the current rounding mode, which by default rounds halves to even: 2.5 gives
    // 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

// The design is centred in the view, and the point is offset by the margins. For example, if
// PictureScale gives 1 for a 1200 x 700 view, the margins are 100 and 69, so HotSpot1 at (330,
// 268) goes to (430, 337).
QPoint HotSpotPosition(QSize imageSize, QPoint designPoint)
{
    const QSize design = TStartScreen::DesignSize();
    const double scale = PictureScale(imageSize, design);
    return QPoint(
        RoundHalfEven((imageSize.width() - design.width() * scale) / 2.0 + designPoint.x() * scale),
        RoundHalfEven((imageSize.height() - design.height() * scale) / 2.0 + designPoint.y() * scale));
}

TStartScreen::TStartScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlMain"));

    m_image = new TPictureView(QStringLiteral("Image2"), PicturePath(QStringLiteral("start-screen")),
                               DesignSize(), this);
    m_image->SetBackground(QColor(ShellColour::Page));
    // The filter lets the screen see the view's own resizes, which the layout may make after the
    // screen's resize.
    m_image->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image);

    // The hot spots are children of the view, so their geometry is in the view's coordinates, the
    // same ones HotSpotPosition returns.
    m_hotSpots[0] = new THotSpot(QLatin1String(HotSpots[0].ObjectName), tr("&New Project"),
                                 tr("Start a new Plenmark Project"),
                                 PictureIcon(QStringLiteral("icons/new-project")), m_image);
    m_hotSpots[1] = new THotSpot(QLatin1String(HotSpots[1].ObjectName), tr("&Open Project"),
                                 tr("Open a saved Plenmark Project"),
                                 PictureIcon(QStringLiteral("icons/open-project")), m_image);
    m_hotSpots[2] = new THotSpot(QLatin1String(HotSpots[2].ObjectName), tr("&Active Project"),
                                 tr("Continue with the project that is open"),
                                 PictureIcon(QStringLiteral("icons/active-project")), m_image);
    m_hotSpots[3] = new THotSpot(QLatin1String(HotSpots[3].ObjectName), tr("&Documentation"),
                                 tr("Click here to view Product Documentation"),
                                 PictureIcon(QStringLiteral("icons/documentation")), m_image);
    connect(m_hotSpots[0], &THotSpot::clicked, this, &TStartScreen::newProjectRequested);
    connect(m_hotSpots[1], &THotSpot::clicked, this, &TStartScreen::openProjectRequested);
    connect(m_hotSpots[2], &THotSpot::clicked, this, &TStartScreen::activeProjectRequested);
    connect(m_hotSpots[3], &THotSpot::clicked, this, &TStartScreen::documentationRequested);

    m_webLink = new QLabel(m_image);
    m_webLink->setObjectName(QStringLiteral("URLA"));
    m_webLink->setOpenExternalLinks(true);
    m_webLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_webLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The first backstage link, if there is one, becomes the address. With none, the label stays
    // empty and PlaceHotSpots keeps it hidden.
    const TBackstageLinks links = TRecentDocumentsController::SetLinks();
    if (!links.Links.empty()) SetWebAddress(links.Links.front().Url);
    // Placed once here; later resize events place the spots again.
    PlaceHotSpots();
}

// Numbers 1 to 4 map to array indexes 0 to 3, and any other number gives null.
THotSpot *TStartScreen::HotSpot(int number) const
{
    return number >= 1 && number <= 4 ? m_hotSpots[number - 1] : nullptr;
}

void TStartScreen::SetWebAddress(const QString &url)
{
    // The anchor points at the fully encoded URL but shows only its host, both HTML-escaped, while
    // the tool tip holds the full address.
    const QUrl address(url);
    m_webLink->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(), address.host().toHtmlEscaped()));
    m_webLink->setToolTip(url);
}

void TStartScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceHotSpots();
}

bool TStartScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Image2 follows the screen through the layout, which may resize it after the screen's own
    // resize event: place the spots whenever Image2 changes size.
    if (watched == m_image && event->type() == QEvent::Resize) PlaceHotSpots();
    // The event is passed on and never consumed, so the view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void TStartScreen::PlaceHotSpots()
{
    const QSize imageSize = m_image->size();
    // Sizes scale by the view's Scale; for example, at 0.5 HotSpot4's 343 x 56 becomes 172 x 28,
    // because 171.5 rounds to the even 172.
    const double scale = m_image->Scale();
    for (int i = 0; i < 4; ++i) {
        const QSize size(RoundHalfEven(HotSpots[i].Size.width() * scale),
                         RoundHalfEven(HotSpots[i].Size.height() * scale));
        m_hotSpots[i]->setGeometry(QRect(HotSpotPosition(imageSize, HotSpots[i].Place), size));
    }
    // Multiplying a QSize by a double rounds each side with Qt's qRound, not half to even as the
    // hot spot sizes do.
    m_webLink->setGeometry(QRect(HotSpotPosition(imageSize, WebLinkPlace), WebLinkSize * scale));
    // At a scale of 0.75 the link is hidden even when an address is set.
    m_webLink->setVisible(scale >= WebLinkSmallestScale && !m_webLink->text().isEmpty());
}
