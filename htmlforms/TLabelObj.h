#pragma once

#include "htmlview/TIDObject.h"

#include <QString>

class LabelControl;

// A free text label of the page, made for an object tag of type "label" and entered in the
// document's ID list, which frees it; the label control stays with the panel that holds it.
// Alignments read and write as words: "left", "center" or "right"; "top", "center" or
// "bottom" (any case when written; an empty word counts as left or top, others are ignored).
class TLabelObj : public htmlview::TIDObject {
public:
    int GetYPosition() const override { return FYValue; }
    bool FreedByIDList() const override { return true; }

    // The label control's component name; a name that is not an identifier raises
    // "''%s'' is not a valid component name" and leaves the name as it was.
    QString Name() const;
    void SetName(const QString& value);
    QString caption() const;
    void Setcaption(const QString& value);
    QString HAlign() const;
    void SetHAlign(const QString& value);
    QString VAlign() const;
    void SetVAlign(const QString& value);
    int Angle() const;
    void SetAngle(int value);

    LabelControl* FLabel = nullptr;
    int FYValue = 0;
};
