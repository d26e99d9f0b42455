#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace widgets {

// Up and down arrows beside a line edit, stepping the whole number the edit shows, as the
// platform's up-down control: a click (or the Up and Down keys in the edit) reads the edit's
// number (the position when the edit holds none), steps it by one within the range and writes
// it back in plain decimal digits. Promote a QWidget to it in Designer, then:
//
//     ui->udNumber->setBuddy(ui->edNumber);
//     ui->udNumber->setRange(0, 100000);
//     ui->udNumber->setPosition(58); // the edit shows "58"
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return buddy_; }
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    // Kept within the range; the buddy shows it.
    void setPosition(int position);
    void stepBy(int steps);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QPointer<QLineEdit> buddy_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace widgets
