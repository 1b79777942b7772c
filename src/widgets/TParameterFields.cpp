/*
 * Keeps one QLineEdit pointer for each parameter number 1..PrmCount, in an array indexed by that
 * number (slot 0 unused). BindEdits fills the slots for one owner from the window's named
 * children. Every read, show and lock then goes through Edit, which answers null for an unbound or
 * out-of-range number. Reads then fall back to the caller's default, and shows and locks do
 * nothing.
 */
#include "TParameterFields.h"

#include "DefaultCurves.h"
#include "ParameterNumbers.h"
#include "TParameterEdit.h"
#include "XebShared.h"

#include <QHash>
#include <QLineEdit>
#include <QWidget>

namespace
{
// Parameter numbers are 1-based: 0 and anything above PrmCount are rejected.
bool validIndex(int index)
{
    return index >= 1 && index <= PrmCount;
}

QString registrationError(const char *text, int index)
{
    return QString::fromLatin1(text) + QStringLiteral("; Num = ") + QString::number(index);
}
} // namespace

QString TParameterFields::BindEdits(TParameterOwner owner, QWidget *window, bool skipMissing)
{
    // One walk over the window's objects instead of one search per parameter.
    QHash<QString, QObject *> byName;
    if (window) {
        const auto objects = window->findChildren<QObject *>();
        // findChildren searches recursively. Only the first object met with a given non-empty name
        // is kept, so a later object with the same name is ignored.
        for (QObject *object : objects)
            if (!object->objectName().isEmpty() && !byName.contains(object->objectName()))
                byName.insert(object->objectName(), object);
    }
    for (int index = 1; index <= PrmCount; ++index) {
        const TParameterBinding &binding = m_state.PrmBinding[static_cast<size_t>(index)];
        // Parameters of other owners keep whatever binding an earlier call gave them.
        if (binding.Owner != owner) continue;
        QObject *found = byName.value(binding.FieldName);
        if (!found && skipMissing) continue;
        // The first failure ends the walk: parameters before it are already bound, and those after
        // it stay unbound by this call.
        if (!found) return registrationError("Default.New_Prm(): FindComponent() Failed", index);
        auto *edit = qobject_cast<QLineEdit *>(found);
        if (!edit) return registrationError("Default.New_Prm(): cmpEdit Type Cast Failed", index);
        m_edits[static_cast<size_t>(index)] = edit;
        // Plain QLineEdits are bound as well; only TParameterEdits are given the tag.
        if (auto *parameterEdit = qobject_cast<TParameterEdit *>(edit)) parameterEdit->SetTag(index);
    }
    return QString();
}

QLineEdit *TParameterFields::Edit(int index) const
{
    return validIndex(index) ? m_edits[static_cast<size_t>(index)] : nullptr;
}

double TParameterFields::ReadFieldAsReal(int index, double defaultValue) const
{
    const QLineEdit *edit = Edit(index);
    return edit ? TextToFloatDef(edit->text(), LocaleFormat, defaultValue) : defaultValue;
}

float TParameterFields::ReadFieldAsSingle(int index, float defaultValue) const
{
    const QLineEdit *edit = Edit(index);
    return edit ? TextToSingleDef(edit->text(), LocaleFormat, defaultValue) : defaultValue;
}

qint32 TParameterFields::ReadFieldAsInteger(int index, qint32 defaultValue) const
{
    const QLineEdit *edit = Edit(index);
    return edit ? TextToIntDef(edit->text(), defaultValue, LocaleFormat) : defaultValue;
}

QString TParameterFields::ReadFieldText(int index, const QString &defaultText) const
{
    const QLineEdit *edit = Edit(index);
    return edit ? edit->text() : defaultText;
}

QString TParameterFields::ValueText(int index, double value) const
{
    return FloatToText(value, 0, m_state.Decimals(index), LocaleFormat);
}

void TParameterFields::SetCurrentValue(int index, double value, bool show)
{
    if (!validIndex(index)) return;
    // The state keeps a float, so the value is narrowed there, while the edit is shown the
    // unnarrowed double.
    m_state.SetCurrentValue(index, static_cast<float>(value));
    if (show) ShowValue(index, value);
}

void TParameterFields::ShowValue(int index, double value)
{
    if (QLineEdit *edit = Edit(index)) edit->setText(ValueText(index, value));
}

void TParameterFields::ShowCurrentValue(int index)
{
    if (validIndex(index)) ShowValue(index, m_state.CurrentValue(index));
}

void TParameterFields::ShowDefaultText(int index)
{
    // Edit answers null for an invalid number, which keeps the Prm access below in range.
    if (QLineEdit *edit = Edit(index))
        edit->setText(m_state.Prm[static_cast<size_t>(index)].Default_Value_Text);
}

void TParameterFields::ShowDutyCycle(int index, int application)
{
    constexpr int firstTime = Parameter::FirstFlowTime;
    constexpr int firstFlow = Parameter::FirstFlowPercent;
    // The index minus the range's first parameter picks the column. With the time range starting
    // at 16, index 18 shows element 2 of the application's default time curve. Indices outside
    // both ranges show nothing.
    if (index >= firstTime && index < firstTime + CurveColumnCount)
        ShowValue(index, DefaultDutyCycleTime(application)[static_cast<size_t>(index - firstTime)]);
    else if (index >= firstFlow && index < firstFlow + CurveColumnCount)
        ShowValue(index, DefaultDutyCycleFlow(application)[static_cast<size_t>(index - firstFlow)]);
}

void TParameterFields::LockField(int index)
{
    QLineEdit *edit = Edit(index);
    // A read-only edit counts as locked already, so locking twice changes nothing.
    if (!edit || edit->isReadOnly()) return;
    if (auto *parameterEdit = qobject_cast<TParameterEdit *>(edit)) {
        parameterEdit->LockAsDisplay();
        return;
    }
    // Other edits get the same display state by hand, but keep their background.
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setEnabled(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setToolTip(QString());
}
