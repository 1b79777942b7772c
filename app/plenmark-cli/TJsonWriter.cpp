#include "TJsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace
{

// The text goes to the stream in pieces of this size: few writes, and few fresh pages to touch
// (a page fault costs more than a write call).
constexpr size_t kBufferSize = 64 * 1024;
// Longest shortest-form double ("-2.2250738585072014e-308") with room to spare.
constexpr size_t kNumberSize = 32;
constexpr size_t kIndentWidth = 2;
// Whole numbers below this magnitude are exact doubles and print as plain digits, which is
// faster than the shortest-form search; over half the figures of a project are whole (often 0).
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53
// A UTF-16 unit becomes at most six bytes: "\u001b", or three of UTF-8.
constexpr size_t kMaxBytesPerUnit = 6;
// A text goes into the buffer in pieces of this many UTF-16 units, which always fit.
constexpr size_t kStringPiece = kBufferSize / kMaxBytesPerUnit - 1;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kC1Last = 0x9F; // the C1 controls are U+0080..U+009F

} // namespace

TJsonWriter::TJsonWriter(std::FILE *out)
    : m_numbers(size_t{1} << kCacheBits), m_out(out), m_buffer(kBufferSize)
{
}

bool TJsonWriter::flush()
{
    // After a failed write the rest is dropped: the caller reports the failure once, at the end.
    if (!m_failed && m_used > 0 && std::fwrite(m_buffer.data(), 1, m_used, m_out) != m_used) m_failed = true;
    m_used = 0;
    return !m_failed;
}

void TJsonWriter::makeRoom(size_t size)
{
    flush();
    if (size > m_buffer.size()) m_buffer.resize(size);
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
    else {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        TCachedNumber &cached =
            m_numbers[static_cast<size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kCacheBits))];
        if (cached.Size != 0 && cached.Bits == bits) {
            std::memcpy(begin, cached.Text, cached.Size);
            m_used += cached.Size;
            return;
        }
        result = std::to_chars(begin, end, value); // shortest form that reads back the same
        const size_t size = static_cast<size_t>(result.ptr - begin);
        if (size <= sizeof cached.Text) {
            cached.Bits = bits;
            cached.Size = static_cast<std::uint8_t>(size);
            std::memcpy(cached.Text, begin, size);
        }
    }
    m_used += static_cast<size_t>(result.ptr - begin);
}

// Straight from UTF-16 into the buffer, without a UTF-8 copy of each text, a piece at a time so that
// a text as long as a project file does not grow the buffer. Control characters are escaped, also
// DEL and the C1 controls that JSON would allow raw: a document printed on a terminal must not
// drive it. A lone surrogate becomes U+FFFD, as in any UTF-8 conversion.
void TJsonWriter::putString(const QString &value)
{
    static const char hex[] = "0123456789abcdef";
    const char16_t *text = reinterpret_cast<const char16_t *>(value.utf16());
    const size_t size = static_cast<size_t>(value.size());
    put('"');
    for (size_t i = 0; i < size;) {
        const size_t end = std::min(size, i + kStringPiece);
        // One unit more: the last of the piece may take the first of the next as its pair.
        char *const begin = room(kMaxBytesPerUnit * (end - i + 1));
        char *out = begin;
        for (; i < end; ++i) {
            const char32_t c = text[i];
            if (c >= kFirstPrintable && c < kDelete && c != '"' && c != '\\') {
                *out++ = static_cast<char>(c);
                continue;
            }
            if (c < kFirstPrintable || (c >= kDelete && c <= kC1Last) || c == '"' || c == '\\') {
                *out++ = '\\';
                switch (c) {
                case '"':
                case '\\':
                    *out++ = static_cast<char>(c);
                    break;
                case '\n':
                    *out++ = 'n';
                    break;
                case '\r':
                    *out++ = 'r';
                    break;
                case '\t':
                    *out++ = 't';
                    break;
                default:
                    *out++ = 'u';
                    *out++ = '0';
                    *out++ = '0';
                    *out++ = hex[(c >> 4) & 0xF];
                    *out++ = hex[c & 0xF];
                }
                continue;
            }
            char32_t code = c;
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1]))
                code = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i]);
            else if (QChar::isSurrogate(c))
                code = QChar::ReplacementCharacter;
            if (code < 0x800) {
                *out++ = static_cast<char>(0xC0 | (code >> 6));
            } else if (code < 0x10000) {
                *out++ = static_cast<char>(0xE0 | (code >> 12));
                *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            } else {
                *out++ = static_cast<char>(0xF0 | (code >> 18));
                *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            }
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        m_used += static_cast<size_t>(out - begin);
    }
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

void TJsonWriter::Null()
{
    beforeValue();
    put("null", 4);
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
