#pragma once

#include "htmlview/NamedObjectList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QWidget;

namespace htmlview {

class TFormControlObj;
class THtmlViewer;
class ThtmlForm;

// Hears of a control's click, focus, blur or change, with the tag's event text.
using ObjectEvent = std::function<void(THtmlViewer* viewer, TFormControlObj* control, const QString& message)>;
// Chooses a file for a file input: receives the edit's text and leaves the chosen one in it.
using FileBrowseEvent = std::function<void(THtmlViewer* viewer, TFormControlObj* edit, QString& fileName)>;

// The page as the viewer holds it: its form controls (owned here), forms, named objects and
// tab order, with the handlers that hear of what the controls do.
class ThtDocument {
public:
    explicit ThtDocument(THtmlViewer* owner = nullptr, QWidget* pagePanel = nullptr);
    ThtDocument(const ThtDocument&) = delete;
    ThtDocument& operator=(const ThtDocument&) = delete;
    ~ThtDocument();

    // Frees the named objects the list frees, then the controls with their editors and the forms.
    void Clear();

    // The form a control being created joins: the form of the enclosing form tag, or else one
    // made for controls outside any form.
    ThtmlForm& CurrentForm();
    // Starts a form for a form tag; its controls join it until EndForm.
    void BeginForm(const QString& Method, const QString& Action, const QString& Target, const QString& EncType);
    void EndForm();

    // Applies the tab-order list: controls with a tabindex first, by tabindex, then the others in
    // page order.
    void ApplyTabOrder();
    int TabOrderOf(const TFormControlObj* control) const;
    void SetTabOrderOf(TFormControlObj* control, int position);

    // Hands a form's submission to the viewer through a posted event.
    void PostFormSubmit(const ThtmlForm& form, const QStringList& results);
    // The editor of a control got the focus: the viewer scrolls it into sight.
    void ControlEntered(TFormControlObj* control);
    // Runs the FileBrowse handler for a file input's edit, when one is set.
    void BrowseFile(TFormControlObj* edit);
    // Whether drawing on this paint device is monochrome: PrintMonoBlack and one bit per pixel.
    bool IsMonochrome(const QPaintDevice* device) const;

    THtmlViewer* TheOwner;
    QWidget* PPanel; // the page panel: parent of every editor
    std::vector<TFormControlObj*> FormControlList;
    std::vector<std::unique_ptr<ThtmlForm>> htmlFormList;
    NamedObjectList IDNameList;
    std::vector<std::pair<int, TFormControlObj*>> TabOrderList; // tabindex and control
    bool PrintMonoBlack = true;

    ObjectEvent ObjectClick;
    ObjectEvent ObjectFocus;
    ObjectEvent ObjectBlur;
    ObjectEvent ObjectChange;
    FileBrowseEvent FileBrowse;

private:
    void applyTabSequence();

    ThtmlForm* currentForm_ = nullptr;
    std::vector<TFormControlObj*> tabSequence_;
};

} // namespace htmlview
