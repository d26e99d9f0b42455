#pragma once

#include "htmlview/TOptionsFormControlObj.h"

#include <QComboBox>
#include <functional>
#include <memory>

// A drop-down list whose opening is reported before the list shows.
class PopupComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void()> OnPopup;

protected:
    void showPopup() override;
};

// A select without multiple or a size above 1: a fixed drop-down list of the options that
// submits the selected option's value.
class TcxComboFormControlObj : public htmlview::TOptionsFormControlObj {
public:
    TcxComboFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L,
                           const htmlview::TProperties& Prop);
    ~TcxComboFormControlObj() override;

    QWidget* TheControl() const override;
    void CheckChangedOnExit() override;
    void KeepEnterState() override;
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ProcessProperties(const htmlview::TProperties& Prop) override;
    // Rebuilds the items from the options, selecting the last option marked selected, or the first.
    void ResetToValue() override;
    // Selects the last option whose value equals V without regard to case; no match changes nothing.
    void SetData(int Index, const QString& V) override;
    void SetHeightWidth() override;

    int EnterIndex = -1;

private:
    std::unique_ptr<PopupComboBox> FControl;
};
