/*
 * Names a form control object by the first class, in a fixed list, that it can be cast to. Tests
 * use this to compare the controls a page built as one short string.
 */
#include "ControlKinds.h"

#include "TcxButtonFormControlObj.h"
#include "TcxCheckBoxFormControlObj.h"
#include "TcxComboFormControlObj.h"
#include "TcxDateTimeFormControlObj.h"
#include "TcxEditFormControlObj.h"
#include "TcxListBoxFormControlObj.h"
#include "TcxRadioButtonFormControlObj.h"
#include "TcxTextAreaFormControlObj.h"
#include "htmlview/ViewerControls.h"

// The casts run in order and the first match wins. A control whose class derives from more than
// one listed class takes the earlier name.
QString kindOf(htmlview::TFormControlObj* control)
{
    if (dynamic_cast<TcxEditFormControlObj*>(control))
        return QStringLiteral("edit");
    if (dynamic_cast<htmlview::TButtonFormControlObj*>(control))
        return QStringLiteral("browse");
    if (dynamic_cast<TcxButtonFormControlObj*>(control))
        return QStringLiteral("button");
    if (dynamic_cast<TcxRadioButtonFormControlObj*>(control))
        return QStringLiteral("radio");
    if (dynamic_cast<TcxCheckBoxFormControlObj*>(control))
        return QStringLiteral("checkbox");
    if (dynamic_cast<TcxDateTimeFormControlObj*>(control))
        return QStringLiteral("date");
    if (dynamic_cast<TcxComboFormControlObj*>(control))
        return QStringLiteral("combo");
    if (dynamic_cast<TcxListBoxFormControlObj*>(control))
        return QStringLiteral("listbox");
    if (dynamic_cast<TcxTextAreaFormControlObj*>(control))
        return QStringLiteral("textarea");
    if (dynamic_cast<htmlview::THiddenFormControlObj*>(control))
        return QStringLiteral("hidden");
    if (dynamic_cast<htmlview::TImageFormControlObj*>(control))
        return QStringLiteral("image");
    // A null control also ends here, because every dynamic_cast of null yields null.
    return QStringLiteral("?");
}
