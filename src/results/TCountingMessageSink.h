// Prints every message on standard error and counts them, so that a failure without a message of
// its own can still be explained.
#pragma once

#include "MessageSink.h"

class TCountingMessageSink : public TStandardErrorMessageSink
{
  public:
    TMessageResult ShowMessage(const QString &text, TMessageIcon icon, TMessageButtons buttons) override
    {
        ++Count;
        return TStandardErrorMessageSink::ShowMessage(text, icon, buttons);
    }
    int Count = 0;
};
