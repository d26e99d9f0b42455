#pragma once

#include <QDateEdit>

// A date editor that can also be empty: it then shows nothing. Delete or Backspace over the
// whole text empties it; the calendar of an empty editor opens on the current month.
class DateEdit : public QDateEdit {
public:
    explicit DateEdit(QWidget* parent);

    bool isEmpty() const { return date() == minimumDate(); }
    void clearDate() { setDate(minimumDate()); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
