#pragma once

#include <QString>

class QWidget;

// "ZOVAR Desktop - Amministrazione DB": the main window's caption and every box's.
QString ApplicationTitle();

// The application's error box: the message, an OK button, a stop icon.
void ShowErrorBox(QWidget* parent, const QString& message);
// A note with an OK button and an information icon.
void ShowInformationBox(QWidget* parent, const QString& message);
