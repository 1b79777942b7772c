/*
 * Builds a fixed-width white dialog with an optional drawing on top, a text panel of five rows
 * (identification, information, two dimension rows, notes) and a Print/Close bar. The drive's
 * texts come from m_texts: BuildUnits hands the catalog and state over, FormShow then fills rows
 * and drawing and sizes the window to what is visible, and ShowDriveInfo runs both before exec.
 * Print first asks TPrinterBox; only on its Print result is the window grabbed without its buttons
 * and the image passed to m_printStep, which callers can replace.
 */
#include "TDriveInformation.h"

#include "TPrinterBox.h"
#include "WindowPrinting.h"

#include "DriveCatalog.h"
#include "ProjectState.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace
{

// The window's own measures: its white client area is this wide, the button bar this high; the
// text rows stand this far from the edges and this far apart.
constexpr int WindowWidth = 802;
constexpr int ButtonBarHeight = 45;
constexpr int TextMargin = 16;
constexpr int RowGap = 6;
// Spacing between a caption and its value in a text row, and between the cells of a dimension row.
constexpr int CellGap = 12;

// Every label is plain text, so catalog strings with markup characters show as typed; a null name
// leaves the object name unset.
QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Captions are bold and top-aligned, so they stay level with the first line of a value that wraps.
QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *l = label(text, nullptr, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// An SVG drawing at its own size, sharp on a scaled screen; other formats as they are read. A file
// that cannot be read gives a null picture.
QPixmap loadDrawing(const QString &path, qreal pixelRatio)
{
    // The suffix compare ignores case: "plan.SVG" takes the SVG branch.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz")) {
        QSvgRenderer renderer(path);
        // An invalid file or one with no default size gives a null pixmap, which showDrawing turns
        // into a hidden drawing.
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return {};
        // The image is pixelRatio times the default size and then tagged with that ratio: at 2.0 a
        // 300x200 drawing renders into 600x400 pixels yet lays out as 300x200.
        QImage image(renderer.defaultSize() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        image.setDevicePixelRatio(pixelRatio);
        return QPixmap::fromImage(image);
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

TDriveInformation::TDriveInformation(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDriveInformation"));
    setWindowTitle(tr("Information"));
    // Title, minimize and close buttons only; with the fixed width and later fixed size the window
    // cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    // Filling the background makes the white Window color paint the whole dialog.
    setAutoFillBackground(true);

    m_drawing = label(QString(), "DriveImage", this);
    m_drawing->setAlignment(Qt::AlignCenter);
    m_drawing->hide();

    m_pnlText = new QWidget(this);
    m_pnlText->setObjectName(QStringLiteral("pnlText"));
    m_driveId = label(QString(), "Drive_Id", m_pnlText);
    m_driveId->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ratingLabel = label(QString(), "RatingLabel", m_pnlText);
    m_ratingLabel->setWordWrap(true);
    m_noteValue = label(QString(), "lblNote_Valu", m_pnlText);
    m_noteValue->setWordWrap(true);
    // buildRow appends each caption to m_rowCaptions, so the width loop below sees all three
    // text-row captions; m_pnlText must exist first as the rows' parent.
    m_pnlIden = buildRow("pnlIden", tr("Identification:"), m_driveId);
    m_pnlInfo = buildRow("pnlInfo", tr("Information:"), m_ratingLabel);
    // The cells' captions start empty and fillDimensionRow sets them per drive; the last argument
    // picks the slot in m_cells, m_cellCaptions and m_cellValues.
    m_pnlDim1 =
        buildDimensionRow("pnlDim1", {"pnlHgt1", "pnlWdt1", "pnlDpt1", "pnlWght"}, {"H", "W", "D", "Wg1"}, 0);
    m_pnlDim2 = buildDimensionRow("pnlDim2", {"pnlHgt2", "pnlWdt2", "pnlDpt2", "pnlXxxx"},
                                  {"H1", "W1", "D1", "F"}, 1);
    m_pnlNote = buildRow("pnlNote", tr("Notes:"), m_noteValue);

    // The values of the three text rows start in one column, after the widest caption.
    int captionWidth = 0;
    // Example: captions 90, 78 and 50 pixels wide all get a fixed width of 90, so the three values
    // start at the same x.
    for (QLabel *c : m_rowCaptions)
        captionWidth = std::max(captionWidth, c->sizeHint().width());
    for (QLabel *c : m_rowCaptions)
        c->setFixedWidth(captionWidth);

    auto *text = new QVBoxLayout(m_pnlText);
    text->setContentsMargins(TextMargin, TextMargin, TextMargin, TextMargin);
    text->setSpacing(RowGap);
    for (QWidget *row : {m_pnlIden, m_pnlInfo, m_pnlDim1, m_pnlDim2, m_pnlNote})
        text->addWidget(row);

    m_pnlBtns = new QWidget(this);
    m_pnlBtns->setObjectName(QStringLiteral("pnlBtns"));
    m_pnlBtns->setFixedHeight(ButtonBarHeight);
    m_printButton = new QPushButton(tr("&Print"), m_pnlBtns);
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    m_printButton->setToolTip(tr("Print information"));
    m_closeButton = new QPushButton(tr("&Close"), m_pnlBtns);
    m_closeButton->setObjectName(QStringLiteral("CtrlOK"));
    m_closeButton->setToolTip(tr("Close information window"));
    // As the default button, Close answers Enter.
    m_closeButton->setDefault(true);
    connect(m_printButton, &QPushButton::clicked, this, &TDriveInformation::PrintButtonClick);
    connect(m_closeButton, &QPushButton::clicked, this, &TDriveInformation::CtrlOKClick);
    auto *buttons = new QHBoxLayout(m_pnlBtns);
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_drawing);
    layout->addWidget(m_pnlText);
    // The stretch keeps the button bar at the bottom when the text panel is shorter than the
    // window.
    layout->addStretch();
    layout->addWidget(m_pnlBtns);
    setFixedWidth(WindowWidth);

    // The print question is made once and reused for every Print click.
    m_printerBox = new TPrinterBox(this);
    // The question was the only one: "&Print" there prints at once on the printer "&Setup" chose.
    m_printStep = [](const QImage &image, QPrinter &printer, QWidget *) { PrintWindowImage(image, printer); };
}

TDriveInformation::~TDriveInformation() = default;

// The value is reparented into the row and takes all width left after the caption (stretch 1), so
// long ratings and notes wrap inside the window.
QWidget *TDriveInformation::buildRow(const char *name, const QString &text, QLabel *value)
{
    auto *row = new QWidget(m_pnlText);
    row->setObjectName(QString::fromLatin1(name));
    QLabel *c = caption(text, row);
    c->setObjectName(QStringLiteral("Caption"));
    m_rowCaptions.append(c);
    value->setParent(row);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(CellGap);
    layout->addWidget(c, 0, Qt::AlignTop);
    layout->addWidget(value, 1);
    return row;
}

// Each of the four cells holds a caption and a value; its pointers go to [index][i] of the three
// arrays so fillDimensionRow and FormShow can reach them. Cells have a fixed horizontal policy so
// the minimum widths FormShow sets act as column widths.
QWidget *TDriveInformation::buildDimensionRow(const char *name, const std::array<const char *, 4> &cells,
                                              const std::array<const char *, 4> &values, int index)
{
    auto *row = new QWidget(m_pnlText);
    row->setObjectName(QString::fromLatin1(name));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(CellGap);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto *cell = new QWidget(row);
        cell->setObjectName(QString::fromLatin1(cells[i]));
        QLabel *c = caption(QString(), cell);
        QLabel *v = label(QString(), values[i], cell);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(6);
        cellLayout->addWidget(c);
        cellLayout->addWidget(v, 1);
        cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        layout->addWidget(cell);
        m_cells[index][i] = cell;
        m_cellCaptions[index][i] = c;
        m_cellValues[index][i] = v;
    }
    // Hidden cells take no room: the visible ones close up to the left.
    layout->addStretch();
    return row;
}

// The program folder is kept for DrawingPath in FormShow; the result is whatever the texts object
// returns.
bool TDriveInformation::BuildUnits(const Inv_Array &catalog, const TProjectState &state)
{
    m_programFolder = state.Program_Folder;
    return m_texts.BuildUnits(catalog, state);
}

// On false FormShow is not run, so the window keeps whatever it showed before.
bool TDriveInformation::LoadDrive(const Inv_Array &catalog, const TProjectState &state)
{
    if (!BuildUnits(catalog, state)) return false;
    FormShow();
    return true;
}

bool TDriveInformation::ShowDriveInfo(const Inv_Array &catalog, const TProjectState &state)
{
    if (!LoadDrive(catalog, state)) return false;
    exec();
    return true;
}

// A row is hidden only when none of its four cells is visible; with only the weight cell visible
// the row shows that one cell at the left.
void TDriveInformation::fillDimensionRow(QWidget *row, int index, const TDriveDimensionRow &cells)
{
    bool any = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        m_cellCaptions[index][i]->setText(cells[i].Caption);
        m_cellValues[index][i]->setText(cells[i].Text);
        m_cells[index][i]->setVisible(cells[i].Visible);
        any = any || cells[i].Visible;
    }
    row->setVisible(any);
}

void TDriveInformation::FormShow()
{
    const Inverter_Rec &drive = m_texts.Information();
    fillDimensionRow(m_pnlDim1, 0, m_texts.FirstDimensionRow());
    fillDimensionRow(m_pnlDim2, 1, m_texts.SecondDimensionRow());
    // Before the texts are initialized the path is empty and the drawing is hidden.
    showDrawing(m_texts.IsInitialized() ? DrawingPath(drive, m_programFolder) : QString());

    m_driveId->setText(drive.CatalogNumber);
    // Each text row is hidden when its text is empty, so the window's height counts only rows with
    // content.
    m_pnlIden->setVisible(!drive.CatalogNumber.isEmpty());
    const QString information = BuildInformation();
    m_ratingLabel->setText(information);
    m_pnlInfo->setVisible(!information.isEmpty());
    const QString notes = BuildNotes();
    m_noteValue->setText(notes);
    m_pnlNote->setVisible(!notes.isEmpty());

    // The window is as tall as its drawing, its text rows and its button bar.
    // Rows and cells were shown and hidden just now: lay the panels out from the inside, so the
    // window's height counts only what is visible.
    for (const auto &cells : m_cells)
        for (QWidget *cell : cells)
            cell->layout()->activate();
    // Cells are activated before their rows so each row's size hint reflects its cells' new
    // visibility and texts.
    for (QWidget *row : {m_pnlIden, m_pnlInfo, m_pnlDim1, m_pnlDim2, m_pnlNote})
        row->layout()->activate();
    // The cells of both rows line up in columns.
    for (std::size_t i = 0; i < DriveDimensionRowCells; ++i) {
        // Example: if cell 0 wants 80 pixels in the first row and 95 in the second, both get a
        // minimum width of 95 and line up as a column.
        int width = 0;
        for (const auto &row : m_cells) {
            width = std::max(width, row[i]->layout()->totalSizeHint().width());
        }
        for (const auto &row : m_cells)
            row[i]->setMinimumWidth(width);
    }

    // The minimum widths just set change the rows' hints, so the rows, the text panel and the
    // dialog are laid out again, in that order.
    for (QWidget *row : {m_pnlDim1, m_pnlDim2})
        row->layout()->activate();
    m_pnlText->layout()->activate();
    layout()->activate();
    // With word-wrapped labels the layout has height-for-width, so the height is taken for the
    // fixed 802 width rather than from the plain size hint.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(WindowWidth)
                                                     : layout()->totalSizeHint().height();
    setFixedSize(WindowWidth, height);
}

void TDriveInformation::showDrawing(const QString &path)
{
    // An empty path never touches the disk and gives a null picture, hiding the drawing.
    const QPixmap picture = path.isEmpty() ? QPixmap() : loadDrawing(path, devicePixelRatioF());
    m_drawing->setPixmap(picture);
    m_drawing->setVisible(!picture.isNull());
}

bool TDriveInformation::DrawingShown() const
{
    // isHidden, unlike isVisible, holds before the dialog itself is shown.
    return !m_drawing->isHidden();
}

QImage TDriveInformation::WindowImage()
{
    // The buttons are hidden only for the grab and shown again right after, so the printed image
    // has the button bar's empty space but no buttons.
    m_printButton->hide();
    m_closeButton->hide();
    const QImage image = grab().toImage();
    m_printButton->show();
    m_closeButton->show();
    return image;
}

QPrinter &TDriveInformation::Printer()
{
    // Made once, at high resolution, and kept for the dialog's life, so choices made through the
    // print question's Setup carry over to later prints.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void TDriveInformation::PrintButtonClick()
{
    m_printerBox->SetPrinter(&Printer());
    m_printerBox->exec();
    // Any answer other than Print ends here without grabbing the window.
    if (m_printerBox->PrinterBox_Result() != TPrinterBox::Print) return;
    const QImage image = WindowImage();
    // With no print step set the grab is made but nothing is printed.
    if (m_printStep) m_printStep(image, Printer(), this);
}

void TDriveInformation::CtrlOKClick()
{
    // accept ends the modal exec that ShowDriveInfo started.
    accept();
}
