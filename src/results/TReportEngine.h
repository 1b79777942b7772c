// Builds a report from a template: one pass over the visible pages per record of the data set
// until the data set reports its end, asking the program for every placeholder and letting it
// adjust every object just before it prints.
#pragma once

#include "TBuiltReport.h"
#include "TReportTemplate.h"

#include <functional>

// What a run may change while it builds.
class TReportRun
{
  public:
    virtual ~TReportRun() = default;
    // A hidden page is skipped from then on in this run; a page already printing completes.
    virtual void SetPageVisible(int page, bool visible) = 0;
    virtual bool PageVisible(int page) const = 0;
    // The data set's current record (0-based).
    virtual int Record() const = 0;
};

// The program's side of a run.
class TReportHandlers
{
  public:
    virtual ~TReportHandlers() = default;
    // The data set moves to its first record.
    virtual void DataSetFirst() = 0;
    // The data set moves on to its next record. The engine calls it after every record, whether or
    // not anything printed for it, so that a data set always comes to its end.
    virtual void DataSetNext() = 0;
    // True when the data set has no further record.
    virtual bool DataSetEof() = 0;
    // The value of a placeholder [DataSet."Name"] or of a variable [Name] the engine does not know.
    virtual QString GetValue(const QString &name, int record) = 0;
    // Called for every object just before it prints; it may change the object's text, picture and
    // visibility, and hide pages.
    virtual void BeforePrint(TReportObject &object, TReportRun &run) = 0;
};

struct TReportBuildOptions {
    // The text of [Date].
    QString DateText;
    // Called after each page and each record with the number of records done; answering false
    // cancels the run (the report is then incomplete).
    std::function<bool(int recordsDone)> Progress;
    // The most records a run visits (0: no bound). A data set that has not ended by then ends the
    // run with the pages built so far, and the report says so (TBuiltReport::RecordLimitReached).
    int MaxRecords = 0;
};

// Restores nothing itself: pass a fresh template (StandardReportTemplate()). The layout rules are
// applied to it before the first object prints.
TBuiltReport BuildReport(TReportTemplate report, TReportHandlers &handlers,
                         const TReportBuildOptions &options = {});

// The text with every placeholder answered: [DataSet."Name"], [Date], [Name]; [Page#] and
// [TotalPages#] are left for the finished report.
QString ExpandPlaceholders(const QString &text, const std::function<QString(const QString &)> &value,
                           const QString &dateText);
