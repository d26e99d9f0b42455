#pragma once

#include <QTableView>

namespace widgets {

// The table of a data grid: a text in place of rows when there are none, the whole text of
// a cell as a hint when the cell cuts it, Delete emptying an editable cell, and access to the
// cell editor that is open.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

    void setEmptyText(const QString& text);
    const QString& emptyText() const { return emptyText_; }

    // The editor open on a cell, nullptr for none.
    QWidget* cellEditor() const;
    // Hands what the open editor holds to the model; the editor stays open.
    void commitCellEditor();
    // Closes the open editor without handing on what it holds.
    void closeCellEditor();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString emptyText_;
};

} // namespace widgets
