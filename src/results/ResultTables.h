// The Step 4 figures as tables: the rows of the payback analysis and of the overview, and the
// tab-separated text that "Copy" puts on the clipboard. The texts are those of the result fields,
// so a pasted table reads exactly as the page.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TResultFields;

// One row of the payback analysis: its caption, the field of Year 1, the first of the consecutive
// fields of Year 2 .. Year 5 (0 when the row has only Year 1) and the field of the total.
struct TPaybackTableRow {
    const char *Item; // end of the caption's object name
    QString Caption;
    int Year1;
    int Year2;
    int Total;
};

constexpr int PaybackTableYears = 5;

std::vector<TPaybackTableRow> PaybackTableRows();
// "Year 1" .. "Year 5" and "Total".
QStringList PaybackTableColumns();
// The header row and one line per row; Year 2 .. Year 5 of the utility rebates stay empty when
// the page hides them. Then a blank line, the title of the life-cycle figures and a line per
// figure of the system (its label and its text), the settings last.
QString PaybackTableText(const TResultFields &fields, bool rebateYearsShown);

// One figure of the Step 4 overview: its section, its caption and its field.
struct TOverviewFigure {
    QString Section;
    QString Caption;
    int Field;
};
std::vector<TOverviewFigure> OverviewFigures();
// "Section", "Figure", "Value" and one line per figure.
QString OverviewFiguresText(const TResultFields &fields);
