/*
 * Builds the Project Information dialog once and registers every value label by its object name in
 * a map, so FormShow can fill the labels from name–text pairs and LabelText can read them back.
 * The constructor lays out a title band, the identification grid with the emblem, the energy and
 * CO2 subtraction grid and the payback frame, then fills the labels from a default-constructed set
 * of texts. Print asks a printer chooser first, which is the Qt print dialog unless it has been
 * replaced, then passes an image of the dialog to PrintWindowImage. Help stays disabled until a
 * help step is set.
 */
#include "TProjectInfo.h"

#include "WindowPrinting.h"

#include "PageParts.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
// These are the colours of the title band, the figures and the grey notes. The band's colour
// appears again in the payback frame's style sheet.
const QColor BandColour(0, 86, 185);
const QColor ValueBlue(0, 0, 255);
const QColor NoteGrey(96, 96, 96);
const QString HelpTopic = QStringLiteral("Project_Information");
// The emblem's size on the form.
constexpr QSize EmblemSize(66, 77);

// This is the default printer chooser: a modal Qt print dialog that writes the chosen settings
// into the given printer. Only OK returns true, so Cancel stops the print.
bool choosePrinter(QPrinter &printer, QWidget *owner)
{
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

// A scale of 1 leaves the font size unchanged; 1.2 turns a 10 pt font into 12 pt.
QLabel *boldLabel(const QString &text, QWidget *parent, double scale = 1)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    if (scale != 1) f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    return label;
}

// A plain horizontal line whose grey comes from the style sheet's colour. It separates the
// sections and underlines the subtraction.
QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #c0c0c0"));
    return line;
}

// The emblem drawn for the screen's pixel ratio, so it stays sharp at 200 %.
QPixmap emblemPicture(double ratio)
{
    // The pixmap holds EmblemSize times the ratio in device pixels, so 132 × 154 at ratio 2.
    // Setting the ratio makes it lay out at 66 × 77, and the SVG is rendered in logical
    // coordinates, so the painter scales it up.
    QPixmap picture(EmblemSize * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/pictures/co2-footprint.svg"));
    QPainter painter(&picture);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(EmblemSize)));
    return picture;
}

} // namespace

