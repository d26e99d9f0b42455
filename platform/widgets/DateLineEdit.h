#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace widgets {

// The date a person typed: in the process-wide short date format, or its digits alone
// ("25122024", "251224"); nothing for any other text.
std::optional<QDate> readTypedDate(const QString& text);

// A date typed as text, kept as typed, or picked from a drop-down calendar in Italian that
// opens on the typed date, or on today when there is none.
class DateLineEdit : public QWidget {
    Q_OBJECT

public:
    explicit DateLineEdit(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    // The calendar, once it has been opened.
    QCalendarWidget* calendar() const { return calendar_; }
    QString text() const;
    std::optional<QDate> typedDate() const { return readTypedDate(text()); }
    // Shows the date in the short date format; none empties the text.
    void setDate(std::optional<QDate> date);
    // A read-only editor takes no typing and opens no calendar.
    void setReadOnly(bool readOnly);

protected:
    // The user picked a date in the calendar: shows it.
    virtual void pick(const QDate& date);
    void changeEvent(QEvent* event) override;

private:
    void showCalendar();

    QLineEdit* edit_;
    QToolButton* button_;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace widgets
