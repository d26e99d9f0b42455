/*
 * Builds a page radio button whose checked state and grouping are handled here, not by Qt.
 * TcxFormRadioButton keeps its own flag and changes focus policy with it. The control object joins
 * the form's group for its name when it is constructed. A click unchecks the other members of the
 * group first and then lets each of them report its change. Restoring and resetting set the flags
 * quietly, without any click handler.
 */
#include "TcxRadioButtonFormControlObj.h"

#include "EditorLook.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/SavedValues.h"
#include "htmlview/ThtDocument.h"
#include "htmlview/ThtmlForm.h"

#include <QPainter>
#include <QPointer>

using namespace htmlview;

TcxFormRadioButton::TcxFormRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    // With auto-exclusion off, Qt leaves other radios alone; UncheckOthersOfGroup does that
    // instead.
    setAutoExclusive(false);
    GroupAlone(this);
}

void TcxFormRadioButton::SetChecked(bool value)
{
    // Setting an unchanged value does nothing, and OnClick runs only when the button becomes
    // checked.
    if (value == FChecked)
        return;
    store(value);
    if (value && OnClick)
        OnClick();
}

void TcxFormRadioButton::SetCheckedQuietly(bool value)
{
    if (value != FChecked)
        store(value);
}

void TcxFormRadioButton::store(bool value)
{
    FChecked = value;
    // Only a checked button takes focus by Tab; an unchecked one takes it only by click.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
    setChecked(value);
}

// A click calls this in place of a toggle, so clicking a checked button leaves it checked. The
// clicked signal that follows leads to RadioClick.
void TcxFormRadioButton::nextCheckState()
{
    SetCheckedQuietly(true);
}

TcxRadioButtonFormControlObj::TcxRadioButtonFormControlObj(ThtDocument* AMasterList, const AttributeList& L)
    : TRadioButtonFormControlAbsObj(AMasterList, L)
    , IsChecked(L.has(QStringLiteral("checked")))
    , FControl(std::make_unique<TcxFormRadioButton>(AMasterList->PPanel))
{
    FormAlign = ABaseline;
    FControl->setGeometry(-4000, 0, 16, 16);
    FControl->IDName = FName;
    FControl->setEnabled(!Disabled);
    WireEditorEvents(FControl.get(), false);
    std::vector<TRadioButtonFormControlAbsObj*>& group = MyForm->RadioGroup(FName);
    // A checked radio takes over the group, so of several marked checked, the last one built stays
    // checked.
    if (IsChecked) {
        for (TRadioButtonFormControlAbsObj* member : group) {
            auto* radio = groupMember(member);
            radio->FControl->SetCheckedQuietly(false);
            radio->IsChecked = false;
            radio->SetTabStop(false);
        }
    } else {
        // An unchecked radio gets the tab stop only when it is the first of its group.
        SetTabStop(group.empty());
    }
    group.push_back(this);
    FControl->SetCheckedQuietly(IsChecked);
    // Checking from code (through OnClick) and clicking with the mouse both reach RadioClick.
    FControl->OnClick = [this] { RadioClick(); };
    QObject::connect(FControl.get(), &QRadioButton::clicked, this, [this] { RadioClick(); });
}

TcxRadioButtonFormControlObj::~TcxRadioButtonFormControlObj() = default;

TcxRadioButtonFormControlObj* TcxRadioButtonFormControlObj::groupMember(TRadioButtonFormControlAbsObj* member)
{
    // Only these radio buttons enter the form's groups.
    return static_cast<TcxRadioButtonFormControlObj*>(member);
}

std::vector<QPointer<TcxRadioButtonFormControlObj>> TcxRadioButtonFormControlObj::UncheckOthersOfGroup()
{
    std::vector<QPointer<TcxRadioButtonFormControlObj>> unchecked;
    // A radio with no name belongs to no group.
    if (FName.isEmpty())
        return unchecked;
    for (TRadioButtonFormControlAbsObj* member : MyForm->RadioGroup(FName)) {
        if (member == this)
            continue;
        auto* radio = groupMember(member);
        radio->FControl->SetCheckedQuietly(false);
        radio->SetTabStop(false);
        // QPointer lets RadioClick see which of these radios were freed while change handlers ran.
        unchecked.emplace_back(radio);
    }
    return unchecked;
}

