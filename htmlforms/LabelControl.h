#pragma once

#include <QWidget>

class QPainter;

// A label that shows its caption turned by an angle (degrees, counter-clockwise), placed in its
// area by a horizontal and a vertical alignment, over a transparent background.
class LabelControl : public QWidget {
    Q_OBJECT

public:
    explicit LabelControl(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    int angle() const { return angle_; }
    void setAngle(int angle);
    // Paints the caption with the painter's origin at the label's top-left corner: on any device
    // the text takes the size and place it takes on the screen.
    void paintCaption(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    int angle_ = 0;
};
