#pragma once

#include "htmlview/TFormControlObj.h"

#include <QVariant>
#include <memory>

namespace widgets {
class DateLineEdit;
}

// A datetime input: a date typed in the short date format, with or without its separators, or
// picked from a calendar; empty or a date without time. Submitted, restored and handed to
// scripts as "yyyy-mm-dd". A text that is no date stays as typed, in red, and submits no date.
class TcxDateTimeFormControlObj : public htmlview::TFormControlObj {
public:
    TcxDateTimeFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L,
                              const htmlview::TProperties& Prop);
    ~TcxDateTimeFormControlObj() override;

    QWidget* TheControl() const override;
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ResetToValue() override;
    void SetData(int Index, const QString& V) override;

    // Empty, or the date as "yyyy-mm-dd".
    QString Text() const;
    // An empty text empties the editor; any other must be a "yyyy-mm-dd" date, or raises
    // "''%s'' is not a valid date" and leaves the editor as it was.
    void SetText(const QString& value);
    // The editor's value: a sysutils::DateTime, or null when empty.
    QVariant AsVariant() const;
    // Sets the editor's value, which also becomes the value a reset returns to.
    void SetAsVariant(const QVariant& value);

private:
    // A typed date is shown again in the short date format; a text that is no date is marked.
    void tidyTypedText();
    void markUnreadableText();

    std::unique_ptr<widgets::DateLineEdit> FControl;
};