void TcxRadioButtonFormControlObj::RadioClick()
{
    // Change handlers run scripts that may load another page and free this form: the group is
    // unchecked first, then each radio still there reports its change.
    const QPointer<TcxRadioButtonFormControlObj> self(this);
    for (const QPointer<TcxRadioButtonFormControlObj>& radio : UncheckOthersOfGroup()) {
        // Each radio compares its state with the state it had on entry, so only those that were
        // checked report a change.
        if (radio)
            radio->CheckChangedOnExit();
    }
    if (self)
        FormControlClick();
}

void TcxRadioButtonFormControlObj::RestoreChecked()
{
    UncheckOthersOfGroup();
    FControl->SetCheckedQuietly(true);
}

QWidget* TcxRadioButtonFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxRadioButtonFormControlObj::CheckChangedOnExit()
{
    if (FControl->Checked() != WasChecked)
        NotifyChange();
}

void TcxRadioButtonFormControlObj::KeepEnterState()
{
    WasChecked = FControl->Checked();
}

bool TcxRadioButtonFormControlObj::GetSubmission(int Index, QString& S)
{
    const bool line = Index == 0 && FControl->Checked();
    S = line ? FName + u'=' + FValue : QString();
    return line;
}

void TcxRadioButtonFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    const bool monochrome = MasterList->IsMonochrome(Canvas.device());
    const QRect circle(X1, Y1, 14, 14);
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setPen(Qt::white);
    // Disabled shows in the button-face colour, except on a monochrome device.
    Canvas.setBrush(Disabled && !monochrome ? InterfaceColors::current().buttonFace : QColor(Qt::white));
    Canvas.drawEllipse(circle);
    const int penWidth = monochrome ? 1 : 2;
    // The arcs are drawn half a pen width inside the circle, so the stroke stays within its 14 ×
    // 14 box.
    const QRectF inside = QRectF(circle).adjusted(penWidth / 2.0, penWidth / 2.0, -penWidth / 2.0, -penWidth / 2.0);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QPen(monochrome ? QColor(Qt::black) : InterfaceColors::current().buttonShadow, penWidth));
    // Qt angles are in sixteenths of a degree. The shadow covers 45° to 225° (upper left), and the
    // light grey covers the other half.
    Canvas.drawArc(inside, 45 * 16, 180 * 16);
    Canvas.setPen(QPen(monochrome ? QColor(Qt::black) : QColor(192, 192, 192), penWidth));
    Canvas.drawArc(inside, 225 * 16, 180 * 16);
    if (FControl->Checked()) {
        Canvas.setPen(Qt::NoPen);
        Canvas.setBrush(Qt::black);
        // A 4 × 4 dot at an offset of 5 is centred in the 14-pixel circle.
        Canvas.drawEllipse(QRect(X1 + 5, Y1 + 5, 4, 4));
    }
}

void TcxRadioButtonFormControlObj::ResetToValue()
{
    // Only this radio's flag is set, quietly; the other members of the group are not touched.
    FControl->SetCheckedQuietly(IsChecked);
}

void TcxRadioButtonFormControlObj::SetData(int, const QString& V)
{
    if (V.compare(FValue, Qt::CaseInsensitive) == 0)
        RestoreChecked();
}

QStringList TcxRadioButtonFormControlObj::SetSavedValues(const SavedValues& values)
{
    if (values.contains(FValue))
        RestoreChecked();
    return {};
}

bool TcxRadioButtonFormControlObj::GetChecked() const
{
    return FControl->Checked();
}

void TcxRadioButtonFormControlObj::SetChecked(bool value)
{
    FControl->SetChecked(value);
}

QColor TcxRadioButtonFormControlObj::Color() const
{
    return FControl->palette().color(QPalette::Window);
}

void TcxRadioButtonFormControlObj::SetColor(const QColor& value)
{
    QPalette palette = FControl->palette();
    palette.setColor(QPalette::Window, value);
    FControl->setPalette(palette);
    // Without automatic background fill, the Window colour would not be painted.
    FControl->setAutoFillBackground(true);
}
