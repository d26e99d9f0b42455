/*
 * Reads a typed date and builds a widget of a line edit beside a drop-down button, whose only
 * state is the edit's text. setDate writes that text, typedDate reads it back through
 * readTypedDate, and showCalendar opens a popup calendar on that date, or on today. The calendar
 * is created on first use as a child and then kept. A date clicked or activated in it hides the
 * popup and goes through the virtual pick, which by default writes it with setDate.
 */
#include "widgets/DateLineEdit.h"

#include "sysutils/DateTimeText.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace widgets {

std::optional<QDate> readTypedDate(const QString& text)
{
    const QChar separator = sysutils::formatSettings().dateSeparator;
    QString written = text.trimmed();
    const bool digitsOnly =
        std::all_of(written.cbegin(), written.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Bare digits get a separator after the second and the fourth digit: "251224" becomes "25",
    // separator, "12", separator, "24". Only six or eight digits are filled in this way.
    if (digitsOnly && (written.size() == 6 || written.size() == 8))
        written = written.left(2) + separator + written.mid(2, 2) + separator + written.mid(4);
    // Text with no separator at all, such as five bare digits, is never a date.
    if (!written.contains(separator))
        return std::nullopt;
    const auto value = sysutils::tryStrToDateTime(written);
    // A parsed value whose time is not midnight is more than a date, so it is refused.
    if (!value || value->time() != QTime(0, 0))
        return std::nullopt;
    return value->date();
}

DateLineEdit::DateLineEdit(QWidget* parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this))
    , button_(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    setSizePolicy(edit_->sizePolicy());
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, &DateLineEdit::showCalendar);
}

QString DateLineEdit::text() const
{
    return edit_->text();
}

void DateLineEdit::setDate(std::optional<QDate> date)
{
    edit_->setText(date ? sysutils::dateToStr(sysutils::DateTime::fromDate(*date)) : QString());
}

void DateLineEdit::setReadOnly(bool readOnly)
{
    edit_->setReadOnly(readOnly);
    // The button works only when the widget is both enabled and editable; changeEvent checks the
    // same two conditions when the enabled state changes.
    button_->setEnabled(!readOnly && isEnabled());
}

void DateLineEdit::pick(const QDate& date)
{
    setDate(date);
}

void DateLineEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        button_->setEnabled(isEnabled() && !edit_->isReadOnly());
    QWidget::changeEvent(event);
}

void DateLineEdit::showCalendar()
{
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        const auto picked = [this](const QDate& date) {
            calendar_->hide();
            pick(date);
        };
        connect(calendar_, &QCalendarWidget::clicked, this, picked);
        connect(calendar_, &QCalendarWidget::activated, this, picked);
    }
    const QDate shown = typedDate().value_or(QDate::currentDate());
    calendar_->setSelectedDate(shown);
    calendar_->setCurrentPage(shown.year(), shown.month());
    // Placed just below the widget's bottom-left corner, in screen coordinates, because the popup
    // is a window of its own.
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

} // namespace widgets
