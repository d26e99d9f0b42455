#pragma once

#include <QObject>

namespace widgets {

// Lets a comma or a point typed into an edit both enter the decimal separator of the user's
// regional settings (QLocale()); every other key passes unchanged. One filter serves any
// number of edits:
//
//     auto* decimalKeys = new widgets::DecimalKeyFilter(this);
//     ui->EdAumLettoDoppia->installEventFilter(decimalKeys);
class DecimalKeyFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace widgets
