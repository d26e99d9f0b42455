#pragma once

#include "htmlview/TOptionsFormControlObj.h"

#include <array>
#include <memory>

class QListWidget;

// A select with multiple or a size above 1: a list of the options, of single or (with
// multiple) extended selection, that submits the value of every selected option.
class TcxListBoxFormControlObj : public htmlview::TOptionsFormControlObj {
public:
    TcxListBoxFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L,
                             const htmlview::TProperties& Prop);
    ~TcxListBoxFormControlObj() override;

    QWidget* TheControl() const override;
    void CheckChangedOnExit() override;
    void KeepEnterState() override;
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ProcessProperties(const htmlview::TProperties& Prop) override;
    void ResetToValue() override;
    // The first saved line makes the first item current (and, with multiple selection,
    // deselects all); each line then selects the options whose value equals it without regard
    // to case (single selection: the last match).
    void SetData(int Index, const QString& V) override;
    // Shows LBSize rows: without a size attribute (or with one below 1) the number of options,
    // from 1 to 8.
    void SetHeightWidth() override;

    int EnterItems = 0;
    std::array<bool, 51> EnterSelected{};

private:
    bool multiple_;
    std::unique_ptr<QListWidget> FControl;
};
