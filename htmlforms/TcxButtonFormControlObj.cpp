/*
 * Implements the push-button input. The constructor maps the type word to a WhichType, fills in
 * the default value, and builds a QPushButton on the document's panel at x = -4000. Clicks go
 * through ButtonClick, which calls FormControlClick and then acts by Which. SetHeightWidth sizes
 * the button from its font and caption. Draw paints a framed text on monochrome devices and a
 * grabbed picture of the button otherwise.
 */
#include "TcxButtonFormControlObj.h"

#include "EditorLook.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"
#include "htmlview/ThtmlForm.h"
#include "widgets/Failure.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

using namespace htmlview;

namespace {

// Any other word, including "button" and an empty one, gives a plain Button.
WhichType whichOf(const QString& Typ)
{
    if (Typ == u"submit")
        return WhichType::Submit;
    if (Typ == u"reset")
        return WhichType::ResetB;
    if (Typ == u"file")
        return WhichType::Browse;
    return WhichType::Button;
}

// Browse gets an empty value; its visible caption is set separately in the constructor.
QString defaultValue(WhichType which)
{
    switch (which) {
    case WhichType::Submit:
        return QStringLiteral("Submit");
    case WhichType::ResetB:
        return QStringLiteral("Reset");
    case WhichType::Browse:
        return QString();
    case WhichType::Button:
        break;
    }
    return QStringLiteral("Button");
}

} // namespace

TcxButtonFormControlObj::TcxButtonFormControlObj(ThtDocument* AMasterList, const AttributeList& L, const QString& Typ,
                                                 const TProperties& Prop)
    : TFormControlObj(AMasterList, L)
    , Which(whichOf(Typ))
    , FControl(std::make_unique<QPushButton>(AMasterList->PPanel))
{
    // A Browse button's value is emptied whatever the tag gave. The other kinds keep a non-empty
    // value attribute.
    if (FValue.isEmpty() || Which == WhichType::Browse)
        FValue = defaultValue(Which);
    FControl->setText(Which == WhichType::Browse ? QStringLiteral("Browse...") : FValue);
    FControl->setFont(Prop.Font);
    // The width of 120 lasts only until SetHeightWidth resizes the button.
    FControl->setGeometry(-4000, 0, 120, FControl->sizeHint().height());
    FControl->setEnabled(!Disabled);
    WireEditorEvents(FControl.get(), false);
    // A page value that a control refuses on reset is shown; the other controls are reset.
    QObject::connect(FControl.get(), &QPushButton::clicked, this, [this] { widgets::runGuarded([this] { ButtonClick(); }); });
}

TcxButtonFormControlObj::~TcxButtonFormControlObj() = default;

QWidget* TcxButtonFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxButtonFormControlObj::ButtonClick()
{
    // FormControlClick runs before the action, for every kind of button, the plain one included.
    FormControlClick();
    switch (Which) {
    case WhichType::ResetB:
        MyForm->ResetControls();
        break;
    case WhichType::Submit:
        // Example: name "go" with value "Submit" passes "go=Submit"; a nameless button passes an
        // empty string.
        MyForm->SubmitTheForm(FName.isEmpty() ? QString() : FName + u'=' + FValue);
        break;
    case WhichType::Browse:
        MasterList->BrowseFile(MyEdit);
        break;
    case WhichType::Button:
        break;
    }
}

void TcxButtonFormControlObj::SetHeightWidth()
{
    const QFontMetrics metrics(FControl->font());
    const int textHeight = metrics.height();
    // The height is the text height plus 8, unless FHeight is larger. Example: a 13-pixel font
    // gives 21, while an FHeight of 30 is kept.
    const int height = textHeight + 8 > FHeight ? textHeight + 8 : FHeight;
    // A tag width of at least 10 pixels is used unless it is a percentage. Otherwise the caption's
    // width plus 20 is used, so 60 pixels of text gives 80.
    const int width = FWidth >= 10 && !PercentWidth ? FWidth : metrics.horizontalAdvance(FControl->text()) + 20;
    FControl->resize(BoundedExtent(width), BoundedExtent(height));
}

void TcxButtonFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    const QRect rect(X1, Y1, Width(), Height());
    if (MasterList->IsMonochrome(Canvas.device())) {
        DrawRaisedFrame(Canvas, rect, Qt::white, false, true);
        Canvas.setFont(FControl->font());
        const QFontMetrics metrics = Canvas.fontMetrics();
        // Centres the value across the button's width.
        const int x = X1 + rect.width() / 2 - metrics.horizontalAdvance(FValue) / 2;
        WriteText(Canvas, x, Y1 + (rect.height() - metrics.height()) / 2, FValue, rect);
        return;
    }
    // A picture of the live button, taken once; a button that cannot be pictured leaves its
    // place empty.
    if (PaintBitmap.isNull())
        PaintBitmap = FControl->grab();
    if (!PaintBitmap.isNull())
        Canvas.drawPixmap(rect, PaintBitmap);
}
