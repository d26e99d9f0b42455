#pragma once

#include <QHeaderView>

namespace widgets {

// The narrow column left of a grid's rows that marks the current row: an arrow, or a star
// for a row being inserted.
class RowIndicator : public QHeaderView {
    Q_OBJECT

public:
    explicit RowIndicator(QWidget* parent = nullptr);

    // row: a row of the view, -1 for none.
    void setMark(int row, bool inserting);
    int markedRow() const { return row_; }

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int row_ = -1;
    bool inserting_ = false;
};

} // namespace widgets
