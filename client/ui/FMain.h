#pragma once

#include <QMainWindow>

// The main window; the program ends when it closes.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
};

extern TMainForm* MainForm;
