/*
 * A modal question dialog whose answer is kept in m_result and read through PrinterBox_Result
 * after the dialog closes. Each showing starts with NoDecision. "&Print" sets Print and accepts,
 * while "&Abort" and plain Escape set Abort and reject. "&Setup" runs the replaceable setup step
 * on the printer given by SetPrinter and leaves the dialog open.
 */
#include "TPrinterBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// An empty hint leaves the button without a tooltip.
QPushButton *button(const char *name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

} // namespace

TPrinterBox::TPrinterBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrinterBox"));
    setWindowTitle(tr("Print"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(329, 108);

    auto *question = new QLabel(tr("Print Report?"), this);
    question->setObjectName(QStringLiteral("Question"));
    question->setAlignment(Qt::AlignCenter);

    QPushButton *abort = button("BitBtn3", tr("&Abort"), QString(), this);
    QPushButton *setup = button("BitBtn2", tr("&Setup"), tr("Setup printer and papersize"), this);
    QPushButton *print = button("BitBtn1", tr("&Print"), tr("Print now"), this);
    // As the default button, Enter prints.
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, &TPrinterBox::BitBtn1Click);
    connect(setup, &QPushButton::clicked, this, &TPrinterBox::BitBtn2Click);
    connect(abort, &QPushButton::clicked, this, &TPrinterBox::BitBtn3Click);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(abort);
    buttons->addWidget(setup);
    buttons->addWidget(print);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(question, 1);
    layout->addLayout(buttons);
    // Focus moves from "&Print" to "&Setup" to "&Abort", the reverse of their left-to-right order.
    setTabOrder(print, setup);
    setTabOrder(setup, abort);

    // "&Setup" is the choice of the printer (and its paper); what is chosen there is what "&Print"
    // prints on.
    m_setupStep = [](QPrinter *printer, QWidget *owner) {
        // QPrintDialog writes the chosen settings into the printer only when accepted, so a
        // cancelled setup leaves the printer unchanged.
        QPrintDialog dialog(printer, owner);
        dialog.setWindowTitle(tr("Print Setup"));
        dialog.exec();
    };
}

void TPrinterBox::showEvent(QShowEvent *event)
{
    // Without this reset, a showing closed by the title bar would report the previous showing's
    // answer.
    m_result = NoDecision;
    QDialog::showEvent(event);
}

void TPrinterBox::keyPressEvent(QKeyEvent *event)
{
    // Escape is the "&Abort" button; closing by the title bar decides nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returning here keeps QDialog's own Escape handling from running after the button's.
        BitBtn3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPrinterBox::BitBtn1Click()
{
    m_result = Print;
    accept();
}

void TPrinterBox::BitBtn2Click()
{
    // Opening the setup clears any earlier decision, so only "&Print" or "&Abort" can settle the
    // answer.
    m_result = NoDecision;
    // Without a printer or a setup step, the button does nothing.
    if (m_printer && m_setupStep) m_setupStep(m_printer, this);
}

void TPrinterBox::BitBtn3Click()
{
    m_result = Abort;
    reject();
}
