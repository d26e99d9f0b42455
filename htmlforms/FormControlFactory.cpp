/*
 * Turns the viewer's form tags into control objects. AddFormControl picks the class by tag and,
 * for inputs, by the lower-cased type through makeInput. It then places the result on the page by
 * that same type: image inputs are added as images, file inputs go through placeFileInput with a
 * Browse button, hidden inputs are not placed at all, and every other control is added as a form
 * control. The caller receives the control in each case, placed or not.
 */
#include "FormControlFactory.h"

#include "TcxButtonFormControlObj.h"
#include "TcxCheckBoxFormControlObj.h"
#include "TcxComboFormControlObj.h"
#include "TcxDateTimeFormControlObj.h"
#include "TcxEditFormControlObj.h"
#include "TcxListBoxFormControlObj.h"
#include "TcxRadioButtonFormControlObj.h"
#include "TcxTextAreaFormControlObj.h"
#include "htmlview/ThtDocument.h"
#include "htmlview/ViewerControls.h"

using namespace htmlview;

namespace {

// The comparisons expect Typ already lower-cased. An empty Typ, from a tag without a type, fails
// every test and reaches the text edit at the end.
TFormControlObj* makeInput(ThtDocument* AMasterList, const AttributeList& L, const QString& Typ,
                           const TProperties& Prop)
{
    if (Typ == u"text" || Typ == u"password" || Typ == u"file")
        return new TcxEditFormControlObj(AMasterList, L, Typ, Prop);
    if (Typ == u"submit" || Typ == u"reset" || Typ == u"button")
        return new TcxButtonFormControlObj(AMasterList, L, Typ, Prop);
    if (Typ == u"radio")
        return new TcxRadioButtonFormControlObj(AMasterList, L);
    if (Typ == u"checkbox")
        return new TcxCheckBoxFormControlObj(AMasterList, L);
    if (Typ == u"hidden")
        return new THiddenFormControlObj(AMasterList, L);
    if (Typ == u"image")
        return new TImageFormControlObj(AMasterList, L);
    if (Typ == u"datetime")
        return new TcxDateTimeFormControlObj(AMasterList, L, Prop);
    // Any other word, such as "number" or "email", also gets a plain text edit.
    return new TcxEditFormControlObj(AMasterList, L, Typ, Prop);
}

// The file input's edit with the viewer's Browse button beside it.
void placeFileInput(TcxEditFormControlObj* edit, ThtDocument* AMasterList, const AttributeList& L, ControlPlace& Place,
                    const TProperties& Prop)
{
    // The edit is added before the button, so the Browse button follows it in the place.
    Place.AddFormControl(edit);
    auto* browse = new TButtonFormControlObj(AMasterList, L, Prop.Font);
    browse->MyEdit = edit;
    Place.AddFormControl(browse);
    // Only a non-empty id enters the document's ID list, and it names the edit, not the button.
    if (!edit->FID.isEmpty())
        AMasterList->IDNameList.AddObject(edit->FID, edit);
    // Both the stored value and the shown text are cleared, so a value attribute on a file input
    // never appears.
    edit->FValue.clear();
    edit->SetText(QString());
}

} // namespace

TFormControlObj* AddFormControl(TElemSymb Which, ThtDocument* AMasterList, const AttributeList& L, ControlPlace& Place,
                                const TProperties& Prop)
{
    // typ stays empty for select and textarea, so the placement below adds them as ordinary form
    // controls.
    QString typ;
    TFormControlObj* control = nullptr;
    if (Which == SelectSy) {
        // Example: size="4" gives 4 > 1 and a list box; size="1" without multiple gives a
        // drop-down.
        if (L.has(QStringLiteral("multiple")) || L.number(QStringLiteral("size")) > 1)
            control = new TcxListBoxFormControlObj(AMasterList, L, Prop);
        else
            control = new TcxComboFormControlObj(AMasterList, L, Prop);
    } else if (Which == InputSy) {
        if (const QString* type = L.find(QStringLiteral("type")))
            typ = type->toLower();
        control = makeInput(AMasterList, L, typ, Prop);
    } else {
        control = new TcxTextAreaFormControlObj(AMasterList, L, Prop);
    }
    // The casts hold because makeInput builds a TImageFormControlObj for "image" and a
    // TcxEditFormControlObj for "file".
    if (typ == u"image")
        Place.AddImage(static_cast<TImageFormControlObj*>(control));
    else if (typ == u"file")
        placeFileInput(static_cast<TcxEditFormControlObj*>(control), AMasterList, L, Place, Prop);
    else if (typ != u"hidden")
        Place.AddFormControl(control);
    // A hidden input comes back unplaced, but it is still returned like every other control.
    return control;
}
