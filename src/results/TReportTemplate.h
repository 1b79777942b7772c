// The report template as data: pages of bands of named objects placed in millimetres on the
// printable area. The standard template ships inside the program; every report run starts from a
// fresh copy of it, so whatever a run hides or fills never reaches the next one.
#pragma once

#include "TChartData.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

enum class TReportObjectKind { Text, Picture, Line, Frame };

struct TReportFont {
    QString Family;
    double PointSize = 8;
    bool Bold = false;
    bool Underline = false;
};

struct TReportObject {
    QString Name;
    TReportObjectKind Kind = TReportObjectKind::Text;
    QRectF Rect; // millimetres on the printable area
    QString Text;
    TReportFont Font;
    QColor Colour;
    Qt::Alignment Align = Qt::AlignLeft;
    bool WordWrap = false;
    bool Visible = true;
    // The text is final (a name or a figure filled in while the report builds): it is printed as
    // it stands, never read for placeholders or page numbers.
    bool Literal = false;
    double PenWidth = 0.5; // points, for lines and frames
    // Pictures: the stored picture (the product logo, the emblem) and its size in pixels, drawn at
    // that natural size unless Stretch fits it to the box.
    QImage Picture;
    QSizeF PicturePixels;
    bool Stretch = false;
    // A chart picture also carries its chart, so that vector outputs draw it sharp.
    std::shared_ptr<const TChartData> Chart;
};

struct TReportBand {
    QString Name;
    QString Kind; // reportTitle, masterData, pageFooter
    std::vector<TReportObject> Objects;
};

struct TReportPage {
    QString Name;
    QString Caption;
    bool MirrorMargins = false;
    bool Visible = true;
    std::vector<TReportBand> Bands;
};

struct TReportTemplate {
    QString Name;
    QString Description;
    QString DataSet;
    QSizeF PaperSize{215.9, 279.4}; // millimetres, portrait
    double Margin = 10;
    TReportFont DefaultFont;
    QColor DefaultColour = Qt::black;
    std::vector<TReportPage> Pages;

    // The size of the area the objects are placed on.
    QSizeF PrintableSize() const { return {PaperSize.width() - 2 * Margin, PaperSize.height() - 2 * Margin}; }
    // The object of that name on any page, compared without regard to case; null when none.
    TReportObject *FindObject(const QString &name);
    const TReportObject *FindObject(const QString &name) const;
    // The object of that name on one page (0-based); null when none.
    TReportObject *FindObject(int page, const QString &name);
};

// Reads a template; `pictureFolder` is where its stored pictures lie. An empty template and the
// reason in `error` when the text is no template.
TReportTemplate ReadReportTemplate(const QByteArray &json, const QString &pictureFolder, QString *error);
// A fresh copy of the template that ships with the program.
TReportTemplate StandardReportTemplate();
