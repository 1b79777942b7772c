#include "TextOutput.h"

#include <QByteArray>

namespace
{

constexpr int kHexDigits = 2;
constexpr int kHexBase = 16;

} // namespace

QString PrintableText(const QString &text)
{
    QString printable;
    printable.reserve(text.size());
    for (const QChar c : text) {
        // Every control character lies below U+0100: two hex digits show it.
        if (c.category() == QChar::Other_Control)
            printable += QStringLiteral("\\x") +
                         QString::number(c.unicode(), kHexBase).rightJustified(kHexDigits, QLatin1Char('0'));
        else
            printable += c;
    }
    return printable;
}

bool WriteText(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const auto size = static_cast<size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size;
}
