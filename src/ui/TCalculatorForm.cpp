/*
 * A non-modal pocket-calculator dialog: a read-only display above a grid of buttons built from the
 * KeyButtons table. Button clicks and typed keys are both turned into one engine key character and
 * go through PressKey. PressKey hands that key to TCalculatorEngine, which holds all calculation
 * state, and then refresh copies the engine's display text into the line edit. The form itself
 * stores nothing but the display widget.
 */
#include "TCalculatorForm.h"

#include "XebShared.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Multiplies the display's default point size, so a 9 pt font becomes 14.4 pt.
constexpr double DisplayScale = 1.6;

// One keypad button: the engine key it sends, its caption, an optional tooltip and its grid cell.
// A null Caption means the button shows the number format's decimal separator instead.
struct TKeyButton {
    QChar Key;
    const char *Caption;
    const char *Tip;
    int Row;
    int Column;
};

// The letters C, E, B and N are command keys, not typed characters. Delete and Backspace reach E
// and B, but C and N can only be pressed with the buttons. Percent sits in row 5, beside the Close
// button that spans columns 0 to 2.
const TKeyButton KeyButtons[] = {
    {QLatin1Char('C'), "C", "Clear all", 0, 0},
    {QLatin1Char('E'), "CE", "Clear the entry (Delete)", 0, 1},
    {QLatin1Char('B'), "\u2190", "Remove the last digit (Backspace)", 0, 2},
    {QLatin1Char('/'), "\u00F7", "Divide (/)", 0, 3},
    {QLatin1Char('7'), "7", nullptr, 1, 0},
    {QLatin1Char('8'), "8", nullptr, 1, 1},
    {QLatin1Char('9'), "9", nullptr, 1, 2},
    {QLatin1Char('*'), "\u00D7", "Multiply (*)", 1, 3},
    {QLatin1Char('4'), "4", nullptr, 2, 0},
    {QLatin1Char('5'), "5", nullptr, 2, 1},
    {QLatin1Char('6'), "6", nullptr, 2, 2},
    {QLatin1Char('-'), "\u2212", "Subtract (-)", 2, 3},
    {QLatin1Char('1'), "1", nullptr, 3, 0},
    {QLatin1Char('2'), "2", nullptr, 3, 1},
    {QLatin1Char('3'), "3", nullptr, 3, 2},
    {QLatin1Char('+'), "+", "Add (+)", 3, 3},
    {QLatin1Char('N'), "\u00B1", "Change the sign", 4, 0},
    {QLatin1Char('0'), "0", nullptr, 4, 1},
    {QLatin1Char('.'), nullptr, "Decimal separator", 4, 2},
    {QLatin1Char('='), "=", "Result (Enter)", 4, 3},
    {QLatin1Char('%'), "%", "Percent", 5, 3},
};
} // namespace

TCalculatorForm::TCalculatorForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalculatorForm"));
    setWindowTitle(QStringLiteral("Calculator"));
    setModal(false);

    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("CalcDisplay"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Neither the display nor any button takes focus, so key presses reach this dialog's
    // keyPressEvent.
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont font = m_display->font();
    font.setPointSizeF(font.pointSizeF() * DisplayScale);
    m_display->setFont(font);

    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    for (const TKeyButton &key : KeyButtons) {
        const QString caption =
            key.Caption ? QString::fromUtf8(key.Caption) : QString(NumberFormat().DecimalSeparator);
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("CalcKey_") + key.Key);
        button->setFocusPolicy(Qt::NoFocus);
        // No button may become the dialog's default, so Enter reaches keyPressEvent and means "=".
        button->setAutoDefault(false);
        if (key.Tip) button->setToolTip(QString::fromUtf8(key.Tip));
        const QChar pressed = key.Key;
        connect(button, &QPushButton::clicked, this, [this, pressed] { PressKey(pressed); });
        grid->addWidget(button, key.Row, key.Column);
    }
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CalcClose"));
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    grid->addWidget(close, 5, 0, 1, 3);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(m_display);
    column->addLayout(grid);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // Shows the engine's starting text before any key is pressed.
    refresh();
}

QString TCalculatorForm::DisplayText() const
{
    return m_display->text();
}

void TCalculatorForm::PressKey(QChar key)
{
    // Buttons and the keyboard both end here, so the display is refreshed after every engine
    // change.
    m_engine.Press(key);
    refresh();
}

void TCalculatorForm::refresh()
{
    m_display->setText(m_engine.Display());
}

void TCalculatorForm::keyPressEvent(QKeyEvent *event)
{
    // Copy is checked before the key mapping below, so the shortcut never reaches the engine.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(m_display->text());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressKey(QLatin1Char('='));
        return;
    case Qt::Key_Backspace:
        PressKey(QLatin1Char('B'));
        return;
    case Qt::Key_Delete:
        PressKey(QLatin1Char('E'));
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1) {
        QChar key = text.front();
        // Either separator means the decimal point on the keypad.
        if (key == QLatin1Char(',') || key == NumberFormat().DecimalSeparator) key = QLatin1Char('.');
        if (key == QLatin1Char('x') || key == QLatin1Char('X')) key = QLatin1Char('*');
        if (key.isDigit() || QStringLiteral(".+-*/=%").contains(key)) {
            PressKey(key);
            return;
        }
    }
    // Every other key gets the dialog's default handling.
    QDialog::keyPressEvent(event);
}
