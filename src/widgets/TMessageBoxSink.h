// The window's messages: a modal message box with the message's icon and buttons, over the
// active window.
#pragma once

#include "MessageSink.h"

class TMessageBoxSink : public TMessageSink
{
  public:
    TMessageResult ShowMessage(const QString &text, TMessageIcon icon, TMessageButtons buttons) override;
};
