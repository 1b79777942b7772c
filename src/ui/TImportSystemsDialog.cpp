/*
 * Lets the user pick a CSV motor list, previews each row as the system it would become, and adds
 * the accepted rows to the project. LoadFile reads the file with ReadMotorListFile against the
 * project state and the catalog. showList fills the summary and the table from m_list and enables
 * Import only for a list without a file error and with at least one accepted row. importRows hands
 * the list's systems to the document in one AddSystems call. Browsing goes through m_choose, a
 * file dialog unless replaced.
 */
#include "TImportSystemsDialog.h"

#include "MotorListTexts.h"
#include "PageParts.h"
#include "ProjectState.h"
#include "TProjectDocument.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
// The preview's first column holds the row's line in the file.
constexpr int LineColumn = 0;
// The preview columns sit one to the right of the line column, so each preview column index is
// added to this offset.
constexpr int FirstSystemColumn = 1;
constexpr int DialogWidth = 1100;
constexpr int DialogHeight = 560;
const QColor RefusedColour(0xB0, 0x00, 0x20);
} // namespace

TImportSystemsDialog::TImportSystemsDialog(TProjectDocument &document, Inv_Array &catalog, QWidget *parent)
    : QDialog(parent), m_document(document), m_catalog(catalog)
{
    setObjectName(QStringLiteral("ImportSystemsDialog"));
    setWindowTitle(tr("Import Systems"));
    resize(DialogWidth, DialogHeight);
    // The default chooser starts at the file field's text; an empty answer means cancelled, and
    // browse then changes nothing.
    m_choose = [this](const QString &start) {
        return QFileDialog::getOpenFileName(this, tr("Import Systems"), start,
                                            tr("Motor lists (*.csv *.txt);;All files (*)"));
    };

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(Gap);
    auto *intro =
        new QLabel(tr("A motor list in CSV: a first line naming the columns (name, application, flow "
                      "control, power, voltage, hours per year or per day, days and weeks, quantity, "
                      "drive series), then one motor a row. Each row becomes a system as the editor "
                      "fills it in; a column the list does not have takes the editor's default."),
                   this);
    intro->setObjectName(QStringLiteral("ImportIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *fileRow = new QHBoxLayout;
    auto *fileCaption = new QLabel(tr("&File:"), this);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("ImportFile"));
    fileCaption->setBuddy(m_file);
    auto *browse = new QPushButton(tr("&Browse…"), this);
    browse->setObjectName(QStringLiteral("ImportBrowse"));
    // Auto-default is off on every button, so Enter in the file field is left to returnPressed and
    // loads the file without also pressing a button.
    browse->setAutoDefault(false);
    auto *openTemplate = new QPushButton(tr("Open &Template"), this);
    openTemplate->setObjectName(QStringLiteral("ImportTemplate"));
    openTemplate->setToolTip(
        tr("The template %1 beside the program, with its columns").arg(MotorListTemplateName));
    openTemplate->setAutoDefault(false);
    fileRow->addWidget(fileCaption);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileRow->addWidget(openTemplate);
    layout->addLayout(fileRow);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("ImportSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    m_rows = new QTableWidget(this);
    m_rows->setObjectName(QStringLiteral("ImportRows"));
    m_rows->setAccessibleName(tr("Rows of the list"));
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows->verticalHeader()->hide();
    // One line column, headed "Line", followed by the preview columns and their headers.
    m_rows->setColumnCount(FirstSystemColumn + MotorListPreviewColumnCount);
    m_rows->setHorizontalHeaderLabels(QStringList{tr("Line")} + MotorListPreviewHeaders());
    layout->addWidget(m_rows, 1);

    auto *buttons = new QHBoxLayout;
    auto *help = new QPushButton(tr("&Help"), this);
    help->setObjectName(QStringLiteral("ImportHelp"));
    help->setAutoDefault(false);
    m_import = new QPushButton(tr("&Import"), this);
    m_import->setObjectName(QStringLiteral("ImportButton"));
    m_import->setEnabled(false);
    m_import->setAutoDefault(false);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ImportCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &TImportSystemsDialog::browse);
    connect(openTemplate, &QPushButton::clicked, this, &TImportSystemsDialog::templateRequested);
    connect(m_file, &QLineEdit::returnPressed, this, [this] { LoadFile(m_file->text()); });
    connect(help, &QPushButton::clicked, this, &TImportSystemsDialog::helpRequested);
    connect(m_import, &QPushButton::clicked, this, &TImportSystemsDialog::importRows);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The empty preview shows at once: the prompt to choose a list, no rows, and Import off.
    showList();
}

void TImportSystemsDialog::browse()
{
    // Without a chooser, Browse does nothing.
    const QString chosen = m_choose ? m_choose(m_file->text()) : QString();
    if (chosen.isEmpty()) return;
    m_file->setText(chosen);
    LoadFile(chosen);
}

void TImportSystemsDialog::LoadFile(const QString &fileName)
{
    // Setting the field here lets callers load a file directly, and keeps the summary and the
    // table tied to the file named.
    m_file->setText(fileName);
    const TProjectState &state = m_document.State();
    // The rows are judged against the current project state, the catalog and the choices
    // MotorListChoices gives for this state.
    m_list = ReadMotorListFile(fileName, state, m_catalog, MotorListChoices(state));
    showList();
}

void TImportSystemsDialog::showList()
{
    const TProjectState &state = m_document.State();
    // With no file named, the summary only asks for one; otherwise it shows the lines of
    // MotorListSummary one below another.
    m_summary->setText(m_file->text().isEmpty() ? tr("Choose the motor list.")
                                                : MotorListSummary(m_list).join(QLatin1Char('\n')));
    // Spans left from an earlier list are cleared before the rows are refilled, or they would
    // cover cells of the new rows.
    m_rows->clearSpans();
    m_rows->setRowCount(static_cast<int>(m_list.Rows.size()));
    for (int r = 0; r < m_rows->rowCount(); ++r) {
        const TMotorListRow &row = m_list.Rows[static_cast<size_t>(r)];
        auto *line = new QTableWidgetItem(QString::number(row.Line));
        line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_rows->setItem(r, LineColumn, line);
        const QStringList texts = MotorListRowTexts(row, state);
        for (int c = 0; c < MotorListPreviewColumnCount; ++c)
            m_rows->setItem(r, FirstSystemColumn + c, new QTableWidgetItem(texts.value(c)));
        // An accepted row keeps all its preview texts; a refused row has part of them covered by
        // its error.
        if (row.Accepted()) continue;
        // A refused row shows its reason across the columns of the system.
        auto *reason = new QTableWidgetItem(row.Error);
        reason->setForeground(RefusedColour);
        reason->setToolTip(row.Error);
        // The reason replaces the application cell and spans from there to the last preview
        // column; e.g. were mpcApplication 1 with 8 preview columns, it would cover 7 cells.
        m_rows->setItem(r, FirstSystemColumn + mpcApplication, reason);
        m_rows->setSpan(r, FirstSystemColumn + mpcApplication, 1,
                        MotorListPreviewColumnCount - mpcApplication);
    }
    m_rows->resizeColumnsToContents();
    // Import stays off after a file-level error even if some rows were accepted, and for a list
    // with no accepted row.
    m_import->setEnabled(m_list.Error.isEmpty() && m_list.AcceptedCount() > 0);
    // The summary's lines take their room at once, not only after the next event.
    layout()->activate();
}

void TImportSystemsDialog::importRows()
{
    // One change of the project: the document adds all good rows or, past its limit, none.
    m_firstAdded = m_document.AddSystems(m_list.Systems());
    // The dialog closes as accepted only when AddSystems answers above 0; any other answer leaves
    // it open with the list still shown.
    if (m_firstAdded > 0) accept();
}
