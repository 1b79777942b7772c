/*
 * Builds a report by walking the data set one record at a time and printing every visible template
 * page for each record. Each object is copied, handed to the handlers and, if still visible, has
 * its placeholders expanded before it joins the page. TRunState carries the page visibility and
 * the current record, which BuildReport and the handlers' BeforePrint share during the run.
 * [Page#] and [TotalPages#] are replaced only after the last record, because the total is known
 * only then.
 */
#include "TReportEngine.h"

#include "ReportLayoutRules.h"

#include <QString>

namespace
{

const QString PageNumberTag = QStringLiteral("[Page#]");
const QString PageCountTag = QStringLiteral("[TotalPages#]");

class TRunState : public TReportRun
{
  public:
    // Every page starts the run visible. The setter ignores an index outside the template, and
    // PageVisible reads such an index as hidden.
    explicit TRunState(size_t pages) : m_visible(pages, true) {}
    void SetPageVisible(int page, bool visible) override
    {
        if (page >= 0 && page < static_cast<int>(m_visible.size()))
            m_visible[static_cast<size_t>(page)] = visible;
    }
    bool PageVisible(int page) const override
    {
        return page >= 0 && page < static_cast<int>(m_visible.size()) && m_visible[static_cast<size_t>(page)];
    }
    int Record() const override { return m_record; }
    void SetRecord(int record) { m_record = record; }

  private:
    std::vector<bool> m_visible;
    int m_record = 0;
};

// Copies the printable properties and shifts the rectangle by the margin on both axes: with margin
// 10, a rectangle at (5,5) moves to (15,15). Visibility is not copied, because hidden objects are
// dropped before this call.
TReportItem itemOf(const TReportObject &object, double margin)
{
    TReportItem item;
    item.Name = object.Name;
    item.Kind = object.Kind;
    item.Rect = object.Rect.translated(margin, margin);
    item.Text = object.Text;
    item.Font = object.Font;
    item.Colour = object.Colour;
    item.Align = object.Align;
    item.WordWrap = object.WordWrap;
    item.Literal = object.Literal;
    item.PenWidth = object.PenWidth;
    item.Picture = object.Picture;
    item.PicturePixels = object.PicturePixels;
    item.Stretch = object.Stretch;
    item.Chart = object.Chart;
    return item;
}

// No text object of a page shows more than a few thousand characters: a longer answer (a name
// of megabytes from a file) is cut before it joins the page, where the fitting of the texts marks
// the cut, so that every page does not hold a copy of it.
constexpr qsizetype LongestPlaceholderValue = 64 * 1024;

} // namespace

QString ExpandPlaceholders(const QString &text, const std::function<QString(const QString &)> &value,
                           const QString &dateText)
{
    // A text with no '[' cannot hold a placeholder and is returned unchanged.
    if (!text.contains(QLatin1Char('['))) return text;
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
        // A '[' with no ']' after it is not a placeholder, so the rest of the text is copied as it
        // is.
        if (open < 0 || close < 0) {
            result += QStringView(text).mid(at);
            break;
        }
        result += QStringView(text).mid(at, open - at);
        const QString inner = text.mid(open + 1, close - open - 1);
        // Data-set form: the name lies between `."` and the closing quote. For the inner text
        // Sys."Hp" (8 characters), quote is 3 and mid(5, 8-3-3) gives "Hp".
        const qsizetype quote = inner.indexOf(QLatin1String(".\""));
        if (quote >= 0 && inner.endsWith(QLatin1Char('"'))) {
            result += QStringView(value(inner.mid(quote + 2, inner.size() - quote - 3)))
                          .left(LongestPlaceholderValue);
        } else if (inner.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
            result += dateText;
        } else if (inner == QLatin1String("Page#") || inner == QLatin1String("TotalPages#")) {
            // The page tags are kept with their brackets so that the final pass in BuildReport can
            // find and replace them.
            result += QStringView(text).mid(open, close - open + 1);
        } else {
            // Any other bracketed name is asked of the handlers as a variable, and its answer is
            // also cut at LongestPlaceholderValue characters.
            result += QStringView(value(inner)).left(LongestPlaceholderValue);
        }
        at = close + 1;
    }
    return result;
}

TBuiltReport BuildReport(TReportTemplate report, TReportHandlers &handlers,
                         const TReportBuildOptions &options)
{
    // The template arrives by value, so the layout rules and the handlers' changes touch only this
    // run's copy.
    ApplyReportLayoutRules(report);
    TBuiltReport built;
    built.PaperSize = report.PaperSize;
    // Pages hidden through BeforePrint stay hidden for the rest of the run, on every later record.
    TRunState run(report.Pages.size());

    handlers.DataSetFirst();
    int record = 0;
    // Asks whether the run goes on; false once it was cancelled.
    auto goOn = [&](int recordsDone) {
        if (!options.Progress || options.Progress(recordsDone)) return true;
        built.Complete = false;
        return false;
    };
    while (built.Complete && !handlers.DataSetEof()) {
        // With MaxRecords 5, the run stops when record reaches 5 while the data set has not ended,
        // flags the limit and keeps the pages built so far.
        if (options.MaxRecords > 0 && record >= options.MaxRecords) {
            built.RecordLimitReached = true;
            break;
        }
        run.SetRecord(record);
        for (size_t p = 0; p < report.Pages.size() && built.Complete; ++p) {
            // Visibility is checked as each page is reached, so a page hidden by an object on an
            // earlier page of the same record is already skipped.
            if (!run.PageVisible(static_cast<int>(p))) continue;
            TBuiltPage page;
            page.TemplatePage = static_cast<int>(p);
            page.Record = record;
            for (const TReportBand &band : report.Pages[p].Bands)
                for (const TReportObject &source : band.Objects) {
                    // Works on a copy, so the handlers' changes never carry over into the template
                    // for the next record.
                    TReportObject object = source;
                    handlers.BeforePrint(object, run);
                    if (!object.Visible) continue;
                    TReportItem item = itemOf(object, report.Margin);
                    // Literal texts print exactly as written. Other texts answer their
                    // placeholders with the current record.
                    if (item.Kind == TReportObjectKind::Text && !object.Literal)
                        item.Text = ExpandPlaceholders(
                            object.Text, [&](const QString &name) { return handlers.GetValue(name, record); },
                            options.DateText);
                    if (item.Kind == TReportObjectKind::Picture && item.Picture.isNull() && !item.Chart) {
                        // A picture object without a picture prints nothing.
                        continue;
                    }
                    page.Items.push_back(std::move(item));
                }
            built.Pages.push_back(std::move(page));
            // Progress is reported after each page. A false answer clears Complete, which ends the
            // page loop and then the record loop.
            goOn(record);
        }
        ++record;
        // Counts the record just walked even when a cancel cut it short.
        built.RecordsVisited = record;
        if (!built.Complete || !goOn(record)) break;
        // The data set moves on whether or not a page printed for this record.
        handlers.DataSetNext();
    }

    // Page numbers count the pages of the whole report.
    const QString total = QString::number(built.Pages.size());
    // Page numbers run from 1 across the whole report: of 12 pages, the third prints "3" and "12".
    // Literal texts and texts without '[' are skipped.
    for (size_t p = 0; p < built.Pages.size(); ++p)
        for (TReportItem &item : built.Pages[p].Items)
            if (item.Kind == TReportObjectKind::Text && !item.Literal && item.Text.contains(QLatin1Char('[')))
                item.Text = QString(item.Text)
                                .replace(PageNumberTag, QString::number(p + 1))
                                .replace(PageCountTag, total);
    return built;
}
