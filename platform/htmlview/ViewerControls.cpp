/*
 * Implements the viewer's own controls. A hidden input submits one name=value line and takes a
 * saved value as its value. An image input sizes itself from its attributes or its alt text, draws
 * a box with that text, and a click submits its form with the click point. The Browse button owns
 * a push button on the page panel and, on a click, hands its edit to the document's file chooser.
 */
#include "htmlview/ViewerControls.h"

#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"
#include "htmlview/ThtmlForm.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace htmlview {

bool THiddenFormControlObj::GetSubmission(int Index, QString& S)
{
    S = Index == 0 ? FName + u'=' + FValue : QString();
    return Index == 0;
}

void THiddenFormControlObj::SetData(int, const QString& V)
{
    FValue = V;
}

QSize TImageFormControlObj::naturalSize() const
{
    const QFontMetrics metrics(font_);
    const QString alt = AttributeValue(QStringLiteral("alt"));
    const int width = Attributes.number(QStringLiteral("width"));
    const int height = Attributes.number(QStringLiteral("height"));
    // A width or height attribute of 1 or more wins, then the alt text plus padding, then 20. With
    // no attributes and alt "Go", the box is the text's advance plus 8 wide and the font's height
    // plus 6 high.
    return QSize(width >= 1      ? width
                 : alt.isEmpty() ? 20
                                 : metrics.horizontalAdvance(alt) + 8,
                 height >= 1     ? height
                 : alt.isEmpty() ? 20
                                 : metrics.height() + 6);
}

int TImageFormControlObj::Height() const
{
    return FHeight >= 1 ? FHeight : naturalSize().height();
}

int TImageFormControlObj::Width() const
{
    // A percentage width is not resolved here, so it falls back to the natural width.
    return FWidth >= 1 && !PercentWidth ? FWidth : naturalSize().width();
}

bool TImageFormControlObj::GetSubmission(int Index, QString& S)
{
    S.clear();
    // Only a click in progress submits: index 0 answers name.x, index 1 answers name.y, and index
    // 2 ends the list.
    if (!Clicked || Index > 1)
        return false;
    S = Index == 0 ? FName + QStringLiteral(".x=") + QString::number(XPos)
                   : FName + QStringLiteral(".y=") + QString::number(YPos);
    return true;
}

void TImageFormControlObj::ProcessProperties(const TProperties& Prop)
{
    TFormControlObj::ProcessProperties(Prop);
    font_ = Prop.Font;
}

void TImageFormControlObj::Draw(QPainter&, int, int)
{
    // The page draws the box itself, on screen and in print alike.
}

void TImageFormControlObj::DrawImage(QPainter& canvas, const QRect& box) const
{
    canvas.setPen(QColor(128, 128, 128));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(box.adjusted(0, 0, -1, -1));
    canvas.setFont(font_);
    canvas.setPen(Qt::black);
    canvas.drawText(box, Qt::AlignCenter, AttributeValue(QStringLiteral("alt")));
}

void TImageFormControlObj::ImageClick(const QPoint& position)
{
    FormControlClick();
    XPos = position.x();
    YPos = position.y();
    // Clicked is true only around SubmitTheForm, which collects the lines at once, so a later
    // GetFormSubmission gives no position.
    Clicked = true;
    MyForm->SubmitTheForm(QString());
    Clicked = false;
}

TButtonFormControlObj::TButtonFormControlObj(ThtDocument* AMasterList, const AttributeList& L, const QFont& font)
    : TFormControlObj(AMasterList, L)
    , button_(std::make_unique<QPushButton>(QStringLiteral("Browse..."), AMasterList->PPanel))
{
    button_->setFont(font);
    // The button sits far off the panel's left edge until the layout places it.
    button_->setGeometry(-4000, 0, 120, button_->sizeHint().height());
    button_->setEnabled(!Disabled);
    WireEditorEvents(button_.get(), false);
    QObject::connect(button_.get(), &QPushButton::clicked, this, [this] { ButtonClick(); });
}

TButtonFormControlObj::~TButtonFormControlObj() = default;

QWidget* TButtonFormControlObj::TheControl() const
{
    return button_.get();
}

void TButtonFormControlObj::SetHeightWidth()
{
    const QFontMetrics metrics(button_->font());
    const int textHeight = metrics.height();
    // The height is the text height plus 8, or FHeight when that is taller.
    button_->resize(metrics.horizontalAdvance(button_->text()) + 20,
                    textHeight + 8 > FHeight ? textHeight + 8 : FHeight);
}

void TButtonFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    const QRect rect(X1, Y1, Width(), Height());
    const bool monochrome = MasterList->IsMonochrome(Canvas.device());
    // On a one-bit printer the face is white so that it prints without grey.
    DrawRaisedFrame(Canvas, rect, monochrome ? QColor(Qt::white) : InterfaceColors::current().buttonFace, false,
                    monochrome);
    Canvas.setFont(button_->font());
    Canvas.setPen(Qt::black);
    Canvas.drawText(rect, Qt::AlignCenter, button_->text());
}

void TButtonFormControlObj::ButtonClick()
{
    FormControlClick();
    MasterList->BrowseFile(MyEdit);
}

} // namespace htmlview
