/*
 * Implements the checkbox input around a caption-less TcxFormCheckBox. The tag's checked attribute
 * is kept in IsChecked and restored by ResetToValue. SetDataInit unchecks the box, and SetData or
 * SetSavedValues then check it when a value matches. KeepEnterState and CheckChangedOnExit compare
 * the state on entering and on leaving, so checking and then unchecking within one visit notifies
 * nothing.
 */
#include "TcxCheckBoxFormControlObj.h"

#include "EditorLook.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/SavedValues.h"
#include "htmlview/ThtDocument.h"

#include <QPainter>

using namespace htmlview;

TcxCheckBoxFormControlObj::TcxCheckBoxFormControlObj(ThtDocument* AMasterList, const AttributeList& L)
    : TFormControlObj(AMasterList, L)
    , IsChecked(L.has(QStringLiteral("checked")))
    , FControl(std::make_unique<TcxFormCheckBox>(AMasterList->PPanel))
{
    if (FValue.isEmpty())
        FValue = QStringLiteral("checked");
    FormAlign = ABaseline;
    FControl->setGeometry(-4000, 0, 16, 16);
    GroupAlone(FControl.get());
    FControl->setChecked(IsChecked);
    FControl->setEnabled(!Disabled);
    WireEditorEvents(FControl.get(), false);
    QObject::connect(FControl.get(), &QCheckBox::clicked, this, [this] { FormControlClick(); });
}

TcxCheckBoxFormControlObj::~TcxCheckBoxFormControlObj() = default;

QWidget* TcxCheckBoxFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxCheckBoxFormControlObj::CheckChangedOnExit()
{
    if (FControl->isChecked() != WasChecked)
        NotifyChange();
}

void TcxCheckBoxFormControlObj::KeepEnterState()
{
    WasChecked = FControl->isChecked();
}

bool TcxCheckBoxFormControlObj::GetSubmission(int Index, QString& S)
{
    // Only index 0 can give a line, and only while checked; otherwise the result is false with an
    // empty S.
    const bool line = Index == 0 && FControl->isChecked();
    S = line ? FName + u'=' + FValue : QString();
    return line;
}

void TcxCheckBoxFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    const QRect rect(X1, Y1, Width(), Height());
    DrawSunkenFrame(Canvas, rect, Qt::white, Disabled, MasterList->IsMonochrome(Canvas.device()));
    if (!FControl->isChecked())
        return;
    const int middle = Y1 + rect.height() / 2;
    Canvas.setPen(QPen(Qt::black, 1));
    // The tick has two strokes, from 3 to 5 pixels in dipping 4 below the middle, then up to 11
    // pixels in rising 4 above it.
    const QPoint tick[] = {QPoint(X1 + 3, middle), QPoint(X1 + 5, middle + 4), QPoint(X1 + 11, middle - 4)};
    Canvas.drawPolyline(tick, 3);
}

void TcxCheckBoxFormControlObj::ResetToValue()
{
    FControl->setChecked(IsChecked);
}

// The match ignores case and only ever checks the box. Example: "ON" against FValue "on" checks
// it, and a mismatch leaves it as it was.
void TcxCheckBoxFormControlObj::SetData(int, const QString& V)
{
    if (V.compare(FValue, Qt::CaseInsensitive) == 0)
        FControl->setChecked(true);
}

QStringList TcxCheckBoxFormControlObj::SetSavedValues(const SavedValues& values)
{
    // The result is always an empty list, so the box never reports a value as refused.
    if (values.contains(FValue))
        FControl->setChecked(true);
    return {};
}

void TcxCheckBoxFormControlObj::SetDataInit()
{
    FControl->setChecked(false);
}

bool TcxCheckBoxFormControlObj::Checked() const
{
    return FControl->isChecked();
}

void TcxCheckBoxFormControlObj::SetChecked(bool value)
{
    FControl->setChecked(value);
}
