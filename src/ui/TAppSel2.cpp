/*
 * Runs the dialog that starts a new project as either one system of a chosen application or a
 * project of several systems. A click on a fan, pump or cooling-tower picture frames it, enables
 * "&Start" and selects that application's tag in the hidden SystemSelect list; a click on the
 * multi-system picture frames that one and disables "&Start". The start buttons record the project
 * type, the application and the pending flag, which the caller reads once the dialog has closed.
 * Each showing clears the pending flag and selects an application again, so "&Start" always has
 * something to start.
 */
#include "TAppSel2.h"

#include "TaggedList.h"
#include "XebEnergyFeatures.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// The icon size of each picture button, in pixels.
constexpr int PictureWidth = 160;
constexpr int PictureHeight = 120;
// The frame of a single-system picture leaves its caption line free.
constexpr int SinglePictureFrameCut = 20;
// Border width in pixels; both the frame's line width and its style sheet border use it.
constexpr int FrameWidth = 3;

// Wrapping lets a long instruction make its group box taller rather than wider.
QLabel *wrappedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

TAppSel2::TAppSel2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AppSel2"));
    setWindowTitle(QStringLiteral("Korvane Plenmark"));
    setModal(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    auto *heading = new QLabel(QStringLiteral("Select from the following project options:"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    column->addWidget(heading);

    // Stretch 1 gives the row of the two option boxes all the extra height, so the heading and the
    // footer keep their own heights.
    auto *options = new QHBoxLayout;
    options->setSpacing(12);
    column->addLayout(options, 1);

    auto *single = new QGroupBox(QStringLiteral("Single Fan, Pump or Cooling Tower System"), this);
    single->setObjectName(QStringLiteral("grpSingle"));
    auto *singleColumn = new QVBoxLayout(single);
    singleColumn->setSpacing(8);
    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(8);
    imgFan = picture(QStringLiteral("imgFan"), QStringLiteral("fan"), QStringLiteral("Fan"));
    imgPump = picture(QStringLiteral("imgPump"), QStringLiteral("pump"), QStringLiteral("Pump"));
    imgCoolTowr = picture(QStringLiteral("imgCoolTowr"), QStringLiteral("cooling-tower"),
                          QStringLiteral("Cooling Tower"));
    for (QToolButton *p : {imgFan, imgPump, imgCoolTowr})
        pictures->addWidget(p);
    pictures->addStretch(1);
    singleColumn->addLayout(pictures);
    singleColumn->addWidget(wrappedText(
        QStringLiteral(
            "Select a drive model, define your system, and estimate your investment and energy savings."),
        single));
    singleColumn->addWidget(
        wrappedText(QStringLiteral("Click / Select desired system then click start button."), single));
    singleColumn->addStretch(1);
    m_startSingle = new QPushButton(QStringLiteral("&Start"), single);
    m_startSingle->setObjectName(QStringLiteral("BitBtn1"));
    singleColumn->addWidget(m_startSingle, 0, Qt::AlignRight);
    // The single-system box and the multi-system box share extra width 3 to 2: of 500 spare
    // pixels, 300 go to this box and 200 to the other.
    options->addWidget(single, 3);

    auto *multi = new QGroupBox(QStringLiteral("Multiple Fan, Pump or Cooling Tower Systems"), this);
    multi->setObjectName(QStringLiteral("grpMulti"));
    auto *multiColumn = new QVBoxLayout(multi);
    multiColumn->setSpacing(8);
    imgMult = picture(QStringLiteral("imgMult"), QStringLiteral("multi-system"),
                      QStringLiteral("Multiple Fan, Pump or Cooling Tower Systems"));
    multiColumn->addWidget(imgMult, 0, Qt::AlignLeft);
    multiColumn->addWidget(wrappedText(
        QStringLiteral(
            "Define a project that contains multiple systems of similar or different size, and estimate "
            "your investment and energy savings. Each system can be used for a different application."),
        multi));
    multiColumn->addWidget(
        wrappedText(QStringLiteral("Click start button to select project with multiple Systems."), multi));
    multiColumn->addStretch(1);
    // "S&tart" gives this button a different mnemonic from the first button's "&Start", so Alt+T
    // and Alt+S each reach one button.
    m_startMulti = new QPushButton(QStringLiteral("S&tart"), multi);
    m_startMulti->setObjectName(QStringLiteral("BitBtn2"));
    multiColumn->addWidget(m_startMulti, 0, Qt::AlignRight);
    options->addWidget(multi, 2);

    auto *footer = new QHBoxLayout;
    footer->addWidget(wrappedText(QStringLiteral("Note: Application can always be changed after selection is "
                                                 "made and an estimation is started."),
                                  this),
                      1);
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("ESCCANCEL"));
    footer->addWidget(help);
    footer->addWidget(cancel);
    column->addLayout(footer);

    // The list is never shown; it holds the tags the pictures select and that
    // SetUpSingleSystemProject reads back. The tags 0, 1 and 2 match the application numbers that
    // the picture clicks pass on.
    SystemSelect = new QComboBox(this);
    SystemSelect->setObjectName(QStringLiteral("SystemSelect"));
    SystemSelect->setVisible(false);
    if (IsFeatureOn(Feature::FanApplication)) AddTaggedItem(SystemSelect, QStringLiteral("Fan"), 0);
    if (IsFeatureOn(Feature::PumpApplication)) AddTaggedItem(SystemSelect, QStringLiteral("Pump"), 1);
    if (IsFeatureOn(Feature::CoolingTowerApplication))
        AddTaggedItem(SystemSelect, QStringLiteral("Cooling Tower"), 2);
    // Starts with nothing selected; showEvent or a picture click chooses an application.
    SystemSelect->setCurrentIndex(-1);
    // A switched-off application loses both its list entry and its picture, so a picture click can
    // only ask for a tag that is in the list.
    imgFan->setVisible(IsFeatureOn(Feature::FanApplication));
    imgPump->setVisible(IsFeatureOn(Feature::PumpApplication));
    imgCoolTowr->setVisible(IsFeatureOn(Feature::CoolingTowerApplication));

    // The frame marks the picture chosen last; it lies over the pictures and lets clicks through.
    shpSele = new QFrame(this);
    shpSele->setObjectName(QStringLiteral("shpSele"));
    shpSele->setFrameShape(QFrame::Box);
    shpSele->setLineWidth(FrameWidth);
    // The style sheet draws the border in the palette's highlight colour, the same width as the
    // line width.
    shpSele->setStyleSheet(
        QStringLiteral("QFrame#shpSele { border: %1px solid palette(highlight); }").arg(FrameWidth));
    shpSele->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpSele->setVisible(false);

    // Each single-system picture passes its own tag, which becomes the framed application and the
    // list's selection.
    connect(imgFan, &QToolButton::clicked, this, [this] { pictureClicked(imgFan, 0); });
    connect(imgPump, &QToolButton::clicked, this, [this] { pictureClicked(imgPump, 1); });
    connect(imgCoolTowr, &QToolButton::clicked, this, [this] { pictureClicked(imgCoolTowr, 2); });
    // The multi-system picture has no caption line, so its frame is not shortened. Clearing the
    // framed application makes the next showing select the first listed one, and "&Start" stays
    // disabled while this picture is marked.
    connect(imgMult, &QToolButton::clicked, this, [this] {
        placeFrame(imgMult, 0);
        m_framedApplication = -1;
        m_startSingle->setEnabled(false);
    });
    // The dialog closes only when a single system could be set up; with no application selected it
    // stays open.
    connect(m_startSingle, &QPushButton::clicked, this, [this] {
        if (SetUpSingleSystemProject()) accept();
    });
    // A multi-system project needs no choice, so this button always closes the dialog as accepted.
    connect(m_startMulti, &QPushButton::clicked, this, [this] {
        SetUpMultiSystemProject();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TAppSel2::helpRequested);
}

QToolButton *TAppSel2::picture(const QString &name, const QString &file, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/pictures/appsel/%1.svg").arg(file)));
    button->setIconSize(QSize(PictureWidth, PictureHeight));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // The single-system pictures carry their application's name under them; the frame of a chosen
    // picture leaves that line free.
    if (name != QLatin1String("imgMult")) {
        button->setText(tip);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The frame is a child of the dialog, not of the picture's group box, so the picture's top-left
// corner is mapped into the dialog's coordinates first. The height cut trims the bottom: a 168 by
// 150 picture with a cut of 20 gets a frame of 168 by 130 at the same corner. raise() keeps the
// frame drawn over the picture.
void TAppSel2::placeFrame(QToolButton *picture, int heightCut)
{
    const QRect area(picture->mapTo(this, QPoint(0, 0)), picture->size());
    shpSele->setGeometry(area.x(), area.y(), area.width(), area.height() - heightCut);
    shpSele->setVisible(true);
    shpSele->raise();
}

// Frames the picture without its caption line, remembers its application for later showings,
// enables "&Start" and selects the matching tag, in that order.
void TAppSel2::pictureClicked(QToolButton *picture, int application)
{
    placeFrame(picture, SinglePictureFrameCut);
    m_framedApplication = application;
    m_startSingle->setEnabled(true);
    SelectByTag(SystemSelect, application);
}

void TAppSel2::SelectFirstApplication()
{
    // Selects only when the list has no current item, so an earlier choice is kept.
    if (SystemSelect->currentIndex() < 0) SelectByIndex(SystemSelect, 0);
}

void TAppSel2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clearing the flag on each showing stops a caller from reading a project set up during an
    // earlier showing.
    m_pending = false;
    // "&Start" starts what the frame marks: the picture framed at an earlier showing keeps its
    // application; with none framed, the first listed one.
    if (m_framedApplication >= 0)
        SelectByTag(SystemSelect, m_framedApplication);
    else
        SelectByIndex(SystemSelect, 0);
}

bool TAppSel2::SetUpSingleSystemProject()
{
    // -1 is the value when nothing is selected; that refusal keeps the dialog open.
    const int application = SelectedTag(SystemSelect, -1);
    if (application < 0) return false;
    m_projectType = 0;
    m_pending = true;
    m_application = application;
    return true;
}

void TAppSel2::SetUpMultiSystemProject()
{
    // Type 1 with application -1 marks a project of several systems, each of which can later get
    // its own application.
    m_projectType = 1;
    m_pending = true;
    m_application = -1;
}
