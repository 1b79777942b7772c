// Small building blocks the step pages share: headings, captions, explanatory texts, field widths
// in characters and caption columns of equal width.
#pragma once

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace PageParts
{
// The spacing grid of the pages.
constexpr int Margin = 12;
constexpr int Gap = 8;
constexpr int SmallGap = 6;

// The title of a page or of a view: bold and larger than the system font.
QLabel *Heading(const QString &objectName, const QString &text, QWidget *parent);
// A caption of a field, right-aligned in its column.
QLabel *Caption(const QString &objectName, const QString &text, QWidget *parent);
// A wrapped explanatory text.
QLabel *Note(const QString &objectName, const QString &text, QWidget *parent);
// A value label of a result field; numbers are right-aligned, names left-aligned.
QLabel *Value(const QString &objectName, QWidget *parent, bool rightAligned);
// A single-line edit with its object name and a limit on what is typed into it, as wide as
// `widthChars` characters (0: no fixed width).
QLineEdit *TextEdit(const QString &objectName, int maxLength, int widthChars, QWidget *parent);
// The width of an edit or a label that shows `chars` characters of its font.
int WidthForCharacters(const QWidget *widget, int chars);
// Gives every caption the width of the widest, so that captions in separate panels form one column.
void AlignCaptionWidths(const QList<QLabel *> &captions);
} // namespace PageParts
