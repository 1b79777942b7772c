// A small JSON writer that keeps the order of keys and prints numbers so that they read back to
// the same double: the shortest such form, infinities and not-a-number as the strings "Infinity",
// "-Infinity" and "NaN". A document holds hundreds of thousands of numbers, so the text grows in
// one large buffer that goes to the stream in big pieces.
#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

class TJsonWriter
{
  public:
    // Streams into `out` as the text grows.
    explicit TJsonWriter(std::FILE *out);
    TJsonWriter(const TJsonWriter &) = delete;
    TJsonWriter &operator=(const TJsonWriter &) = delete;

    void BeginObject();
    void EndObject();
    // An inline array keeps its elements on one line (for lists of numbers).
    void BeginArray(bool inlineElements = false);
    void EndArray();
    // The key of the next value of the current object. Keys are the program's own constant
    // names: printable ASCII without quotes or backslashes, written as they are.
    void Key(std::string_view key);
    // A key that is a whole number ("0" to "99" and "200" on for the result fields).
    void Key(int key);
    void Value(double value);
    void Value(int value);
    void Value(bool value);
    void Null();
    void Value(const QString &value);
    // An inline array of numbers, the bulk of a document.
    void NumberList(const double *values, size_t count);

    // Ends the document with a line break and writes what is left to the stream. False when any
    // write to the stream failed (a full disk, a closed pipe): the document is not whole.
    bool Finish();

  private:
    void beforeValue();
    void newline();
    // Room for `size` more bytes at the end of the buffer, writing the buffer out first when it
    // is too full. The caller fills it and moves m_used on.
    char *room(size_t size)
    {
        if (m_used + size > m_buffer.size()) makeRoom(size);
        return m_buffer.data() + m_used;
    }
    void makeRoom(size_t size);
    void put(const char *text, size_t size);
    void put(char c) { *room(1) = c, ++m_used; }
    void putNumber(double value);
    void putString(const QString &value);
    bool flush();

    // The shortest forms written lately, by the bits of their number: a system's tables repeat
    // most of their figures (the same flow points, times and costs under every flow control), and
    // copying a text is far cheaper than the shortest-form search.
    struct TCachedNumber {
        std::uint64_t Bits = 0;
        std::uint8_t Size = 0; // 0: empty
        char Text[31];
    };
    static constexpr int kCacheBits = 9;
    std::vector<TCachedNumber> m_numbers;

    std::FILE *m_out;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    bool m_failed = false;
    struct Container {
        bool HasElement = false;
        bool Inline = false;
    };
    std::vector<Container> m_open;
    bool m_afterKey = false;
};
