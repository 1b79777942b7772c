// A limit on how many characters the user types into an edit. Unlike QLineEdit::setMaxLength it
// never cuts a text that the program writes into the edit: a loaded project keeps a longer name
// whole, as the file holds it.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

class TTypedLengthLimit : public QObject
{
  public:
    // Limits what is typed or pasted into `edit` from now on, replacing a limit given before.
    static void Install(QLineEdit *edit, int maxLength);
    // The limit of an edit; 0 without one.
    static int Limit(const QLineEdit *edit);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TTypedLengthLimit(QLineEdit *edit, int maxLength);
    // A paste may fill the edit up to the limit, or keep a longer text from growing.
    void textEdited(const QString &text);

    QLineEdit *m_edit;
    int m_maxLength;
    QString m_before; // the text before the user's latest change
};
