/*
 * Shows a select's options in a list widget, either with single selection or, with multiple,
 * extended selection. ResetToValue() rebuilds the items from FOptions, and SetData() reselects
 * them from saved lines. GetSubmission() submits one option per index. KeepEnterState() records
 * the item count and the first 51 selection flags, and CheckChangedOnExit() compares against that
 * record. SetHeightWidth() fixes LBSize, which Draw() also uses to decide how many rows to print.
 */
#include "TcxListBoxFormControlObj.h"

#include "EditorLook.h"
#include "WheelScrollsPage.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>

using namespace htmlview;

TcxListBoxFormControlObj::TcxListBoxFormControlObj(ThtDocument* AMasterList, const AttributeList& L,
                                                   const TProperties& Prop)
    : TOptionsFormControlObj(AMasterList, L)
    , multiple_(L.has(QStringLiteral("multiple")))
    , FControl(std::make_unique<QListWidget>(AMasterList->PPanel))
{
    ApplyTagStyle(FControl.get(), Prop);
    FFont = Prop.Font;
    FControl->setSelectionMode(multiple_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    FControl->setGeometry(-4000, 0, 120, 60);
    FControl->setEnabled(!Disabled);
    WireEditorEvents(FControl.get(), true);
    ScrollPageUnlessFocused(FControl.get());
}

TcxListBoxFormControlObj::~TcxListBoxFormControlObj() = default;

QWidget* TcxListBoxFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxListBoxFormControlObj::CheckChangedOnExit()
{
    bool changed = FControl->count() != EnterItems;
    // Only as many items as EnterSelected holds (51) are compared, and a different item count
    // alone already counts as a change.
    for (int i = 0; !changed && i < FControl->count() && i < int(EnterSelected.size()); ++i)
        changed = FControl->item(i)->isSelected() != EnterSelected[size_t(i)];
    if (changed)
        NotifyChange();
}

void TcxListBoxFormControlObj::KeepEnterState()
{
    EnterItems = FControl->count();
    // Every entry of the array is written, so entries past the item count become false instead of
    // keeping old flags.
    for (size_t i = 0; i < EnterSelected.size(); ++i)
        EnterSelected[i] = int(i) < FControl->count() && FControl->item(int(i))->isSelected();
}

bool TcxListBoxFormControlObj::GetSubmission(int Index, QString& S)
{
    S.clear();
    // Any index within the items answers true, even when the item is unselected and S stays empty.
    // The first index past the end answers false.
    if (Index < 0 || Index >= FControl->count())
        return false;
    if (FControl->item(Index)->isSelected())
        S = FName + u'=' + FOptions.Value(Index);
    return true;
}

void TcxListBoxFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    const QRect rect(X1, Y1, Width(), Height());
    const bool framed = HasFrame(FControl.get());
    const int inset = framed ? 4 : 2;
    if (framed)
        DrawSunkenFrame(Canvas, rect, EditorColor(FControl.get()), Disabled, MasterList->IsMonochrome(Canvas.device()));
    else
        DrawPlainBox(Canvas, rect, EditorColor(FControl.get()));
    Canvas.setFont(FControl->font());
    // Rows are spaced by the font's pixel size, at least 1.
    const int lineHeight = std::max(1, QFontInfo(FControl->font()).pixelSize());
    const QRect text = rect.adjusted(inset, inset, -inset, -inset);
    // itemAt gives no item on an empty list, and row() of it is -1, which is clamped to 0.
    const int top = std::max(0, FControl->row(FControl->itemAt(0, 0)));
    // For example, a top of 3, an LBSize of 4 and 5 items print rows 3 and 4.
    const int last = std::min(FControl->count(), top + std::max(LBSize, 1));
    for (int row = top; row < last; ++row)
        WriteText(Canvas, text.left(), text.top() + (row - top) * lineHeight, FControl->item(row)->text(), text);
}

void TcxListBoxFormControlObj::ProcessProperties(const TProperties& Prop)
{
    TOptionsFormControlObj::ProcessProperties(Prop);
    if (BkColor.isValid())
        SetEditorColor(FControl.get(), BkColor);
}

void TcxListBoxFormControlObj::ResetToValue()
{
    FControl->clear();
    int selected = -1;
    for (int i = 0; i < FOptions.Count(); ++i) {
        FControl->addItem(FOptions.Strings(i));
        // With single selection only the last option marked selected is kept.
        if (multiple_)
            FControl->item(i)->setSelected(FOptions.Selected(i));
        else if (FOptions.Selected(i))
            selected = i;
    }
    if (selected >= 0)
        FControl->setCurrentRow(selected);
    if (!FControl->currentItem() && FControl->count() > 0)
        FControl->setCurrentRow(0, multiple_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
    FControl->scrollToTop();
}

void TcxListBoxFormControlObj::SetData(int Index, const QString& V)
{
    if (Index == 0 && FControl->count() > 0) {
        // Index 0 is the first saved line, so earlier choices are cleared only once, before the
        // lines are matched.
        FControl->setCurrentRow(0, multiple_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
        if (multiple_)
            FControl->clearSelection();
    }
    // Matching stops at the shorter of the options and the items.
    for (int i = 0; i < FOptions.Count() && i < FControl->count(); ++i) {
        if (FOptions.Value(i).compare(V, Qt::CaseInsensitive) != 0)
            continue;
        if (multiple_)
            FControl->item(i)->setSelected(true);
        else
            FControl->setCurrentRow(i);
    }
    FControl->scrollToTop();
}

void TcxListBoxFormControlObj::SetHeightWidth()
{
    // A size of 0 would hide the list: it counts as no size.
    if (LBSize < 1)
        LBSize = std::clamp(FOptions.Count(), 1, 8);
    const QFontMetrics metrics(FControl->font());
    const int rowHeight = std::max(metrics.height(), FControl->count() > 0 ? FControl->sizeHintForRow(0) : 0);
    const int frame = 2 * FControl->frameWidth();
    // An FHeight of 10 or more is kept as it is. Otherwise, a 16-pixel row, an LBSize of 4 and a
    // 1-pixel frame give 16 × 4 + 2 = 66.
    const int height = FHeight >= 10 ? FHeight : BoundedExtent(qint64(rowHeight) * LBSize + frame);
    const int width = StartWidth(*this, FControl.get(), 10, [this] { return qint64(ScrollBarWidth()) + Longest + 10; });
    FControl->resize(width, BoundedExtent(height));
}
