/*
 * A dialog that lets the user pick a company logo file, shows a preview of it, and reports whether
 * a readable picture was accepted. The project state's logo file name is changed directly each
 * time a file is picked. Each show driven by the program runs FormShow, which remembers the name
 * at that moment and resets both flags; reject puts the remembered name back, so only OK keeps a
 * new name. loadPreview sets Logo_Loaded, and OkClick copies it into Logo_Accepted.
 */
#include "TCLg.h"

#include "LogoPicture.h"
#include "ProjectState.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
// The preview box in pixels, into which the picture is fitted.
constexpr int PreviewWidth = 250;
constexpr int PreviewHeight = 100;
const QString InvalidPicture = QStringLiteral("Invalid graphic format, company logo not loaded.");
// The picture dialog's filter: pairs of a name and its patterns.
const char *const FilterPairs[][2] = {
    {"All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)", "*.jpg;*.jpeg;*.bmp;*.emf;*.wmf"},
    {"JPEG Image File (*.jpg)", "*.jpg"},
    {"JPEG Image File (*.jpeg)", "*.jpeg"},
    {"Bitmaps (*.bmp)", "*.bmp"},
    {"Enhanced Metafiles (*.emf)", "*.emf"},
    {"Metafiles (*.wmf)", "*.wmf"},
};
} // namespace

// Rebuilds each name with its own pattern list. For example, "Bitmaps (*.bmp)" stays "Bitmaps
// (*.bmp)", and a list separated by semicolons comes out separated by blanks. The filters are
// joined with ";;", the separator the file dialog expects.
QString TCLg::PictureFilter()
{
    // The file dialog reads the patterns inside the parentheses, separated by blanks.
    QStringList filters;
    for (const auto &pair : FilterPairs) {
        const QString name = QString::fromLatin1(pair[0]);
        const QString patterns = QString::fromLatin1(pair[1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // The text in parentheses inside the name is dropped, and the second column's patterns are
        // put in its place.
        filters << name.left(name.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + patterns +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

TCLg::TCLg(TProjectState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("CLg"));
    setWindowTitle(QStringLiteral("Company Logo"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    // Together with the automatic background fill, this draws the dialog white instead of the
    // style's window colour.
    setPalette(white);
    setAutoFillBackground(true);

    LG1 = new QLabel(this);
    LG1->setObjectName(QStringLiteral("LG1"));
    LG1->setAlignment(Qt::AlignCenter);
    // Zero height while there is no picture, so the layout leaves no empty gap; loadPreview raises
    // it to 100.
    LG1->setFixedSize(PreviewWidth, 0);
    auto *note = new QLabel(QStringLiteral("Maximum size 250 x 100 pixels"), this);
    note->setObjectName(QStringLiteral("lblLogoNote"));
    note->setAlignment(Qt::AlignCenter);

    auto button = [this](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        return b;
    };
    QPushButton *select = button(QStringLiteral("SpeedButton3"), QStringLiteral("&Select File"),
                                 QStringLiteral("Select graphics file"));
    QPushButton *ok = button(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), QStringLiteral("Accept"));
    QPushButton *cancel = button(QStringLiteral("SpeedButton2"), QStringLiteral("&Cancel"),
                                 QStringLiteral("Press here to cancel"));
    // Makes Enter press OK.
    ok->setDefault(true);
    connect(select, &QPushButton::clicked, this, &TCLg::SelectFileClick);
    connect(ok, &QPushButton::clicked, this, &TCLg::OkClick);
    connect(cancel, &QPushButton::clicked, this, &TCLg::CancelClick);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(select);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(LG1, 0, Qt::AlignHCenter);
    column->addWidget(note);
    column->addLayout(buttons);
    // The dialog takes its size hint, so it shrinks or grows as the preview height changes between
    // 0 and 100.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The Select button opens the chooser through this member rather than calling the file dialog
    // itself.
    m_pictureDialog = [this](const QString &title, const QString &start, const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, start, filter);
    };
}

void TCLg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring the window, skip FormShow, so they
    // neither reset the flags nor replace the remembered name.
    if (!event->spontaneous()) FormShow();
}

void TCLg::FormShow()
{
    Logo_Loaded = false;
    setWindowTitle(QStringLiteral("Company Logo"));
    LG1->setVisible(true);
    // A missing file just clears the preview without a message; the warning appears only when the
    // file exists but cannot be read.
    if (QFileInfo::exists(m_state.Logo_FileName))
        Logo_Loaded = loadPreview();
    else
        clearPreview();
    // The name that reject restores.
    m_shownFileName = m_state.Logo_FileName;
    Logo_Accepted = false;
}

bool TCLg::loadPreview()
{
    QImage picture;
    // A failed read clears the preview, warns the user, and returns false, which becomes
    // Logo_Loaded.
    if (!ReadLogoPicture(m_state.Logo_FileName, &picture)) {
        clearPreview();
        m_state.Messages().ShowMessage(InvalidPicture, TMessageIcon::Warning, TMessageButtons::Ok);
        return false;
    }
    m_picture = picture;
    LG1->setFixedSize(PreviewWidth, PreviewHeight);
    // Centred and shrunk or stretched to fit, keeping its proportions.
    const qreal ratio = LG1->devicePixelRatioF();
    // Scales the picture in physical pixels, for example 500 x 200 at a ratio of 2, then tags the
    // pixmap with that ratio so it shows at 250 x 100 and stays sharp.
    QPixmap pixmap = QPixmap::fromImage(m_picture.scaled(QSize(PreviewWidth, PreviewHeight) * ratio,
                                                         Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    LG1->setPixmap(pixmap);
    return true;
}

void TCLg::clearPreview()
{
    m_picture = QImage();
    LG1->clear();
    LG1->setFixedSize(PreviewWidth, 0);
}

void TCLg::SelectFileClick()
{
    // With no current name, the start folder is empty and the file dialog picks its own.
    const QString start =
        m_state.Logo_FileName.isEmpty() ? QString() : QFileInfo(m_state.Logo_FileName).path();
    const QString chosen = m_pictureDialog(QStringLiteral("Select graphics file"), start, PictureFilter());
    // Cancelling the chooser keeps the current name, the preview and the flags as they were.
    if (chosen.isEmpty()) return;
    // Written into the state at once; a later cancel puts the remembered name back.
    m_state.Logo_FileName = chosen;
    Logo_Loaded = loadPreview();
}

void TCLg::OkClick()
{
    // Logo_Accepted is true only when the most recent load succeeded.
    Logo_Accepted = Logo_Loaded;
    accept();
}

void TCLg::CancelClick()
{
    // Goes through the override below, so the name is restored there.
    reject();
}

void TCLg::reject()
{
    // Escape and the window's close button cancel too.
    m_state.Logo_FileName = m_shownFileName;
    QDialog::reject();
}
