/*
 * Holds the state and behaviour that all form controls share, whatever their editor widget. The
 * constructor reads the tag's attributes and enters the control in its form and in the document's
 * control, ID and tab-order lists. The geometry and tab-stop accessors pass through to the editor
 * from TheControl, giving zero or doing nothing when there is none. Subclasses call
 * WireEditorEvents once their editor exists and DetachEditor before it goes. Between those calls
 * the event filter turns focus changes and left clicks into calls to the document's handlers, each
 * passing the tag's message text.
 */
#include "htmlview/TFormControlObj.h"

#include "htmlview/SavedValues.h"
#include "htmlview/ThtDocument.h"
#include "htmlview/ThtmlForm.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace htmlview {

TFormControlObj::TFormControlObj(ThtDocument* AMasterList, const AttributeList& L)
    : FName(L.value(QStringLiteral("name")))
    , FValue(L.value(QStringLiteral("value")))
    , FID(L.value(QStringLiteral("id")))
    , FTitle(L.value(QStringLiteral("title")))
    , Readonly(L.has(QStringLiteral("readonly")))
    , OnChangeMessage(L.value(QStringLiteral("onchange")))
    , OnClickMessage(L.value(QStringLiteral("onclick")))
    , OnFocusMessage(L.value(QStringLiteral("onfocus")))
    , OnBlurMessage(L.value(QStringLiteral("onblur")))
    , MasterList(AMasterList)
    , Attributes(L)
{
    // A present disabled attribute disables the control unless it is "no" in any case or "0":
    // disabled="NO" leaves it enabled, while disabled="" disables it.
    if (const QString* disabled = L.find(QStringLiteral("disabled")))
        Disabled = disabled->compare(u"no", Qt::CaseInsensitive) != 0 && *disabled != u"0";
    // The control joins whichever form the document currently has open, so controls must be
    // created in page order.
    MyForm = &MasterList->CurrentForm();
    MyForm->ControlList.push_back(this);
    MasterList->FormControlList.push_back(this);
    if (!FID.isEmpty())
        MasterList->IDNameList.AddObject(FID, this);
    // A tabindex below 1 keeps the control out of the tab-order list, so it keeps the default
    // focus order.
    const int tabIndex = L.number(QStringLiteral("tabindex"));
    if (tabIndex >= 1)
        MasterList->TabOrderList.emplace_back(tabIndex, this);
}

TFormControlObj::~TFormControlObj() = default;

// Each geometry getter reads the editor widget and gives 0 for a control that has none.
int TFormControlObj::Height() const
{
    return TheControl() ? TheControl()->height() : 0;
}

int TFormControlObj::Left() const
{
    return TheControl() ? TheControl()->x() : 0;
}

int TFormControlObj::TabOrder() const
{
    // The document keeps the tab order, because it is ordered across all controls.
    return MasterList->TabOrderOf(this);
}

namespace {

// The part of an editor made of several widgets that takes the focus.
QWidget* focusTaker(QWidget* editor)
{
    // Follows the whole chain of focus proxies, so an editor whose proxy itself has a proxy ends
    // at the innermost widget.
    while (editor && editor->focusProxy())
        editor = editor->focusProxy();
    return editor;
}

} // namespace

bool TFormControlObj::TabStop() const
{
    const QWidget* taker = focusTaker(TheControl());
    // True only when the policy includes tab focus, as StrongFocus or TabFocus do, and false
    // without an editor.
    return taker && (taker->focusPolicy() & Qt::TabFocus);
}

int TFormControlObj::Top() const
{
    return TheControl() ? TheControl()->y() : 0;
}

int TFormControlObj::Width() const
{
    return TheControl() ? TheControl()->width() : 0;
}

void TFormControlObj::SetHeight(int value)
{
    if (QWidget* editor = TheControl())
        editor->resize(editor->width(), value);
}

void TFormControlObj::SetLeft(int value)
{
    if (QWidget* editor = TheControl())
        editor->move(value, editor->y());
}

void TFormControlObj::SetTabOrder(int value)
{
    MasterList->SetTabOrderOf(this, value);
}

