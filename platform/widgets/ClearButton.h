#pragma once

#include <QString>

class QAbstractButton;

namespace widgets {

class DataSource;

// A small button beside a control that empties the control's field while the row is being
// edited or inserted; at other times its click does nothing.
//
//     widgets::bindClearButton(ui->bbCittadinanzaClear, dscOspite, "CittadinanzaNazioneID");
void bindClearButton(QAbstractButton* button, DataSource& source, const QString& fieldName);

} // namespace widgets
