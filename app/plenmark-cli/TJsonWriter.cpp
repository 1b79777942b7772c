#include "TJsonWriter.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{

// The text goes to the stream in pieces of this size: few writes, little memory.
constexpr size_t kBufferSize = 1 << 20;
// Longest shortest-form double ("-2.2250738585072014e-308") with room to spare.
constexpr size_t kNumberSize = 32;
constexpr size_t kIndentWidth = 2;
// Whole numbers below this magnitude are exact doubles and print as plain digits, which is
// faster than the shortest-form search; over half the figures of a project are whole (often 0).
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53
// UTF-8 lead byte of U+0080..U+00BF; the C1 controls U+0080..U+009F follow it with 0x80..0x9F.
constexpr unsigned char kLatin1SupplementLead = 0xC2;
constexpr unsigned char kC1Last = 0x9F;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstPrintable = 0x20;

} // namespace

TJsonWriter::TJsonWriter(std::FILE *out) : m_out(out), m_buffer(kBufferSize)
{
}

bool TJsonWriter::flush()
{
    // After a failed write the rest is dropped: the caller reports the failure once, at the end.
    if (!m_failed && m_used > 0 && std::fwrite(m_buffer.data(), 1, m_used, m_out) != m_used) m_failed = true;
    m_used = 0;
    return !m_failed;
}

char *TJsonWriter::room(size_t size)
{
    if (m_used + size > m_buffer.size()) {
        flush();
        if (size > m_buffer.size()) m_buffer.resize(size);
    }
    return m_buffer.data() + m_used;
}

void TJsonWriter::put(const char *text, size_t size)
{
    std::memcpy(room(size), text, size);
    m_used += size;
}

void TJsonWriter::putNumber(double value)
{
    if (std::isnan(value)) {
        put("\"NaN\"", 5);
        return;
    }
    if (std::isinf(value)) {
        if (value > 0)
            put("\"Infinity\"", 10);
        else
            put("\"-Infinity\"", 11);
        return;
    }
    char *begin = room(kNumberSize);
    char *end = begin + kNumberSize;
    std::to_chars_result result;
    if (std::trunc(value) == value && std::fabs(value) < kExactIntegerLimit && !std::signbit(value))
        result = std::to_chars(begin, end, static_cast<long long>(value));
    else
        result = std::to_chars(begin, end, value); // shortest form that reads back the same
    m_used += static_cast<size_t>(result.ptr - begin);
}

void TJsonWriter::putUnicodeEscape(unsigned code)
{
    static const char hex[] = "0123456789abcdef";
    const char escape[] = {'\\', 'u', '0', '0', hex[(code >> 4) & 0xF], hex[code & 0xF]};
    put(escape, sizeof escape);
}

// Control characters are escaped, also DEL and the C1 controls that JSON would allow raw: a
// document printed on a terminal must not drive it.
void TJsonWriter::putString(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.constData());
    const size_t size = static_cast<size_t>(utf8.size());
    put('"');
    size_t plain = 0; // start of the run of bytes that need no escape
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        const bool c1 = c == kLatin1SupplementLead && i + 1 < size && bytes[i + 1] <= kC1Last;
        if (c >= kFirstPrintable && c != '"' && c != '\\' && c != kDelete && !c1) continue;
        put(utf8.constData() + plain, i - plain);
        switch (c) {
        case '"':
            put("\\\"", 2);
            break;
        case '\\':
            put("\\\\", 2);
            break;
        case '\n':
            put("\\n", 2);
            break;
        case '\r':
            put("\\r", 2);
            break;
        case '\t':
            put("\\t", 2);
            break;
        default:
            if (c1) ++i;
            putUnicodeEscape(bytes[i]);
        }
        plain = i + 1;
    }
    put(utf8.constData() + plain, size - plain);
    put('"');
}

bool TJsonWriter::Finish()
{
    put('\n');
    if (!flush()) return false;
    if (std::fflush(m_out) != 0 || std::ferror(m_out)) m_failed = true;
    return !m_failed;
}

void TJsonWriter::newline()
{
    const size_t indent = kIndentWidth * m_open.size();
    char *text = room(1 + indent);
    text[0] = '\n';
    std::memset(text + 1, ' ', indent);
    m_used += 1 + indent;
}

void TJsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_open.empty()) return;
    Container &container = m_open.back();
    if (container.Inline) {
        if (container.HasElement) put(", ", 2);
    } else {
        if (container.HasElement) put(',');
        newline();
    }
    container.HasElement = true;
}

void TJsonWriter::BeginObject()
{
    beforeValue();
    put('{');
    m_open.push_back({});
}

void TJsonWriter::EndObject()
{
    const Container container = m_open.back();
    m_open.pop_back();
    if (container.HasElement) newline();
    put('}');
}

void TJsonWriter::BeginArray(bool inlineElements)
{
    beforeValue();
    put('[');
    m_open.push_back({false, inlineElements});
}

void TJsonWriter::EndArray()
{
    const Container container = m_open.back();
    m_open.pop_back();
    if (container.HasElement && !container.Inline) newline();
    put(']');
}

void TJsonWriter::Key(std::string_view key)
{
    beforeValue();
    char *text = room(key.size() + 4);
    text[0] = '"';
    std::memcpy(text + 1, key.data(), key.size());
    std::memcpy(text + 1 + key.size(), "\": ", 3);
    m_used += key.size() + 4;
    m_afterKey = true;
}

void TJsonWriter::Key(int key)
{
    char digits[kNumberSize];
    const auto result = std::to_chars(digits, digits + sizeof digits, key);
    Key(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

void TJsonWriter::Value(double value)
{
    beforeValue();
    putNumber(value);
}

void TJsonWriter::NumberList(const double *values, size_t count)
{
    beforeValue();
    put('[');
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) put(", ", 2);
        putNumber(values[i]);
    }
    put(']');
}

void TJsonWriter::Value(int value)
{
    beforeValue();
    char *begin = room(kNumberSize);
    m_used += static_cast<size_t>(std::to_chars(begin, begin + kNumberSize, value).ptr - begin);
}

void TJsonWriter::Value(bool value)
{
    beforeValue();
    if (value)
        put("true", 4);
    else
        put("false", 5);
}

void TJsonWriter::Value(const QString &value)
{
    beforeValue();
    putString(value);
}
