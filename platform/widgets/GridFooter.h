#pragma once

#include <QHash>
#include <QWidget>

class QTableView;

namespace widgets {

// The band below a grid's rows that shows the columns' summaries under their columns.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    explicit GridFooter(QTableView& view, QWidget* parent = nullptr);

    // Section -> text.
    void setTexts(const QHash<int, QString>& texts);
    QString text(int logicalIndex) const { return texts_.value(logicalIndex); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView& view_;
    QHash<int, QString> texts_;
};

} // namespace widgets
