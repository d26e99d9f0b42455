/*
 * Implements the drop-down select on a PopupComboBox, a QComboBox that calls OnPopup before
 * opening its list; the call is used here as the form-control click. Items are loaded from
 * FOptions only in ResetToValue, which refills the list. SetData and GetSubmission map between
 * list indexes and option values by position, so they depend on that refill having happened.
 */
#include "TcxComboFormControlObj.h"

#include "EditorLook.h"
#include "WheelScrollsPage.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace htmlview;

void PopupComboBox::showPopup()
{
    // OnPopup may be unset; the list opens either way.
    if (OnPopup)
        OnPopup();
    QComboBox::showPopup();
}

TcxComboFormControlObj::TcxComboFormControlObj(ThtDocument* AMasterList, const AttributeList& L,
                                               const TProperties& Prop)
    : TOptionsFormControlObj(AMasterList, L)
    , FControl(std::make_unique<PopupComboBox>(AMasterList->PPanel))
{
    FControl->setFont(Prop.Font);
    FFont = Prop.Font;
    // Not editable, so the current text is always one of the items.
    FControl->setEditable(false);
    FControl->setGeometry(-4000, 0, 120, FControl->sizeHint().height());
    FControl->setEnabled(!Disabled);
    WireEditorEvents(FControl.get(), false);
    ScrollPageUnlessFocused(FControl.get());
    FControl->OnPopup = [this] { FormControlClick(); };
}

TcxComboFormControlObj::~TcxComboFormControlObj() = default;

QWidget* TcxComboFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxComboFormControlObj::CheckChangedOnExit()
{
    // Indexes are compared, so picking another option and coming back to the first before leaving
    // notifies nothing.
    if (FControl->currentIndex() != EnterIndex)
        NotifyChange();
}

void TcxComboFormControlObj::KeepEnterState()
{
    EnterIndex = FControl->currentIndex();
}

bool TcxComboFormControlObj::GetSubmission(int Index, QString& S)
{
    const int selected = FControl->currentIndex();
    // Index 0 yields one line even with nothing selected, in that case with an empty S. Example:
    // name "city" with selected value "Roma" gives "city=Roma". Higher indexes end the submission.
    S = Index == 0 && selected >= 0 ? FName + u'=' + FOptions.Value(selected) : QString();
    return Index == 0;
}

void TcxComboFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    const QRect rect(X1, Y1, Width(), Height());
    DrawSunkenFrame(Canvas, rect, EditorColor(FControl.get()), Disabled, MasterList->IsMonochrome(Canvas.device()));
    // Inset 4 pixels on each side, but 1 pixel past the bottom (-4 + 5). Example: a 100x24 rect at
    // 0,0 gives a text rect at 4,4, 92 wide and 21 high.
    const QRect text = rect.adjusted(4, 4, -4, -4 + 5);
    Canvas.setFont(FControl->font());
    if (FControl->currentIndex() >= 0)
        WriteText(Canvas, text.left(), text.top(), FControl->currentText(), text);
}

void TcxComboFormControlObj::ProcessProperties(const TProperties& Prop)
{
    TOptionsFormControlObj::ProcessProperties(Prop);
    // Only a valid colour from the properties replaces the editor's colour.
    if (BkColor.isValid())
        SetEditorColor(FControl.get(), BkColor);
}

void TcxComboFormControlObj::ResetToValue()
{
    FControl->clear();
    // The last option marked selected wins. With none marked the first is chosen, and with no
    // options the combo has no current item (-1).
    int selected = -1;
    for (int i = 0; i < FOptions.Count(); ++i) {
        FControl->addItem(FOptions.Strings(i));
        if (FOptions.Selected(i))
            selected = i;
    }
    FControl->setCurrentIndex(selected >= 0 ? selected : FOptions.Count() > 0 ? 0 : -1);
}

void TcxComboFormControlObj::SetData(int, const QString& V)
{
    int match = -1;
    // When values repeat, the last match wins; no match leaves the selection as it was.
    for (int i = 0; i < FOptions.Count() && i < FControl->count(); ++i)
        if (FOptions.Value(i).compare(V, Qt::CaseInsensitive) == 0)
            match = i;
    if (match >= 0)
        FControl->setCurrentIndex(match);
}

void TcxComboFormControlObj::SetHeightWidth()
{
    // A tag height below 10 pixels is replaced by the combo's natural height.
    const int height = FHeight >= 10 ? FHeight : FControl->sizeHint().height();
    const int width = StartWidth(*this, FControl.get(), 10, [this]() -> qint64 {
        // The widest option with 10 pixels to spare, beside the list's button.
        QStyleOptionComboBox option;
        option.initFrom(FControl.get());
        option.frame = FControl->hasFrame();
        // Example: Longest at 80 gives a text size 90 wide, and the style then adds the frame and
        // the arrow button around it.
        const QSize text(Longest + 10, QFontMetrics(FControl->font()).height());
        return FControl->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, FControl.get()).width();
    });
    // Only the height is bounded here; the width is used as StartWidth returned it.
    FControl->resize(width, BoundedExtent(height));
}
