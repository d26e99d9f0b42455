/*
 * Collects a form's name=value lines from its controls for submission, puts saved lines back into
 * them, resets and sizes them, and groups its radio buttons by case-folded name.
 */
#include "htmlview/ThtmlForm.h"

#include "htmlview/SavedValues.h"
#include "htmlview/TFormControlObj.h"
#include "htmlview/ThtDocument.h"

#include <QHash>
#include <exception>

namespace htmlview {

ThtmlForm::ThtmlForm(ThtDocument* AMasterList, const QString& Method, const QString& Action, const QString& Target,
                     const QString& EncType)
    : MasterList(AMasterList)
    , Method(Method)
    , Action(Action)
    , Target(Target)
    , EncType(EncType)
{
}

void ThtmlForm::SubmitTheForm(const QString& ButtonLine)
{
    QStringList results = submission(true);
    if (!ButtonLine.isEmpty())
        results << ButtonLine;
    MasterList->PostFormSubmit(*this, results);
}

QStringList ThtmlForm::GetFormSubmission() const
{
    return submission(false);
}

QStringList ThtmlForm::submission(bool skipDisabled) const
{
    QStringList lines;
    for (TFormControlObj* control : ControlList) {
        if (skipDisabled && control->Disabled)
            continue;
        // A control answers lines by index until GetSubmission returns false. An empty line is
        // skipped but does not end that control's lines.
        for (int index = 0;; ++index) {
            QString line;
            if (!control->GetSubmission(index, line))
                break;
            if (!line.isEmpty())
                lines << line;
        }
    }
    return lines;
}

QStringList ThtmlForm::SetFormData(const QStringList& SL)
{
    // The lines are read once, by name, so that each control takes only the values of its name.
    QHash<QString, SavedValues> valuesByName;
    for (const QString& line : SL) {
        // Only the first '=' splits, so "q=a=b" gives name q and value "a=b". A line without '='
        // is dropped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0)
            valuesByName[line.left(equals).toCaseFolded()].append(line.mid(equals + 1));
    }
    const SavedValues none;
    QStringList refused;
    for (TFormControlObj* control : ControlList) {
        control->SetDataInit();
        const auto found = valuesByName.constFind(control->FName.toCaseFolded());
        // A control whose name has no saved lines still gets an empty list after its SetDataInit.
        for (const QString& value : control->SetSavedValues(found == valuesByName.cend() ? none : *found))
            refused << control->FName + u'=' + value;
    }
    return refused;
}

void ThtmlForm::ResetControls()
{
    std::exception_ptr failure;
    for (TFormControlObj* control : ControlList) {
        try {
            control->ResetToValue();
        } catch (const std::exception&) {
            // Only the first failure is kept and rethrown once every control has been reset. Later
            // failures are dropped.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void ThtmlForm::SetSizes()
{
    for (TFormControlObj* control : ControlList)
        control->SetHeightWidth();
}

std::vector<TRadioButtonFormControlAbsObj*>& ThtmlForm::RadioGroup(const QString& name)
{
    // operator[] makes an empty group the first time a name is used.
    return radioGroups_[name.toCaseFolded()];
}

} // namespace htmlview
