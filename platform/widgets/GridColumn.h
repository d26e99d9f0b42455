#pragma once

#include <QObject>
#include <QString>

class QAbstractItemDelegate;

namespace db {
class DataSet;
} // namespace db

namespace widgets {

// One column of a data grid, a child of the grid named as the design names it, so that
// findChild<widgets::GridColumn*>("grGuestColAnno") finds it.
class GridColumn : public QObject {
    Q_OBJECT

public:
    enum class Summary { None, Sum, Count };

    GridColumn(const QString& name, const QString& fieldName, const QString& caption, QObject* parent);

    const QString& fieldName() const { return fieldName_; }
    const QString& caption() const { return caption_; }

    // Not shown, but kept (a summary of it is still computed).
    GridColumn& setHidden(bool hidden);
    bool isHidden() const { return hidden_; }
    // Values "1" (or true) shown as a ticked box, anything else as an empty one.
    GridColumn& setCheckBox(bool checkBox);
    bool isCheckBox() const { return checkBox_; }
    // Values shown as amounts ("12,50") and typed with the currency editor.
    GridColumn& setCurrency(bool currency);
    // Values that are keys of another data set's rows, each shown as its row's list field
    // and chosen from the list of them.
    GridColumn& setList(db::DataSet& list, const QString& keyField, const QString& listField);
    // A text of several lines shown by its first line; the hint shows it whole.
    GridColumn& setMemo(bool memo);
    // How the cells show and take their values; nullptr for plain text.
    QAbstractItemDelegate* delegate() const { return delegate_; }
    // What the footer shows under the column: the sum of its values, or how many rows have one.
    GridColumn& setSummary(Summary summary);
    Summary summary() const { return summary_; }
    GridColumn& setFilterable(bool filterable);
    bool isFilterable() const { return filterable_; }
    // Pixels; 0 fits the caption.
    GridColumn& setWidth(int width);
    int width() const { return width_; }

signals:
    void changed();

private:
    void setDelegate(QAbstractItemDelegate* delegate);

    QString fieldName_;
    QString caption_;
    bool hidden_ = false;
    bool checkBox_ = false;
    QAbstractItemDelegate* delegate_ = nullptr;
    Summary summary_ = Summary::None;
    bool filterable_ = true;
    int width_ = 0;
};

} // namespace widgets
