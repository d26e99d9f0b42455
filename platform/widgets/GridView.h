#pragma once

#include <QTableView>

namespace widgets {

// The table of a data grid: a text in place of rows when there are none, and the whole
// text of a cell as a hint when the cell cuts it.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

    void setEmptyText(const QString& text);
    const QString& emptyText() const { return emptyText_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QString emptyText_;
};

} // namespace widgets
