#pragma once

#include "htmlview/TFormControlObj.h"

#include <memory>

class QPushButton;

// A submit, reset or plain button input. Its caption is its value: "Submit", "Reset" or
// "Button" when the tag gives none.
class TcxButtonFormControlObj : public htmlview::TFormControlObj {
public:
    TcxButtonFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L, const QString& Typ,
                            const htmlview::TProperties& Prop);
    ~TcxButtonFormControlObj() override;

    QWidget* TheControl() const override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void SetHeightWidth() override;

    // Acts as a click, by Which: submits the form with the button's name=value (when it has a
    // name), resets the form's controls, or browses for the edit's file.
    void ButtonClick();

    htmlview::WhichType Which = htmlview::WhichType::Button;
    htmlview::TFormControlObj* MyEdit = nullptr;

private:
    std::unique_ptr<QPushButton> FControl;
};
