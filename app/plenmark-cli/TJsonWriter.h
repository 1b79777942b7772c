// A small JSON writer that keeps the order of keys and prints numbers so that they read back to
// the same double: 17 significant digits, infinities and not-a-number as the strings "Infinity",
// "-Infinity" and "NaN".
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <vector>

class TJsonWriter
{
  public:
    // Streams into `out` as the text grows; without a stream the text stays in Text().
    explicit TJsonWriter(std::FILE *out = nullptr) : m_out(out) {}
    ~TJsonWriter() { Flush(); }
    TJsonWriter(const TJsonWriter &) = delete;
    TJsonWriter &operator=(const TJsonWriter &) = delete;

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

    // Ends the document with a line break and writes what is left to the stream.
    void Finish();
    void Flush();
    QByteArray Text() const { return m_text; }

    static QByteArray NumberText(double value);
    static QByteArray StringText(const QString &value);

  private:
    void beforeValue();
    void newline();

    std::FILE *m_out;
    QByteArray m_text;
    struct Container {
        bool HasElement = false;
        bool Inline = false;
    };
    std::vector<Container> m_open;
    bool m_afterKey = false;
};
