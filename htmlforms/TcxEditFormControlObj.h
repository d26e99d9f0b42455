#pragma once

#include "htmlview/TFormControlObj.h"

#include <memory>

class QLineEdit;

// A text, password or file input, or an input of a type the factory does not know: a
// single-line editor that submits name=text.
class TcxEditFormControlObj : public htmlview::TFormControlObj {
public:
    TcxEditFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L, const QString& Typ,
                          const htmlview::TProperties& Prop);
    ~TcxEditFormControlObj() override;

    QWidget* TheControl() const override;
    void CheckChangedOnExit() override;
    void KeepEnterState() override;
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ProcessProperties(const htmlview::TProperties& Prop) override;
    void ResetToValue() override;
    // With several saved lines of one name, the last wins.
    void SetData(int Index, const QString& V) override;
    void SetHeightWidth() override;

    QString Text() const;
    void SetText(const QString& value);

    // The visible width in characters: the size attribute's number when 1 or more; else, when
    // its text has a comma and a blank and the earlier of the two is not its first character,
    // the number before it (20 when that is none); else 15.
    int EditSize = 15;
    QString EnterContents;
    int tmAveCharWidth = 0;

private:
    std::unique_ptr<QLineEdit> FControl;
};

// The visible width in characters that a size attribute gives a text edit.
int EditSizeOf(const htmlview::AttributeList& L);
