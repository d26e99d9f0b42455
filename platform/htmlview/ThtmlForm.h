#pragma once

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace htmlview {

class TFormControlObj;
class TRadioButtonFormControlAbsObj;
class ThtDocument;

// One form of the page: its controls in creation order and what the form tag says about
// sending. A form exists for every form tag, and for controls that stand outside any.
class ThtmlForm {
public:
    ThtmlForm(ThtDocument* AMasterList, const QString& Method, const QString& Action, const QString& Target,
              const QString& EncType);

    // Collects the submission now and hands it to the viewer's OnFormSubmit through a posted
    // event: the lines of every control that is not disabled, then ButtonLine when not empty.
    void SubmitTheForm(const QString& ButtonLine);
    // The lines of every control, disabled ones included.
    QStringList GetFormSubmission() const;
    // Puts saved name=value lines back: for each control, SetDataInit, then the values of the
    // lines whose name equals the control's name without regard to case (SetSavedValues, which
    // by default hands them to SetData counted from 0). A value a control refuses leaves the
    // others to go on; answers the lines refused.
    QStringList SetFormData(const QStringList& SL);
    // Returns every control to the page's value; a control that fails leaves the others to go
    // on, and its failure is raised once all are done.
    void ResetControls();
    // Sizes every control's editor for the layout.
    void SetSizes();
    // The radio buttons of the form with the name, compared without regard to case, in creation
    // order; a radio button enters itself, so that its group is found without a search.
    std::vector<TRadioButtonFormControlAbsObj*>& RadioGroup(const QString& name);

    std::vector<TFormControlObj*> ControlList;
    ThtDocument* MasterList;
    QString Method;
    QString Action;
    QString Target;
    QString EncType;

private:
    QStringList submission(bool skipDisabled) const;

    std::unordered_map<QString, std::vector<TRadioButtonFormControlAbsObj*>> radioGroups_; // by folded name
};

} // namespace htmlview
