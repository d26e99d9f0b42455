/*
 * An item delegate that draws a cell's value as a check box and toggles it on a click or Space.
 * isTicked reads "1" or "true" in any case as ticked; paint draws the cell without its text and
 * centres the style's indicator in it; editorEvent writes the opposite boolean through setData.
 */
#include "widgets/CheckBoxDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace widgets {

bool CheckBoxDelegate::isTicked(const QVariant& value)
{
    const QString text = value.toString();
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Text is cleared so the value itself is not drawn beside the box.
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    QStyleOptionButton box;
    box.state =
        (option.state & QStyle::State_Enabled) | (isTicked(index.data()) ? QStyle::State_On : QStyle::State_Off);
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget);
    // Moves the indicator so its centre meets the cell's centre: a 16-pixel indicator at (0,0) has
    // centre (7,7), so in a cell centred at (50,20) it lands at (43,13).
    box.rect = QRect(option.rect.center() - indicator.center() + indicator.topLeft(), indicator.size());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                                   const QModelIndex& index)
{
    // Cells that cannot be edited pass the event on unchanged.
    if (!(index.flags() & Qt::ItemIsEditable))
        return false;
    // Only a left-button release or a Space press toggles, so one click toggles once; other events
    // go on to the view.
    const bool click =
        event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (!click && !space)
        return false;
    // Writes a bool, whatever type the cell held before.
    model->setData(index, !isTicked(index.data()), Qt::EditRole);
    return true;
}

} // namespace widgets
