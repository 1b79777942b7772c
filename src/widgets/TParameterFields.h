// Field access of the parameter edits: each parameter of the table is bound by name to an edit of
// the main window or of the setup dialog (or to none), and these operations read an edit as a
// number in the user's locale, show a value with the parameter's decimals, or lock an edit.
// Reads never fail: without a binding they answer the caller's default.
#pragma once

#include "ProjectState.h"

#include <QString>

#include <array>

class QLineEdit;
class QWidget;

class TParameterFields
{
  public:
    explicit TParameterFields(TProjectState &state) : m_state(state) {}

    // Binds every parameter registered for `owner` to the edit of its field name in `window`.
    // Answers the registration error of the first that is missing or not an edit ("…; Num = n"),
    // empty when all were found. Edits of our own kind learn their parameter number as Tag. With
    // `skipMissing` an edit not made yet (on a page made when first shown) stays unbound, without
    // an error: reads give their default until a later call binds it.
    QString BindEdits(TParameterOwner owner, QWidget *window, bool skipMissing = false);

    QLineEdit *Edit(int index) const;

    double ReadFieldAsReal(int index, double defaultValue) const;
    float ReadFieldAsSingle(int index, float defaultValue) const;
    qint32 ReadFieldAsInteger(int index, qint32 defaultValue) const;
    QString ReadFieldText(int index, const QString &defaultText) const;

    void SetCurrentValue(int index, double value, bool show);
    void ShowValue(int index, double value);
    void ShowCurrentValue(int index);
    void ShowDefaultText(int index);
    // The default time share (16..25) or flow (26..35) of that duty point for an application 1..3.
    void ShowDutyCycle(int index, int application);
    void LockField(int index);

    // The text of a value as the edit of the parameter shows it.
    QString ValueText(int index, double value) const;

  private:
    TProjectState &m_state;
    std::array<QLineEdit *, PrmCount + 1> m_edits{};
};
