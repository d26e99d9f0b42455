#pragma once

#include <QImage>
#include <QRect>

// The box around the pixels of the picture inside the area that are darker than the grey level.
inline QRect inkBox(const QImage& image, const QRect& area, int grayBelow = 80)
{
    QRect ink;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < grayBelow)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
