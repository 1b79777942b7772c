// Helpers shared by the foundation tests: capturing the debug channel and pinning the program-wide
// number separators.
#pragma once

#include "XebShared.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Captures every message of the logging category "plenmark.debug" while it lives. The category's
// debug level is switched on explicitly, so the capture does not depend on the machine's rules.
class DebugCapture
{
  public:
    DebugCapture()
    {
        Clear();
        QLoggingCategory::setFilterRules(QStringLiteral("plenmark.debug.debug=true"));
        m_previous = qInstallMessageHandler(&DebugCapture::handler);
    }
    ~DebugCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    DebugCapture(const DebugCapture &) = delete;
    DebugCapture &operator=(const DebugCapture &) = delete;

    // The texts written to "plenmark.debug", in order.
    const QStringList &Lines() const { return messages(); }
    // Messages of any other category (none are expected from the foundation).
    const QStringList &Others() const { return others(); }
    void Clear()
    {
        messages().clear();
        others().clear();
    }

  private:
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }
    static QStringList &others()
    {
        static QStringList list;
        return list;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtDebugMsg && context.category &&
            QString::fromLatin1(context.category) == "plenmark.debug")
            messages().append(text);
        else
            others().append(text);
    }
    QtMessageHandler m_previous = nullptr;
};

// Pins the program-wide separators for a test and restores the previous ones afterwards.
class NumberFormatTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_saved = NumberFormat();
        SetNumberFormat(QChar('.'), QChar(','));
    }
    void TearDown() override { SetNumberFormat(m_saved.DecimalSeparator, m_saved.ThousandSeparator); }

  private:
    TXebNumberFormat m_saved;
};
