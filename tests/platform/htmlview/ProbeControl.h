#pragma once

#include "htmlview/ControlPlace.h"
#include "htmlview/TFormControlObj.h"

#include <QLineEdit>
#include <QStringList>
#include <memory>

// A control that shows what the viewer asks of it: a line edit that submits name=text, records
// each restored value with its count, fails on the value "fail", and prints as a black box.
class ProbeControl : public htmlview::TFormControlObj {
public:
    ProbeControl(htmlview::ThtDocument* document, const htmlview::AttributeList& L);

    QWidget* TheControl() const override { return editor_.get(); }
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ResetToValue() override;
    void SetData(int Index, const QString& V) override;
    void SetDataInit() override { restored.clear(); }
    void SetHeightWidth() override;

    QLineEdit& editor() { return *editor_; }
    QStringList restored; // "count:value"

private:
    std::unique_ptr<QLineEdit> editor_;
};

// Hidden and image inputs get the viewer's own objects, every other tag a probe.
htmlview::TFormControlObj* MakeProbeControls(htmlview::TElemSymb Which, htmlview::ThtDocument* AMasterList,
                                             const htmlview::AttributeList& L, htmlview::ControlPlace& Place,
                                             const htmlview::TProperties& Prop);
