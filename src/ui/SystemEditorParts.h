// Building blocks the system editor's sections share: the names of their panels and labels, the
// spacing of the editor, captions, form rows and the edits bound to parameters.
#pragma once

#include <QString>

#include <map>

class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;
class TParameterEdit;
class TProjectState;

namespace SystemEditorParts
{
// Object names of the editor's panels (pnlStp3_EditSyst_<item>) and labels (lblStp3_EditSyst_<item>).
QString PanelName(const QString &item);
QString LabelName(const QString &item);

// Gaps of the editor's groups: sections and rows 6 apart, the columns 8.
constexpr int Gap = 6;
constexpr int ColumnGap = 8;
constexpr int CaptionGap = 2;
// Characters a name or a catalog number takes.
constexpr int TextLength = 45;
// The motor power rebate's unit tags: per power unit, per system.
constexpr int RebatePerPowerUnit = 0;
constexpr int RebatePerSystem = 1;

// The width of an edit that shows `chars` characters, frame and text margins included.
int WidthForCharacters(const QWidget *widget, int chars);
// A caption of a form row, right-aligned, naming its buddy.
QLabel *Caption(const QString &objectName, const QString &text, QWidget *buddy, QWidget *parent);
QFormLayout *FormLayout(QWidget *body);
// A list to choose from: as wide as its items, Backspace does not clear it.
QComboBox *SelectionList(const QString &objectName, QWidget *parent);
// A panel (pnlStp3_EditSyst_<item>) laying its widgets out in a row.
QWidget *RowPanel(const QString &item, QWidget *parent);
QLabel *UnitLabel(const QString &item, const QString &text, QWidget *parent);
// A member of a flowing group (pnlStp3_EditSyst_<item>): caption over the field and its unit. The
// caption is handed back through `captionOut` when asked.
QWidget *FlowMember(const QString &item, const QString &caption, QWidget *field, QLabel *unit,
                    QWidget *parent, QLabel **captionOut = nullptr);
// A row of a form hides with its caption; any other panel on its own.
void SetRowVisible(QWidget *panel, bool visible);
// A caption that names its parameter by the parameter table's title ("Drive Price:").
void SetParameterCaption(QLabel *caption, const TProjectState &state, int parameter);
} // namespace SystemEditorParts

// The editor's edits by parameter number (A1nn), made as the sections are built.
class TEditorEdits
{
  public:
    TParameterEdit *Make(int parameter, QWidget *parent);
    TParameterEdit *Edit(int parameter) const;
    const std::map<int, TParameterEdit *> &All() const { return m_edits; }

  private:
    std::map<int, TParameterEdit *> m_edits;
};
