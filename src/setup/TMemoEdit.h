// A multi-line text field that holds at most a number of characters, as a single-line edit's
// maximum length does: typing or pasting past the limit keeps only what fits. Tab moves on to the
// next control instead of typing a tab.
#pragma once

#include <QPlainTextEdit>

class TMemoEdit : public QPlainTextEdit
{
    Q_OBJECT

  public:
    TMemoEdit(const QString &objectName, int maxLength, QWidget *parent = nullptr);

    int MaxLength() const { return m_maxLength; }

  private:
    void limitText();

    int m_maxLength;
};
