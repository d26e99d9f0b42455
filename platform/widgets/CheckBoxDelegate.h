#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// Paints a grid cell as a check box: ticked for "1" (or true), empty for anything else.
class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static bool isTicked(const QVariant& value);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace widgets
