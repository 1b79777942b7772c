#include "TJsonWriter.h"

#include <charconv>
#include <cmath>

QByteArray TJsonWriter::NumberText(double value)
{
    if (std::isnan(value)) return QByteArrayLiteral("\"NaN\"");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("\"Infinity\"") : QByteArrayLiteral("\"-Infinity\"");
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    return QByteArray(text, static_cast<qsizetype>(result.ptr - text));
}

QByteArray TJsonWriter::StringText(const QString &value)
{
    QByteArray text = "\"";
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                text += QByteArray("\\u00") +
                        QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                text += c;
        }
    }
    return text + '"';
}

void TJsonWriter::newline()
{
    m_text += '\n';
    m_text.append(static_cast<qsizetype>(2 * m_open.size()), ' ');
    if (m_out && m_text.size() > 64 * 1024) Flush();
}

void TJsonWriter::Flush()
{
    if (!m_out || m_text.isEmpty()) return;
    std::fwrite(m_text.constData(), 1, static_cast<size_t>(m_text.size()), m_out);
    m_text.clear();
}

void TJsonWriter::Finish()
{
    m_text += '\n';
    Flush();
}

void TJsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_open.empty()) return;
    Container &container = m_open.back();
    if (container.HasElement) m_text += container.Inline ? ", " : ",";
    if (!container.Inline) newline();
    container.HasElement = true;
}

void TJsonWriter::BeginObject()
{
    beforeValue();
    m_text += '{';
    m_open.push_back({});
}

void TJsonWriter::EndObject()
{
    const Container container = m_open.back();
    m_open.pop_back();
    if (container.HasElement) newline();
    m_text += '}';
}

void TJsonWriter::BeginArray(bool inlineElements)
{
    beforeValue();
    m_text += '[';
    m_open.push_back({false, inlineElements});
}

void TJsonWriter::EndArray()
{
    const Container container = m_open.back();
    m_open.pop_back();
    if (container.HasElement && !container.Inline) newline();
    m_text += ']';
}

void TJsonWriter::Key(const QString &key)
{
    beforeValue();
    m_text += StringText(key);
    m_text += ": ";
    m_afterKey = true;
}

void TJsonWriter::Value(double value)
{
    beforeValue();
    if (!std::isfinite(value)) {
        m_text += NumberText(value);
        return;
    }
    // Straight into the text: a document holds hundreds of thousands of numbers.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    m_text.append(text, static_cast<qsizetype>(result.ptr - text));
}

void TJsonWriter::Value(int value)
{
    beforeValue();
    m_text += QByteArray::number(value);
}

void TJsonWriter::Value(bool value)
{
    beforeValue();
    m_text += value ? "true" : "false";
}

void TJsonWriter::Value(const QString &value)
{
    beforeValue();
    m_text += StringText(value);
}
