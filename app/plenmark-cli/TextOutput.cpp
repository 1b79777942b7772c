#include "TextOutput.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace
{

constexpr char16_t kHexBase = 16;
// Text is converted and written in pieces of this many UTF-16 units: little memory, few writes.
constexpr qsizetype kPieceSize = 32 * 1024;
// Blanks are written from a run of this many.
constexpr qsizetype kBlankRun = 64;

// The characters of category Other_Control: C0, DEL and C1, a set Unicode never changes. Tested by
// range, as a long text is scanned character by character.
bool isControl(char16_t c)
{
    constexpr char16_t kFirstPrintable = 0x20;
    constexpr char16_t kDelete = 0x7F;
    constexpr char16_t kLastC1 = 0x9F;
    return c < kFirstPrintable || (c >= kDelete && c <= kLastC1);
}

// "\xHH": every control character lies below U+0100, two hex digits show it.
constexpr qsizetype kEscapeSize = 4;
using TEscape = std::array<char16_t, kEscapeSize>;
TEscape escaped(char16_t c)
{
    constexpr char16_t digits[] = u"0123456789abcdef";
    return {u'\\', u'x', digits[(c / kHexBase) % kHexBase], digits[c % kHexBase]};
}
QStringView view(const TEscape &escape)
{
    return QStringView(escape.data(), kEscapeSize);
}

} // namespace

QString PrintableText(const QString &text)
{
    const auto control =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); });
    // Nothing to show otherwise: the text itself, not a copy.
    if (control == text.cend()) return text;
    QString printable;
    printable.reserve(PrintableLength(text));
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            printable += view(escaped(c.unicode()));
        else
            printable += c;
    }
    return printable;
}

qsizetype PrintableLength(QStringView text)
{
    const auto controls =
        std::count_if(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); });
    return text.size() + (kEscapeSize - 1) * static_cast<qsizetype>(controls);
}

bool WriteText(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const auto size = static_cast<size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size;
}

TTextWriter::TTextWriter(std::FILE *stream) : m_stream(stream)
{
    m_pending.reserve(kPieceSize);
}

void TTextWriter::Write(QStringView text)
{
    while (!text.isEmpty()) {
        const qsizetype size = std::min(kPieceSize - m_pending.size(), text.size());
        m_pending.append(text.first(size));
        text = text.sliced(size);
        if (m_pending.size() >= kPieceSize) convert(false);
    }
}

void TTextWriter::WritePrintable(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isControl(text[i].unicode())) continue;
        Write(text.sliced(start, i - start));
        Write(view(escaped(text[i].unicode())));
        start = i + 1;
    }
    Write(text.sliced(start));
}

void TTextWriter::WriteSpaces(qsizetype count)
{
    static const QString blanks(kBlankRun, QLatin1Char(' '));
    for (; count > 0; count -= blanks.size())
        Write(QStringView(blanks).first(std::min(count, blanks.size())));
}

// A piece ends before a high surrogate, so that a pair is converted whole: the bytes are those of
// converting the whole text at once.
void TTextWriter::convert(bool all)
{
    qsizetype size = m_pending.size();
    if (!all && size > 0 && m_pending.at(size - 1).isHighSurrogate()) --size;
    const QByteArray bytes = QStringView(m_pending).first(size).toLocal8Bit();
    const auto count = static_cast<size_t>(bytes.size());
    // After a failed write the rest is dropped: the caller reports the failure once, at the end.
    if (!m_failed && count > 0 && std::fwrite(bytes.constData(), 1, count, m_stream) != count)
        m_failed = true;
    m_pending.remove(0, size);
}

bool TTextWriter::Finish()
{
    convert(true);
    return !m_failed;
}
