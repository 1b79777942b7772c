/*
 * Reads a report template from JSON: the paper, the default font, and pages made of bands that
 * hold objects, with each stored picture loaded from a folder. A parse error, a template without
 * pages, an unknown object type or an unreadable picture ends the read with an empty template and
 * the reason in `error`. FindObject looks objects up by name, ignoring case.
 * StandardReportTemplate reads the built-in resource once and hands each caller a copy.
 */
#include "TReportTemplate.h"

#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The resources of a static library are registered by hand, outside any namespace.
static void initReportResources()
{
    // Registers the resource named report so that the ":/report" paths can be opened; it runs
    // before the standard template's file is opened.
    Q_INIT_RESOURCE(report);
}

namespace
{

QRectF rectOf(const QJsonValue &value)
{
    // A missing entry, or one beyond a short array, reads as 0, since QJsonArray::at answers
    // Undefined out of range.
    const QJsonArray a = value.toArray();
    return {a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble()};
}

Qt::Alignment alignmentOf(const QString &text)
{
    // Any other value, a missing "align" included, gives left alignment.
    if (text == QLatin1String("right")) return Qt::AlignRight;
    if (text == QLatin1String("center")) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Sets `ok` to false for an unknown type; the caller then rejects the whole template, so the kind
// returned in that case is not used.
TReportObjectKind kindOf(const QString &text, bool *ok)
{
    *ok = true;
    if (text == QLatin1String("text")) return TReportObjectKind::Text;
    if (text == QLatin1String("picture")) return TReportObjectKind::Picture;
    if (text == QLatin1String("line")) return TReportObjectKind::Line;
    if (text == QLatin1String("frame")) return TReportObjectKind::Frame;
    *ok = false;
    return TReportObjectKind::Text;
}

// Stored pictures are kept at several times their natural size (`pixels` in the template), so that
// paper and PDF show them sharp.
QImage storedPicture(const QString &file)
{
    // Answers a null image when the file cannot be read, and the caller turns that into a failure.
    return QImageReader(file).read();
}

} // namespace

// Searches the pages in order and returns the first match.
TReportObject *TReportTemplate::FindObject(const QString &name)
{
    for (int page = 0; page < static_cast<int>(Pages.size()); ++page)
        if (TReportObject *object = FindObject(page, name)) return object;
    return nullptr;
}

const TReportObject *TReportTemplate::FindObject(const QString &name) const
{
    // The const overload reuses the mutable search, which only reads the pages.
    return const_cast<TReportTemplate *>(this)->FindObject(name);
}

TReportObject *TReportTemplate::FindObject(int page, const QString &name)
{
    // A page outside the template gives null. Names compare without case, so "lblTotal" finds
    // "LBLTOTAL".
    if (page < 0 || page >= static_cast<int>(Pages.size())) return nullptr;
    for (TReportBand &band : Pages[static_cast<size_t>(page)].Bands)
        for (TReportObject &object : band.Objects)
            if (object.Name.compare(name, Qt::CaseInsensitive) == 0) return &object;
    return nullptr;
}

TReportTemplate ReadReportTemplate(const QByteArray &json, const QString &pictureFolder, QString *error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Writes the reason only when the caller asked for one, and returns a template with no pages.
    auto fail = [&](const QString &reason) {
        if (error) *error = reason;
        return TReportTemplate();
    };
    // fromJson answers a null document when the text does not parse, with the reason in
    // parseError.
    if (document.isNull()) return fail(parseError.errorString());
    const QJsonObject root = document.object();
    TReportTemplate report;
    report.Name = root.value(QLatin1String("name")).toString();
    report.Description = root.value(QLatin1String("description")).toString();
    report.DataSet = root.value(QLatin1String("dataSet")).toString();
    const QJsonObject paper = root.value(QLatin1String("paper")).toObject();
    // Missing sizes default to US Letter in millimetres, and a missing margin defaults to 10.
    report.PaperSize = {paper.value(QLatin1String("width")).toDouble(215.9),
                        paper.value(QLatin1String("height")).toDouble(279.4)};
    report.Margin = paper.value(QLatin1String("margin")).toDouble(10);
    const QJsonObject font = root.value(QLatin1String("font")).toObject();
    report.DefaultFont.Family = font.value(QLatin1String("family")).toString(QStringLiteral("Arial"));
    report.DefaultFont.PointSize = font.value(QLatin1String("size")).toDouble(8);
    // A missing colour defaults to black.
    report.DefaultColour = QColor(font.value(QLatin1String("colour")).toString(QStringLiteral("#000000")));

    const QJsonArray pages = root.value(QLatin1String("pages")).toArray();
    // A template must have at least one page; the later steps index its pages.
    if (pages.isEmpty()) return fail(QStringLiteral("the template has no pages"));
    for (const QJsonValue &pageValue : pages) {
        const QJsonObject pageObject = pageValue.toObject();
        TReportPage page;
        page.Name = pageObject.value(QLatin1String("name")).toString();
        page.Caption = pageObject.value(QLatin1String("caption")).toString();
        page.MirrorMargins = pageObject.value(QLatin1String("mirrorMargins")).toBool();
        for (const QJsonValue &bandValue : pageObject.value(QLatin1String("bands")).toArray()) {
            const QJsonObject bandObject = bandValue.toObject();
            TReportBand band;
            band.Name = bandObject.value(QLatin1String("name")).toString();
            band.Kind = bandObject.value(QLatin1String("kind")).toString();
            for (const QJsonValue &objectValue : bandObject.value(QLatin1String("objects")).toArray()) {
                const QJsonObject o = objectValue.toObject();
                TReportObject object;
                bool known = false;
                // An unknown type aborts the whole read, not just this object.
                object.Kind = kindOf(o.value(QLatin1String("type")).toString(), &known);
                if (!known)
                    return fail(QStringLiteral("unknown object type \"%1\" on %2")
                                    .arg(o.value(QLatin1String("type")).toString(), page.Name));
                object.Name = o.value(QLatin1String("name")).toString();
                object.Rect = rectOf(o.value(QLatin1String("rect")));
                object.Text = o.value(QLatin1String("text")).toString();
                // Each object starts from the template's default font. Only the size overrides it,
                // and bold and underline default to false.
                object.Font = report.DefaultFont;
                object.Font.PointSize = o.value(QLatin1String("size")).toDouble(report.DefaultFont.PointSize);
                object.Font.Bold = o.value(QLatin1String("bold")).toBool();
                object.Font.Underline = o.value(QLatin1String("underline")).toBool();
                // The colour is read only when the key is present; otherwise the object keeps the
                // template's default colour.
                object.Colour = o.contains(QLatin1String("colour"))
                                    ? QColor(o.value(QLatin1String("colour")).toString())
                                    : report.DefaultColour;
                object.Align = alignmentOf(o.value(QLatin1String("align")).toString());
                object.WordWrap = o.value(QLatin1String("wrap")).toBool();
                // Objects are visible unless the template says otherwise.
                object.Visible = o.value(QLatin1String("visible")).toBool(true);
                // Without "pen", the object keeps its own default pen width.
                object.PenWidth = o.value(QLatin1String("pen")).toDouble(object.PenWidth);
                object.Stretch = o.value(QLatin1String("stretch")).toBool();
                const QJsonArray pixels = o.value(QLatin1String("pixels")).toArray();
                // The pixel size is taken only from an array of exactly two numbers; anything else
                // leaves the default.
                if (pixels.size() == 2)
                    object.PicturePixels = {pixels.at(0).toDouble(), pixels.at(1).toDouble()};
                const QString picture = o.value(QLatin1String("picture")).toString();
                if (!picture.isEmpty()) {
                    // The picture's file name is joined to the folder with '/', and a picture that
                    // cannot be read fails the whole template.
                    object.Picture = storedPicture(pictureFolder + QLatin1Char('/') + picture);
                    if (object.Picture.isNull())
                        return fail(QStringLiteral("the picture %1 cannot be read").arg(picture));
                }
                band.Objects.push_back(std::move(object));
            }
            page.Bands.push_back(std::move(band));
        }
        report.Pages.push_back(std::move(page));
    }
    // On success, any reason left over from an earlier call is cleared.
    if (error) error->clear();
    return report;
}

TReportTemplate StandardReportTemplate()
{
    // Read once; each caller gets its own copy (the pictures are shared until written to).
    static const TReportTemplate standard = [] {
        initReportResources();
        QFile file(QStringLiteral(":/report/EnergyReport.json"));
        QString error;
        TReportTemplate report;
        if (file.open(QIODevice::ReadOnly))
            report = ReadReportTemplate(file.readAll(), QStringLiteral(":/report"), &error);
        // Outside debug builds this check is compiled out, and a failed read then yields a
        // template with no pages.
        Q_ASSERT_X(!report.Pages.empty(), "StandardReportTemplate", qPrintable(error));
        return report;
    }();
    // Returns the cached template by value, so each caller can change its copy freely.
    return standard;
}
