/*
 * Shows one message as a modal QMessageBox over the active window, titled with the program title.
 * It maps the message's icon and button set onto Qt's standard ones, then turns the pressed button
 * back into a message result.
 */
#include "TMessageBoxSink.h"

#include "PlenmarkVersion.h"

#include <QApplication>
#include <QMessageBox>

TMessageResult TMessageBoxSink::ShowMessage(const QString &text, TMessageIcon icon, TMessageButtons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromLatin1(PlenmarkTitle));
    // The texts carry "\r" as their line break.
    QString shown = text;
    // The "\r\n" pairs are replaced first, so each becomes one line break rather than two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (icon) {
    case TMessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case TMessageIcon::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case TMessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case TMessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case TMessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case TMessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case TMessageButtons::YesCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        break;
    }
    // exec blocks until the box is closed. Ok, and any code not matched below, falls to the
    // default and answers Ok.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return TMessageResult::Cancel;
    case QMessageBox::Yes:
        return TMessageResult::Yes;
    case QMessageBox::No:
        return TMessageResult::No;
    default:
        return TMessageResult::Ok;
    }
}
