#include "TJsonWriter.h"

#include <cmath>

QByteArray TJsonWriter::NumberText(double value)
{
    if (std::isnan(value)) return QByteArrayLiteral("\"NaN\"");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("\"Infinity\"") : QByteArrayLiteral("\"-Infinity\"");
    return QByteArray::number(value, 'g', 17);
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
    m_text += QByteArray(static_cast<int>(2 * m_open.size()), ' ');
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
    m_text += StringText(key) + ": ";
    m_afterKey = true;
}

void TJsonWriter::Value(double value)
{
    beforeValue();
    m_text += NumberText(value);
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
