// The report's texts fitted into their objects' frames. Names and company lines can come from
// files at any length: a text never runs past its frame, and a frame never shows part of a line.
// A text that wraps breaks at word boundaries (inside a word only where the word alone is wider
// than the frame) and keeps the lines that fit whole; a text that does not wrap keeps its lines
// and shortens any that is too wide. What is left out is marked with an ellipsis at the end of the
// last line kept, at a word boundary where one lies near.
#pragma once

#include "TBuiltReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

class QPaintDevice;

// The most characters a line of `width` in the font can show: no glyph is narrower than a tenth
// of the font's height, and a few are spare. A longer text is cut to this before it is measured,
// so that a name of megabytes costs no more than one that fills its line.
qsizetype MostCharactersOnALine(const QFontMetricsF &metrics, double width);

// The font a report text prints in.
QFont ReportFont(const TReportFont &font);

// `text` as it fits into a box of `box` (the logical units of `device`) in `font`; unchanged when
// it fits as it is.
QString FitTextToBox(const QString &text, const QFont &font, const QPaintDevice *device, const QSizeF &box,
                     bool wordWrap);

// Every text of the built report fitted to its frame, measured at the resolution the PDF is drawn
// at; the other outputs (HTML, RTF) then show the same lines. Needs a QGuiApplication.
void FitReportTexts(TBuiltReport &report);
