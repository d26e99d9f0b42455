/*
 * Keeps the page's forms, controls and tab order and passes what the controls report on to the
 * viewer. Forms open and close as form tags are met, and CurrentForm makes a Get form on demand.
 * ApplyTabOrder builds the tab sequence and chains the editors' focus along it, and SetTabOrderOf
 * moves one control and chains again.
 */
#include "htmlview/ThtDocument.h"

#include "htmlview/TFormControlObj.h"
#include "htmlview/THtmlViewer.h"
#include "htmlview/ThtmlForm.h"

#include <QLineEdit>
#include <QPaintDevice>
#include <QWidget>
#include <algorithm>

namespace htmlview {

ThtDocument::ThtDocument(THtmlViewer* owner, QWidget* pagePanel)
    : TheOwner(owner)
    , PPanel(pagePanel)
{
}

ThtDocument::~ThtDocument()
{
    Clear();
}

void ThtDocument::Clear()
{
    IDNameList.Clear();
    TabOrderList.clear();
    tabSequence_.clear();
    currentForm_ = nullptr;
    // FormControlList is already empty while the controls are deleted, and every editor is
    // detached before any control is deleted.
    const std::vector<TFormControlObj*> controls = std::exchange(FormControlList, {});
    for (TFormControlObj* control : controls)
        control->DetachEditor();
    for (TFormControlObj* control : controls)
        delete control;
    htmlFormList.clear();
}

ThtmlForm& ThtDocument::CurrentForm()
{
    // Controls before the first form tag share this one form until BeginForm replaces it. After
    // EndForm, the next control outside a form gets a fresh form.
    if (!currentForm_)
        BeginForm(QStringLiteral("Get"), QString(), QString(), QString());
    return *currentForm_;
}

void ThtDocument::BeginForm(const QString& Method, const QString& Action, const QString& Target, const QString& EncType)
{
    htmlFormList.push_back(std::make_unique<ThtmlForm>(this, Method, Action, Target, EncType));
    currentForm_ = htmlFormList.back().get();
}

void ThtDocument::EndForm()
{
    currentForm_ = nullptr;
}

void ThtDocument::ApplyTabOrder()
{
    std::vector<std::pair<int, TFormControlObj*>> ordered = TabOrderList;
    // stable_sort keeps page order among equal tabindex values. Controls without an editor are
    // left out.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    tabSequence_.clear();
    for (const auto& [tabIndex, control] : ordered)
        if (control->TheControl())
            tabSequence_.push_back(control);
    // The rest follow in page order. The find stops a control already placed by its tabindex from
    // appearing twice.
    for (TFormControlObj* control : FormControlList)
        if (control->TheControl() && std::find(tabSequence_.begin(), tabSequence_.end(), control) == tabSequence_.end())
            tabSequence_.push_back(control);
    applyTabSequence();
}

int ThtDocument::TabOrderOf(const TFormControlObj* control) const
{
    const auto found = std::find(tabSequence_.begin(), tabSequence_.end(), control);
    return found == tabSequence_.end() ? -1 : static_cast<int>(found - tabSequence_.begin());
}

void ThtDocument::SetTabOrderOf(TFormControlObj* control, int position)
{
    const auto found = std::find(tabSequence_.begin(), tabSequence_.end(), control);
    if (found == tabSequence_.end())
        return;
    tabSequence_.erase(found);
    // The position counts after removal and is clamped, so -1 puts the control first and a large
    // number puts it last.
    position = std::clamp(position, 0, static_cast<int>(tabSequence_.size()));
    tabSequence_.insert(tabSequence_.begin() + position, control);
    applyTabSequence();
}

void ThtDocument::applyTabSequence()
{
    // Each editor is chained after the previous one. With fewer than two nothing is set.
    for (size_t i = 1; i < tabSequence_.size(); ++i)
        QWidget::setTabOrder(tabSequence_[i - 1]->TheControl(), tabSequence_[i]->TheControl());
}

void ThtDocument::PostFormSubmit(const ThtmlForm& form, const QStringList& results)
{
    if (TheOwner)
        TheOwner->PostFormSubmit(form, results);
}

void ThtDocument::ControlEntered(TFormControlObj* control)
{
    if (TheOwner && control->TheControl())
        TheOwner->ensureWidgetVisible(control->TheControl());
}

void ThtDocument::BrowseFile(TFormControlObj* edit)
{
    auto* editor = edit ? qobject_cast<QLineEdit*>(edit->TheControl()) : nullptr;
    if (!FileBrowse || !editor)
        return;
    QString fileName = editor->text();
    FileBrowse(TheOwner, edit, fileName);
    editor->setText(fileName);
}

bool ThtDocument::IsMonochrome(const QPaintDevice* device) const
{
    return PrintMonoBlack && device && device->depth() == 1;
}

} // namespace htmlview
