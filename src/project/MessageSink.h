// Where the program's messages go: the window shows them as dialogs, the command line prints them
// on standard error, tests record them.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

enum class TMessageIcon { Information, Warning, Error, Confirmation };
enum class TMessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel };
enum class TMessageResult { Ok, Cancel, Yes, No };

class TMessageSink
{
  public:
    virtual ~TMessageSink() = default;
    virtual TMessageResult ShowMessage(const QString &text, TMessageIcon icon, TMessageButtons buttons) = 0;
};

// Keeps every message; answers questions with a preset answer.
class TRecordingMessageSink : public TMessageSink
{
  public:
    struct Entry {
        QString Text;
        TMessageIcon Icon;
        TMessageButtons Buttons;
    };
    TMessageResult ShowMessage(const QString &text, TMessageIcon icon, TMessageButtons buttons) override
    {
        Messages.push_back({text, icon, buttons});
        return Answer;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const Entry &e : Messages)
            texts << e.Text;
        return texts;
    }
    std::vector<Entry> Messages;
    TMessageResult Answer = TMessageResult::Ok;
};

// Prints each message on a line of standard error and answers Ok (or Yes to a question).
class TStandardErrorMessageSink : public TMessageSink
{
  public:
    TMessageResult ShowMessage(const QString &text, TMessageIcon icon, TMessageButtons buttons) override;
};
