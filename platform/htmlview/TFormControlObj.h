#pragma once

#include "htmlview/AttributeList.h"
#include "htmlview/TIDObject.h"
#include "htmlview/TProperties.h"

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QString>

class QPainter;
class QWidget;

namespace htmlview {

class SavedValues;
class ThtDocument;
class ThtmlForm;

// A form control of the page: an input, select or textarea tag with its editor window on the
// page panel. It takes its name, value, state and style from its tag, and answers the form's
// requests: its submission lines, a saved value back, a reset to the page's value, its size for
// the layout and a picture of itself for printing.
//
// Creating one enters it in the document's control list (which owns it), in its form, in the ID
// list under its id and in the tab-order list when its tabindex is 1 or more. A control outside
// any form joins the form the document makes for it.
class TFormControlObj : public QObject, public TIDObject {
public:
    TFormControlObj(ThtDocument* AMasterList, const AttributeList& L);
    ~TFormControlObj() override;

    int GetYPosition() const override { return YValue; }
    bool FreedByIDList() const override { return false; }

    // The editor window; null for controls without one.
    virtual QWidget* TheControl() const { return nullptr; }
    virtual int Height() const;
    virtual int Left() const;
    virtual int TabOrder() const;
    virtual bool TabStop() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual bool Hidden() const { return false; }
    // Called when the editor loses the focus and the tag has an onchange text: notifies the
    // document's ObjectChange handler when the value differs from the one kept on entry.
    virtual void CheckChangedOnExit() {}
    // Called when the editor gets the focus and the tag has an onchange text.
    virtual void KeepEnterState() {}
    virtual void SetHeight(int value);
    virtual void SetLeft(int value);
    virtual void SetTabOrder(int value);
    virtual void SetTabStop(bool value);
    virtual void SetTop(int value);
    virtual void SetWidth(int value);
    // The Index-th line the control adds to a submission; false when there is none.
    virtual bool GetSubmission(int Index, QString& S);
    // Paints the control at (X1, Y1) when the page is printed or previewed.
    virtual void Draw(QPainter& Canvas, int X1, int Y1);
    virtual void Hide();
    // Takes width, height, vertical alignment and background colour from the tag's style.
    virtual void ProcessProperties(const TProperties& Prop);
    // Returns to the page's initial value.
    virtual void ResetToValue() {}
    // Takes the Index-th saved value of the control's name.
    virtual void SetData(int Index, const QString& V);
    // Takes all the saved values of the control's name; by default each goes to SetData with
    // its index. Answers the values the control refused (SetData raised), having tried the rest.
    virtual QStringList SetSavedValues(const SavedValues& values);
    // Prepares for SetData calls.
    virtual void SetDataInit() {}
    // Sizes the editor for the layout.
    virtual void SetHeightWidth() {}
    virtual void Show();

    // The value of the named attribute of the tag; empty when absent.
    QString AttributeValue(const QString& name) const { return Attributes.value(name); }
    // Whether the layout may show the editor (Hide and Show of scripts decide).
    bool ShowIt() const { return showIt_; }
    // Stops hearing the editor's events, before the document frees the control.
    void DetachEditor();

    QString FName;
    QString FValue; // the initial value
    QString FID;
    QString FTitle;
    bool Disabled = false;
    bool Readonly = false;
    QString OnChangeMessage;
    QString OnClickMessage;
    QString OnFocusMessage;
    QString OnBlurMessage;
    ThtmlForm* MyForm = nullptr;
    ThtDocument* MasterList = nullptr;
    AlignmentType FormAlign = ABottom;
    int FWidth = 0;
    bool PercentWidth = false;
    int FHeight = 0;
    QColor BkColor; // invalid when the style gives none
    QPixmap PaintBitmap;
    AttributeList Attributes;
    int YValue = 0; // the control's top on the page, set by the layout

protected:
    // Routes the focus entry and exit of the editor (or of the part of it that takes the focus)
    // to EnterEvent and ExitEvent; with clicks, its mouse clicks to FormControlClick.
    void WireEditorEvents(QWidget* editor, bool clicks);
    // The editor got the focus: the viewer shows it, the ObjectFocus handler hears of it, and
    // KeepEnterState runs when the tag has an onchange text.
    void EnterEvent();
    void ExitEvent();
    void FormControlClick();
    // Tells the document's ObjectChange handler that the value changed.
    void NotifyChange();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showIt_ = true;
    QWidget* focusSource_ = nullptr;
    QWidget* clickSource_ = nullptr;
};

// The kinds of push buttons.
enum class WhichType { Submit, ResetB, Button, Browse };

// A radio button: its checked state is its own, read and written through these.
class TRadioButtonFormControlAbsObj : public TFormControlObj {
public:
    using TFormControlObj::TFormControlObj;
    virtual bool GetChecked() const = 0;
    virtual void SetChecked(bool value) = 0;
};

// A text area: the parser hands it the text between its tags piece by piece.
class TTextAreaFormControlAbsObj : public TFormControlObj {
public:
    using TFormControlObj::TFormControlObj;
    virtual void AddStr(const QString& S) = 0;
};

} // namespace htmlview