void TFormControlObj::SetTabStop(bool value)
{
    if (QWidget* taker = focusTaker(TheControl()))
        taker->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TFormControlObj::SetTop(int value)
{
    if (QWidget* editor = TheControl())
        editor->move(editor->x(), value);
}

void TFormControlObj::SetWidth(int value)
{
    if (QWidget* editor = TheControl())
        editor->resize(value, editor->height());
}

bool TFormControlObj::GetSubmission(int, QString& S)
{
    // S is emptied even though no line is given, so a caller never reads a stale line.
    S.clear();
    return false;
}

void TFormControlObj::Draw(QPainter&, int, int) {}

void TFormControlObj::Hide()
{
    // The flag is kept even without an editor, so ShowIt still reports the script's choice to the
    // layout.
    showIt_ = false;
    if (QWidget* editor = TheControl())
        editor->hide();
}

void TFormControlObj::Show()
{
    showIt_ = true;
    if (QWidget* editor = TheControl())
        editor->show();
}

void TFormControlObj::ProcessProperties(const TProperties& Prop)
{
    // A percent width over 100 is dropped: 150% leaves PercentWidth false and FWidth 0, 50% gives
    // PercentWidth true and FWidth 50, and a pixel width of 200 gives 200.
    PercentWidth = Prop.PercentWidth && Prop.Width <= 100;
    FWidth = Prop.PercentWidth && !PercentWidth ? 0 : Prop.Width;
    if (Prop.Height > 0)
        FHeight = std::max(0, Prop.Height - Prop.BorderTop - Prop.BorderBottom);
    BkColor = Prop.BackgroundColor;
    if (Prop.VerticalAlign)
        FormAlign = *Prop.VerticalAlign;
}

void TFormControlObj::SetData(int, const QString&) {}

QStringList TFormControlObj::SetSavedValues(const SavedValues& values)
{
    QStringList refused;
    const QStringList& list = values.list();
    for (int index = 0; index < list.size(); ++index) {
        // A value whose SetData throws a std::exception is recorded and the loop goes on; other
        // exception types propagate.
        try {
            SetData(index, list.at(index));
        } catch (const std::exception&) {
            refused << list.at(index);
        }
    }
    return refused;
}

void TFormControlObj::WireEditorEvents(QWidget* editor, bool clicks)
{
    focusSource_ = editor;
    editor->installEventFilter(this);
    if (!clicks)
        return;
    clickSource_ = editor;
    // A scroll area's mouse events arrive at its viewport, so clicks are filtered there while
    // focus is still watched on the editor.
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(editor)) {
        clickSource_ = scrollArea->viewport();
        clickSource_->installEventFilter(this);
    }
}

void TFormControlObj::DetachEditor()
{
    // Disconnects the editor's signals and removes both filters, so no event reaches the control
    // once the document frees it.
    if (QWidget* editor = TheControl())
        editor->disconnect(this);
    // A compound editor's signals come from the part that takes the focus; it may still emit
    // (losing the focus) while its parent is being destroyed.
    if (focusSource_) {
        focusSource_->disconnect(this);
        focusSource_->removeEventFilter(this);
    }
    focusSource_ = nullptr;
    if (clickSource_)
        clickSource_->removeEventFilter(this);
    clickSource_ = nullptr;
}

bool TFormControlObj::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == focusSource_)
            EnterEvent();
        break;
    case QEvent::FocusOut:
        if (watched == focusSource_)
            ExitEvent();
        break;
    case QEvent::MouseButtonRelease:
        // Only a left-button release counts as a click.
        if (watched == clickSource_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            FormControlClick();
        break;
    default:
        break;
    }
    // Returns false so that the editor still handles every event it sees.
    return false;
}

void TFormControlObj::EnterEvent()
{
    // The viewer is told first. The state for onchange is kept last, after the focus handler may
    // have run.
    MasterList->ControlEntered(this);
    if (MasterList->ObjectFocus && !OnFocusMessage.isEmpty())
        MasterList->ObjectFocus(MasterList->TheOwner, this, OnFocusMessage);
    if (!OnChangeMessage.isEmpty())
        KeepEnterState();
}

void TFormControlObj::ExitEvent()
{
    // The change check runs before the blur handler, so ObjectChange is heard before ObjectBlur.
    if (!OnChangeMessage.isEmpty())
        CheckChangedOnExit();
    if (MasterList->ObjectBlur && !OnBlurMessage.isEmpty())
        MasterList->ObjectBlur(MasterList->TheOwner, this, OnBlurMessage);
}

void TFormControlObj::FormControlClick()
{
    if (MasterList->ObjectClick && !OnClickMessage.isEmpty())
        MasterList->ObjectClick(MasterList->TheOwner, this, OnClickMessage);
}

void TFormControlObj::NotifyChange()
{
    // Notifies even when the onchange text is empty; only a missing handler stops it.
    if (MasterList->ObjectChange)
        MasterList->ObjectChange(MasterList->TheOwner, this, OnChangeMessage);
}

} // namespace htmlview
