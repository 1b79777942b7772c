// A small JSON writer that keeps the order of keys and prints numbers so that they read back to
// the same double: 17 significant digits, infinities and not-a-number as the strings "Infinity",
// "-Infinity" and "NaN".
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class TJsonWriter
{
  public:
    void BeginObject();
    void EndObject();
    // An inline array keeps its elements on one line (for lists of numbers).
    void BeginArray(bool inlineElements = false);
    void EndArray();
    // The key of the next value of the current object.
    void Key(const QString &key);
    void Value(double value);
    void Value(int value);
    void Value(bool value);
    void Value(const QString &value);

    QByteArray Text() const { return m_text + '\n'; }

    static QByteArray NumberText(double value);
    static QByteArray StringText(const QString &value);

  private:
    void beforeValue();
    void newline();

    QByteArray m_text;
    struct Container {
        bool HasElement = false;
        bool Inline = false;
    };
    std::vector<Container> m_open;
    bool m_afterKey = false;
};
