#pragma once

#include "widgets/ActionList.h"

#include <QMainWindow>
#include <QPixmap>
#include <memory>

class QMenu;

namespace Ui {
class TMainForm;
}

// The main window; the program ends when it closes. It hosts the four pages (each its own
// widget under ui/pages), the command panel with the application commands, the guest
// navigation toolbar and the status bar that shows the long hint of the control under the
// mouse pointer.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFeatures();
    // The whole window, frame included, centred in the screen's work area, as high as its
    // design or as the work area allows.
    void PlaceInWorkArea();
    void SetImages();
    void BindCommands();
    void Ricevute1Click();
    // The enabling rules of the window's commands, run whenever the window is idle.
    void alMainUpdate();
    bool GuestEditing() const;

    std::unique_ptr<Ui::TMainForm> ui;
    widgets::ActionList alMain;
    QMenu* pmReports;
    QPixmap imBackground;
    QSize designSize;
    bool framePlaced = false;
};

extern TMainForm* MainForm;
