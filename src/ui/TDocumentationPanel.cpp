/*
 * Builds an overlay that lists product flyers and covers its parent widget while it is shown.
 * FlyerDocuments supplies one entry per flyer, and each entry becomes a picture button, a bold
 * caption and a hint in one column of the grid. A click emits documentRequested with the flyer's
 * file name, and Close emits closeRequested, leaving the opening and hiding to the receiver. The
 * panel starts hidden and filters its parent's events, so that while visible it follows the
 * parent's size.
 */
#include "TDocumentationPanel.h"

#include "ShellPictures.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int FlyerIconSize = 96;
constexpr double TitleScale = 1.6;
constexpr int Columns = 4;
} // namespace

const std::vector<TFlyerDocument> &FlyerDocuments()
{
    // A function-local static built on the first call; its picture names, captions and file names
    // are read as Latin-1 text.
    static const std::vector<TFlyerDocument> flyers = {
        {"Image1A", "RQ400 Flyer (PDF)", "FL.RQ400.01.pdf"},
        {"Image3A", "RQ600 Flyer (PDF)", "FL.RQ600.01.pdf"},
        {"Image4A", "RQ800 Flyer (PDF)", "FL.RQ800.01.pdf"},
        {"Image16", "RQ200 Flyer (PDF)", "FL.RQ200.01.pdf"},
    };
    return flyers;
}

TDocumentationPanel::TDocumentationPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlDocumentation"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFrameShape(QFrame::NoFrame);

    auto *title = new QLabel(QStringLiteral("Product Literature"), this);
    title->setObjectName(QStringLiteral("lblDocumentationTitle"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * TitleScale);
    font.setBold(true);
    title->setFont(font);

    auto *description = new QLabel(
        QStringLiteral(
            "The flyers of the Korvane AC drive series. A click on a flyer opens it in your PDF viewer."),
        this);
    description->setObjectName(QStringLiteral("lblDocumentationDescription"));
    description->setWordWrap(true);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(4);
    int column = 0;
    for (const TFlyerDocument &flyer : FlyerDocuments()) {
        auto *picture = new QToolButton(this);
        picture->setObjectName(QLatin1String(flyer.PictureName));
        picture->setIcon(PictureIcon(QStringLiteral("icons/flyer")));
        picture->setIconSize(QSize(FlyerIconSize, FlyerIconSize));
        picture->setAutoRaise(true);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setToolTip(QLatin1String(flyer.FileName));
        picture->setAccessibleName(QLatin1String(flyer.Caption));
        const QString fileName = QLatin1String(flyer.FileName);
        // The file name is captured by value, so each button keeps its own after the loop moves
        // on.
        connect(picture, &QToolButton::clicked, this, [this, fileName] { emit documentRequested(fileName); });
        auto *caption = new QLabel(QLatin1String(flyer.Caption), this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        auto *hint = new QLabel(QStringLiteral("Click document to view"), this);
        hint->setForegroundRole(QPalette::PlaceholderText);
        // Each flyer takes one column, with rows 0, 1 and 2 holding its picture, caption and hint.
        grid->addWidget(picture, 0, column, Qt::AlignHCenter);
        grid->addWidget(caption, 1, column, Qt::AlignHCenter);
        grid->addWidget(hint, 2, column, Qt::AlignHCenter);
        column = (column + 1) % Columns;
    }

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnCloseInfoPanel"));
    connect(close, &QPushButton::clicked, this, &TDocumentationPanel::closeRequested);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(24, 24, 24, 12);
    page->setSpacing(16);
    page->addWidget(title);
    page->addWidget(description);
    page->addStretch(1);
    page->addLayout(grid);
    // Twice the stretch below the grid as above it splits the spare height 1 : 2, placing the
    // flyers a third of the way down.
    page->addStretch(2);
    page->addLayout(buttons);

    // Hidden until asked for; showEvent sizes and raises it at that point.
    hide();
    if (parent) parent->installEventFilter(this);
}

QToolButton *TDocumentationPanel::Picture(const QString &objectName) const
{
    return findChild<QToolButton *>(objectName);
}

bool TDocumentationPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only while visible; a hidden panel gets the parent's size on its next show instead.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}

void TDocumentationPanel::showEvent(QShowEvent *event)
{
    if (parentWidget()) setGeometry(parentWidget()->rect());
    // Raised above its siblings so it covers the rest of the parent's content.
    raise();
    QFrame::showEvent(event);
}
