/*
 * Implements a test form control that keeps its state in a QLineEdit on the document's panel, plus
 * the factory that chooses hidden, image or probe controls. Submission, reset, restore and sizing
 * all go through that one editor, which starts with FValue as its text.
 */
#include "ProbeControl.h"

#include "htmlview/ThtDocument.h"
#include "htmlview/ViewerControls.h"
#include "sysutils/Exception.h"

#include <QPainter>

using namespace htmlview;

ProbeControl::ProbeControl(ThtDocument* document, const AttributeList& L)
    : TFormControlObj(document, L)
    , editor_(std::make_unique<QLineEdit>(FValue, document->PPanel))
{
    // An x of -4000 keeps the editor outside the visible panel.
    editor_->setGeometry(-4000, 0, 100, 20);
}

bool ProbeControl::GetSubmission(int Index, QString& S)
{
    // Only index 0 yields a pair: name q with text abc gives "q=abc"; any other index clears S and
    // returns false.
    S = Index == 0 ? FName + u'=' + editor_->text() : QString();
    return Index == 0;
}

void ProbeControl::Draw(QPainter& Canvas, int X1, int Y1)
{
    Canvas.fillRect(QRect(X1, Y1, Width(), Height()), Qt::black);
}

void ProbeControl::ResetToValue()
{
    editor_->setText(FValue);
}

void ProbeControl::SetData(int Index, const QString& V)
{
    if (V == u"fail")
        throw sysutils::Exception(QStringLiteral("cannot take it"));
    restored << QStringLiteral("%1:%2").arg(Index).arg(V);
    editor_->setText(V);
}

void ProbeControl::SetHeightWidth()
{
    // A percent width gives 10 px; otherwise an FWidth of 50 gives 50, and an FWidth of 5 falls
    // back to 100.
    editor_->resize(PercentWidth ? 10 : FWidth >= 10 ? FWidth : 100, 20);
}

TFormControlObj* MakeProbeControls(TElemSymb, ThtDocument* AMasterList, const AttributeList& L, ControlPlace& Place,
                                   const TProperties&)
{
    const QString type = L.value(QStringLiteral("type")).toLower();
    if (type == u"hidden")
        return new THiddenFormControlObj(AMasterList, L);
    if (type == u"image") {
        auto* image = new TImageFormControlObj(AMasterList, L);
        Place.AddImage(image);
        return image;
    }
    auto* probe = new ProbeControl(AMasterList, L);
    Place.AddFormControl(probe);
    return probe;
}
