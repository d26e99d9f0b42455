#include "widgets/BoundDateEdit.h"

#include "db/Field.h"
#include "sysutils/DateTimeText.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace widgets {

BoundDateEdit::BoundDateEdit(QWidget* parent)
    : QWidget(parent)
    , BoundControl(this)
    , edit_(new QLineEdit(this))
    , button_(new QToolButton(this))
{
    setInputWidget(*edit_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    setSizePolicy(edit_->sizePolicy());
    edit_->setReadOnly(true);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setEnabled(false);
    connect(edit_, &QLineEdit::textEdited, this, [this] { typed(*edit_); });
    connect(button_, &QToolButton::clicked, this, &BoundDateEdit::showCalendar);
}

QString BoundDateEdit::text() const
{
    return edit_->text();
}

void BoundDateEdit::showField(const db::Field* field)
{
    edit_->setText(field && !field->isNull() ? sysutils::dateToStr(field->toDateTime()) : QString());
}

void BoundDateEdit::writeField(db::Field& field)
{
    field.setText(edit_->text().trimmed());
}

void BoundDateEdit::setModifiable(bool modifiable)
{
    edit_->setReadOnly(!modifiable);
    button_->setEnabled(modifiable && isEnabled());
}

void BoundDateEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        button_->setEnabled(isEnabled() && !edit_->isReadOnly());
    QWidget::changeEvent(event);
}

void BoundDateEdit::showCalendar()
{
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(calendar_, &QCalendarWidget::clicked, this, &BoundDateEdit::picked);
        connect(calendar_, &QCalendarWidget::activated, this, &BoundDateEdit::picked);
    }
    const auto typed = sysutils::tryStrToDateTime(edit_->text());
    calendar_->setSelectedDate(typed ? typed->date() : QDate::currentDate());
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void BoundDateEdit::picked(const QDate& date)
{
    calendar_->hide();
    const QString text = sysutils::dateToStr(sysutils::DateTime::fromDate(date));
    if (!beginChange())
        return;
    edit_->setText(text);
    setModified();
    commit();
}

} // namespace widgets
