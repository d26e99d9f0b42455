#include "LabelControl.h"

#include <QPainter>
#include <QtMath>

LabelControl::LabelControl(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void LabelControl::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void LabelControl::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void LabelControl::setAngle(int angle)
{
    angle_ = angle;
    update();
}

void LabelControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCaption(painter);
}

void LabelControl::paintCaption(QPainter& painter) const
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    // A size in points grows with the device's resolution; a printer's painter is already scaled
    // from screen pixels, so the font is given the size that comes out as on the screen.
    QFont font = this->font();
    if (const QPaintDevice* device = painter.device(); font.pointSizeF() > 0 && device && device != this)
        font.setPointSizeF(font.pointSizeF() * logicalDpiY() / device->logicalDpiY());
    painter.setFont(font);
    const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    // Measured on the screen, so that the layout is the screen's on every device.
    const QSize text = fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), int(horizontal), caption_).size();
    // The box the turned text takes, placed by the alignment.
    const double radians = qDegreesToRadians(double(angle_));
    const double turnedWidth = qAbs(text.width() * qCos(radians)) + qAbs(text.height() * qSin(radians));
    const double turnedHeight = qAbs(text.width() * qSin(radians)) + qAbs(text.height() * qCos(radians));
    double x = 0;
    if (alignment_ & Qt::AlignHCenter)
        x = (width() - turnedWidth) / 2;
    else if (alignment_ & Qt::AlignRight)
        x = width() - turnedWidth;
    double y = 0;
    if (alignment_ & Qt::AlignVCenter)
        y = (height() - turnedHeight) / 2;
    else if (alignment_ & Qt::AlignBottom)
        y = height() - turnedHeight;
    painter.translate(x + turnedWidth / 2, y + turnedHeight / 2);
    painter.rotate(-angle_);
    // Unclipped: printer fonts may run a little wider than the screen measured.
    painter.drawText(QRectF(-text.width() / 2.0, -text.height() / 2.0, text.width(), text.height()),
                     int(horizontal) | Qt::TextDontClip, caption_);
}
