// A built report: its pages as positioned items, ready for any renderer (paper, PDF, pictures,
// HTML, RTF). Positions are millimetres on the paper, the margins included.
#pragma once

#include "TChartData.h"
#include "TReportTemplate.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

struct TReportItem {
    QString Name;
    TReportObjectKind Kind = TReportObjectKind::Text;
    QRectF Rect;
    QString Text;
    TReportFont Font;
    QColor Colour;
    Qt::Alignment Align = Qt::AlignLeft;
    bool WordWrap = false;
    // A filled-in text: its "[Page#]" is the user's, not a page number.
    bool Literal = false;
    double PenWidth = 0.5;
    // A picture: the image, and for a chart the chart itself so that vector outputs draw it sharp.
    QImage Picture;
    QSizeF PicturePixels;
    bool Stretch = false;
    std::shared_ptr<const TChartData> Chart;

    // The rectangle a picture fills: the box when stretched, otherwise its natural size (pixels at
    // 96 per inch) kept within the box.
    QRectF PictureRect() const;
};

struct TBuiltPage {
    int TemplatePage = 0; // 0-based
    int Record = 0;       // the data set's record it printed for
    std::vector<TReportItem> Items;
};

struct TBuiltReport {
    QSizeF PaperSize{215.9, 279.4};
    std::vector<TBuiltPage> Pages;
    // False when a run was cancelled: the pages are incomplete and nothing should be written.
    bool Complete = true;
    // True when the run stopped at its bound on records before the data set ended: the pages are
    // those built so far, and the user is told (RecordLimitText).
    bool RecordLimitReached = false;
    int RecordsVisited = 0;
    // The document information of the files that carry one (the PDF): the project name and the
    // prepared-by text.
    QString Title;
    QString Author;

    // The text of every page, item by item in page order (tests and text outputs).
    QString PageText(int page) const;
    // What the user is told when the run stopped at its bound on records; empty otherwise.
    QString RecordLimitText() const;
};
