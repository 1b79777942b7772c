/*
 * Prints a message on standard error as one line in the local 8-bit encoding and answers without
 * asking anyone.
 */
#include "MessageSink.h"

#include <cstdio>

TMessageResult TStandardErrorMessageSink::ShowMessage(const QString &text, TMessageIcon,
                                                      TMessageButtons buttons)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    // Every question is answered Yes; Ok and OkCancel get Ok.
    return (buttons == TMessageButtons::YesNo || buttons == TMessageButtons::YesNoCancel ||
            buttons == TMessageButtons::YesCancel)
               ? TMessageResult::Yes
               : TMessageResult::Ok;
}