TProjectInfo::TProjectInfo(QWidget *parent) : QDialog(parent), m_choosePrinter(choosePrinter)
{
    setObjectName(QStringLiteral("ProjectInfo"));
    setWindowTitle(tr("Project Information"));
    // Only a close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    // The outer layout has no margins except at the bottom, so the title band reaches the dialog's
    // edges. The body and the button row add their own side margins.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, Margin);
    column->setSpacing(Gap);

    auto *band = new QLabel(tr("Active Project Information"), this);
    band->setObjectName(QStringLiteral("lblTitle"));
    band->setAutoFillBackground(true);
    QPalette bandColours = band->palette();
    bandColours.setColor(QPalette::Window, BandColour);
    bandColours.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bandColours);
    QFont titleFont = band->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    band->setFont(titleFont);
    band->setContentsMargins(Margin, Gap, Margin, Gap);
    column->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(Margin * 2, 0, Margin * 2, 0);
    body->setSpacing(Gap);
    column->addLayout(body);

    // Identification, with the emblem at the right.
    auto *top = new QHBoxLayout;
    auto *identity = new QGridLayout;
    identity->setHorizontalSpacing(Gap);
    identity->setVerticalSpacing(SmallGap);
    identity->setColumnStretch(1, 1);
    // Captions are right-aligned against their values in column 1, which is the only column that
    // stretches.
    auto caption = [this](const QString &text) {
        QLabel *label = boldLabel(text, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    identity->addWidget(caption(tr("Project:")), 0, 0);
    identity->addWidget(value(QStringLiteral("Field01"), Qt::black), 0, 1);
    // Row 1 has no caption, so the system type sits directly under the project name.
    identity->addWidget(value(QStringLiteral("System_Type"), ValueBlue), 1, 1);
    identity->addWidget(caption(tr("Contact:")), 2, 0);
    identity->addWidget(value(QStringLiteral("Field02"), Qt::black), 2, 1);
    identity->addWidget(caption(tr("Title:")), 3, 0);
    identity->addWidget(value(QStringLiteral("Field03"), Qt::black), 3, 1);
    identity->addWidget(caption(tr("Company:")), 4, 0);
    identity->addWidget(value(QStringLiteral("Field04"), Qt::black), 4, 1);
    top->addLayout(identity, 1);
    auto *emblem = new QLabel(this);
    emblem->setObjectName(QStringLiteral("imgCo2Emblem"));
    emblem->setPixmap(emblemPicture(devicePixelRatioF()));
    emblem->setFixedSize(EmblemSize);
    emblem->setToolTip(tr("Carbon footprint"));
    top->addWidget(emblem, 0, Qt::AlignTop | Qt::AlignRight);
    body->addSpacing(Gap);
    body->addLayout(top);

    body->addWidget(rule(this));
    auto *defined = new QHBoxLayout;
    defined->setSpacing(Gap);
    defined->addWidget(boldLabel(tr("Defined Systems:"), this));
    defined->addWidget(value(QStringLiteral("System_Defined"), ValueBlue));
    defined->addStretch(1);
    defined->addWidget(value(QStringLiteral("WeightLabelMain"), NoteGrey, Qt::AlignRight));
    body->addLayout(defined);
    body->addWidget(rule(this));

    // The totals: energy on the left, CO2 on the right, the drive's figure subtracted.
    auto *totals = new QGridLayout;
    // Column 0 holds the captions, 1 and 4 the minus signs, 2 the energy figures and 5 the CO2
    // figures. Column 3 stays empty as the gap between the two halves, and only columns 2 and 5
    // stretch.
    totals->setHorizontalSpacing(Margin);
    totals->setVerticalSpacing(SmallGap);
    totals->setColumnStretch(2, 1);
    totals->setColumnStretch(5, 1);
    totals->addWidget(boldLabel(tr("Energy Usage"), this), 0, 0, 1, 3);
    totals->addWidget(boldLabel(tr("Carbon Footprint"), this), 0, 4, 1, 2);
    totals->addWidget(value(QStringLiteral("lblFlowCtrl"), Qt::black), 1, 0);
    totals->addWidget(value(QStringLiteral("Present01"), ValueBlue, Qt::AlignRight), 1, 2);
    totals->addWidget(value(QStringLiteral("Present01_Co2"), ValueBlue, Qt::AlignRight), 1, 5);
    totals->addWidget(value(QStringLiteral("lblVariSpedDriv"), Qt::black), 2, 0);
    // The signs are collected in m_minusSigns so that FormShow can show or hide them together.
    auto minus = [this](const QString &name) {
        auto *sign = new QLabel(QStringLiteral("\u2212"), this);
        sign->setObjectName(name);
        m_minusSigns.push_back(sign);
        return sign;
    };
    totals->addWidget(minus(QStringLiteral("lblMinus")), 2, 1, Qt::AlignRight);
    totals->addWidget(value(QStringLiteral("Drive01"), ValueBlue, Qt::AlignRight), 2, 2);
    totals->addWidget(minus(QStringLiteral("lblMinusCo2")), 2, 4, Qt::AlignRight);
    totals->addWidget(value(QStringLiteral("Drive01_Co2"), ValueBlue, Qt::AlignRight), 2, 5);
    // Each rule spans the sign and figure columns of its half, so it underlines the subtraction
    // above the savings row.
    totals->addWidget(rule(this), 3, 1, 1, 2);
    totals->addWidget(rule(this), 3, 4, 1, 2);
    totals->addWidget(boldLabel(tr("Energy Savings:"), this), 4, 0);
    totals->addWidget(boldLabel(tr("CO2 Savings:"), this), 4, 4, 1, 2);
    totals->addWidget(new QLabel(tr("Total Project:"), this), 5, 0);
    totals->addWidget(value(QStringLiteral("Save01"), ValueBlue, Qt::AlignRight), 5, 2);
    totals->addWidget(value(QStringLiteral("Save01_Co2"), ValueBlue, Qt::AlignRight), 5, 5);
    body->addLayout(totals);

    QLabel *co2 = value(QStringLiteral("Co2LabelMain"), NoteGrey);
    co2->setWordWrap(true);
    body->addWidget(co2);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnlPayback"));
    // The ID selector limits the border to the frame itself. QLabel derives from QFrame, so a
    // plain QFrame selector would also draw borders around the labels inside.
    frame->setStyleSheet(QStringLiteral("QFrame#pnlPayback { border: 2px solid rgb(0, 86, 185); }"));
    auto *payback = new QHBoxLayout(frame);
    payback->setContentsMargins(Margin, Gap, Margin, Gap);
    payback->setSpacing(Margin);
    payback->addWidget(boldLabel(tr("Total Project:"), frame));
    payback->addWidget(boldLabel(tr("Simple Payback/ROI:"), frame, 1.2));
    payback->addStretch(1);
    QLabel *years = value(QStringLiteral("Payback01"), ValueBlue, Qt::AlignRight);
    // value() parents the label to the dialog; here it moves into the frame whose layout it joins.
    // It stays in m_values, so FormShow still fills it.
    years->setParent(frame);
    QFont yearsFont = years->font();
    yearsFont.setBold(true);
    yearsFont.setPointSizeF(yearsFont.pointSizeF() * 1.2);
    years->setFont(yearsFont);
    payback->addWidget(years);
    body->addWidget(frame);
    body->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(Margin * 2, 0, Margin * 2, 0);
    buttons->setSpacing(Gap);
    m_helpButton = new QPushButton(tr("&Help"), this);
    m_helpButton->setObjectName(QStringLiteral("HelpButton"));
    m_helpButton->setToolTip(tr("Get Help!"));
    // The button stays disabled until SetHelpStep supplies a step.
    m_helpButton->setEnabled(false);
    connect(m_helpButton, &QPushButton::clicked, this, &TProjectInfo::HelpButtonClick);
    buttons->addWidget(m_helpButton);
    buttons->addStretch(1);
    auto *print = new QPushButton(tr("&Print"), this);
    print->setObjectName(QStringLiteral("PrintProj"));
    print->setToolTip(tr("Print Project Information"));
    connect(print, &QPushButton::clicked, this, &TProjectInfo::PrintProjClick);
    buttons->addWidget(print);
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setToolTip(tr("Close project information window"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &TProjectInfo::CloseButtonClick);
    buttons->addWidget(close);
    column->addLayout(buttons);

    // The minimum width is given in characters so it follows the font: at an average character
    // width of 7 px the dialog is at least 630 px wide.
    setMinimumWidth(fontMetrics().averageCharWidth() * 90);
    FormShow(TProjectInformationTexts());
}

TProjectInfo::~TProjectInfo() = default;

// Creates a selectable value label in the given colour and registers it by name, adding vertical
// centring to the given alignment. A later label with the same name replaces the earlier one in
// the map.
QLabel *TProjectInfo::value(const QString &name, const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    m_values[name] = label;
    return label;
}

void TProjectInfo::FormShow(const TProjectInformationTexts &texts)
{
    // Names in the texts that have no label here are skipped. Labels that the texts do not name
    // keep their current text.
    for (const auto &[name, text] : texts.Labels())
        if (const auto found = m_values.find(name); found != m_values.end()) found->second->setText(text);
    // The subtraction only reads where there is something to subtract.
    const bool figures = !texts.lblVariSpedDriv.isEmpty();
    for (QLabel *sign : m_minusSigns)
        sign->setVisible(figures);
}

QString TProjectInfo::LabelText(const QString &name) const
{
    // An unknown name returns an empty string.
    const auto found = m_values.find(name);
    return found != m_values.end() ? found->second->text() : QString();
}

void TProjectInfo::SetHelpStep(std::function<void(const QString &)> step)
{
    m_helpStep = std::move(step);
    // Passing an empty step disables the button again, so a click always has a step to call.
    m_helpButton->setEnabled(static_cast<bool>(m_helpStep));
}

QImage TProjectInfo::WindowImage()
{
    // grab() renders the dialog as it looks now, including the title band and the buttons.
    return grab().toImage();
}

void TProjectInfo::PrintProjClick()
{
    // Nothing prints when no chooser is set or when the chooser returns false, as the default
    // chooser does on Cancel.
    QPrinter printer(QPrinter::HighResolution);
    if (!m_choosePrinter || !m_choosePrinter(printer, this)) return;
    PrintWindowImage(WindowImage(), printer);
}

void TProjectInfo::HelpButtonClick()
{
    if (m_helpStep) m_helpStep(HelpTopic);
}

void TProjectInfo::CloseButtonClick()
{
    // Closes the dialog with the Accepted result.
    accept();
}
