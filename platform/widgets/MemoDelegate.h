#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// Paints a grid cell of a text of several lines by its first line only.
class MemoDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QString firstLine(const QString& text);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

} // namespace widgets
