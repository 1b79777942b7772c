// The report as an RTF document a word processor opens: one section per page, every object a
// positioned frame, pictures as PNG, the page footers as footer text.
#pragma once

#include "TBuiltReport.h"

bool WriteReportRtf(const TBuiltReport &report, const QString &fileName, QString *error);
