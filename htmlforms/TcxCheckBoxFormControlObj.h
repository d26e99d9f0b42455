#pragma once

#include "htmlview/TFormControlObj.h"

#include <QCheckBox>
#include <memory>

// The check box editor: a box without caption.
class TcxFormCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
};

// A checkbox input: submits name=value while checked, its value "checked" when the tag gives none.
class TcxCheckBoxFormControlObj : public htmlview::TFormControlObj {
public:
    TcxCheckBoxFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L);
    ~TcxCheckBoxFormControlObj() override;

    QWidget* TheControl() const override;
    void CheckChangedOnExit() override;
    void KeepEnterState() override;
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ResetToValue() override;
    void SetData(int Index, const QString& V) override;
    // Checks the box when one of the values is its own: quick for many boxes of one name.
    QStringList SetSavedValues(const htmlview::SavedValues& values) override;
    // Unchecks: saved data without the box's name leaves it unchecked.
    void SetDataInit() override;

    bool Checked() const;
    void SetChecked(bool value);

    bool WasChecked = false;
    bool IsChecked = false; // the checked attribute

private:
    std::unique_ptr<TcxFormCheckBox> FControl;
};
