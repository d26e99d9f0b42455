#include "widgets/UpDown.h"

#include "sysutils/StrToInt.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace widgets {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [button, arrow, step] : {std::tuple{up_, Qt::UpArrow, 1}, std::tuple{down_, Qt::DownArrow, -1}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // Half the buddy's height each, however large a tool button would like to be.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, step = step] { stepBy(step); });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UpDown::setBuddy(QLineEdit* buddy)
{
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_) {
        buddy_->installEventFilter(this);
        buddy_->setText(QString::number(position_));
    }
    updateGeometry();
}

void UpDown::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void UpDown::setPosition(int position)
{
    position_ = std::clamp(position, minimum_, maximum_);
    if (buddy_)
        buddy_->setText(QString::number(position_));
}

void UpDown::stepBy(int steps)
{
    int from = position_;
    if (buddy_)
        from = std::clamp(sysutils::strToInt(buddy_->text()).value_or(position_), minimum_, maximum_);
    setPosition(static_cast<int>(std::clamp<qint64>(qint64(from) + steps, minimum_, maximum_)));
}

QSize UpDown::sizeHint() const
{
    const int height = buddy_ ? buddy_->sizeHint().height() : 22;
    return {std::max(16, height * 2 / 3), height};
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    // The buddy is looked at only for a key press: while it is being destroyed it is no longer
    // a line edit, and reading the guarded pointer would cast it to one.
    if (event->type() == QEvent::KeyPress && watched == buddy_ && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace widgets
