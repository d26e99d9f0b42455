#pragma once

#include <QHash>
#include <QHeaderView>
#include <QSet>

class QLineEdit;

namespace widgets {

// A grid's column headers with an optional filter row below the captions. Until the user
// clicks it (or while every filter is empty and no filter cell has the focus) the row
// shows its prompt; a click opens one filter cell per filterable column.
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit GridHeader(QWidget* parent = nullptr);

    // Captions wrapped on at least this many lines, more when a caption needs them.
    void setCaptionLines(int lines);
    void setFilterRow(const QString& prompt);
    bool hasFilterRow() const { return !prompt_.isEmpty(); }
    void setFilterable(int logicalIndex, bool filterable);
    // Section -> text; empty texts are left out.
    QHash<int, QString> filterTexts() const;
    void setFilterText(int logicalIndex, const QString& text);
    // The filter cell of a section once the row is open, else nullptr.
    QLineEdit* filterEditor(int logicalIndex) const { return editors_.value(logicalIndex); }
    // Opens the filter cells and puts the focus in the one of a section.
    void openFilterRow(int logicalIndex);

    QSize sizeHint() const override;
    // Widens every section too narrow for its caption: wrapped captions break only between
    // words, others show on one line.
    void fitCaptions();

signals:
    // The user confirmed a filter text (Enter or leaving the cell).
    void filterChanged();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int captionHeight() const;
    QString caption(int logicalIndex) const;
    // The caption's height with as few lines as asked for.
    int leastCaptionHeight() const;
    // Where the style writes the caption of a section of that width.
    QRect captionRect(int logicalIndex, int width) const;
    // The least width of a section that shows its caption whole.
    int captionWidth(int logicalIndex) const;
    int filterHeight() const;
    bool inFilterRow(const QPoint& position) const;
    bool showsPrompt() const;
    void placeEditors();
    void editorDone(int logicalIndex);
    void closeFilterRowWhenLeft();

    int captionLines_ = 1;
    QString prompt_;
    QSet<int> notFilterable_;
    QHash<int, QString> texts_;
    QHash<int, QLineEdit*> editors_;
    bool open_ = false;
    int promptOffset_ = 0;
};

} // namespace widgets
