#include "htmlview/ThtmlForm.h"

#include "htmlview/TFormControlObj.h"
#include "htmlview/ThtDocument.h"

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

void ThtmlForm::SetFormData(const QStringList& SL)
{
    for (TFormControlObj* control : ControlList) {
        control->SetDataInit();
        int count = 0;
        for (const QString& line : SL) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0)
                continue;
            if (QStringView(line).left(equals).compare(control->FName, Qt::CaseInsensitive) == 0)
                control->SetData(count++, line.mid(equals + 1));
        }
    }
}

void ThtmlForm::ResetControls()
{
    for (TFormControlObj* control : ControlList)
        control->ResetToValue();
}

void ThtmlForm::SetSizes()
{
    for (TFormControlObj* control : ControlList)
        control->SetHeightWidth();
}

} // namespace htmlview
