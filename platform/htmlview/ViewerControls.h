#pragma once

#include "htmlview/TFormControlObj.h"

#include <QFont>
#include <memory>

class QPushButton;

namespace htmlview {

// The viewer's own controls that every page keeps, whatever factory makes the others.

// A hidden input: takes no room and always submits its name=value.
class THiddenFormControlObj : public TFormControlObj {
public:
    using TFormControlObj::TFormControlObj;

    bool Hidden() const override { return true; }
    bool GetSubmission(int Index, QString& S) override;
    // A saved value replaces the value.
    void SetData(int Index, const QString& V) override;
};

// An image input: a box on the page that, when clicked, submits its form with the click's
// position as name.x and name.y. Pictures are not loaded: the box shows the alt text.
class TImageFormControlObj : public TFormControlObj {
public:
    using TFormControlObj::TFormControlObj;

    int Height() const override;
    int Width() const override;
    bool GetSubmission(int Index, QString& S) override;
    void ProcessProperties(const TProperties& Prop) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;

    void DrawImage(QPainter& canvas, const QRect& box) const;
    // Submits the form with the click's position inside the image, then forgets the click.
    void ImageClick(const QPoint& position);

    int XPos = 0;
    int YPos = 0;
    bool Clicked = false;

private:
    QSize naturalSize() const;

    QFont font_;
};

// The viewer's push button, used for the Browse button of a file input: a click hands the
// edit's text to the document's FileBrowse handler and writes back the name it chooses.
class TButtonFormControlObj : public TFormControlObj {
public:
    TButtonFormControlObj(ThtDocument* AMasterList, const AttributeList& L, const QFont& font);
    ~TButtonFormControlObj() override;

    QWidget* TheControl() const override;
    void SetHeightWidth() override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;

    WhichType Which = WhichType::Browse;
    TFormControlObj* MyEdit = nullptr;

private:
    void ButtonClick();

    std::unique_ptr<QPushButton> button_;
};

} // namespace htmlview
