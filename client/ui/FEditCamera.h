#pragma once

#include "widgets/DataSource.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmEditCamera;
}

// The room dialog: edits the current row of the rooms table, which the rooms page shares.
// "Salva" stores it; every other way of closing discards the changes (a new row vanishes).
class TFrmEditCamera : public QDialog {
    Q_OBJECT

public:
    explicit TFrmEditCamera(QWidget* parent = nullptr);
    ~TFrmEditCamera() override;

    // Starts a new room.
    void InsertNewRecord();
    // Edits the current room (a new one when there is none).
    void EditRecord();
    // Starts a new room holding every value of the current one but its ID; nothing is stored.
    void InsertCopyRecord();

    void done(int result) override;

private:
    void btnSalvaClick();
    void btnAnnullaClick();
    void DiscardChanges();

    std::unique_ptr<Ui::TFrmEditCamera> ui;
    widgets::DataSource dscCamere;
    // The dialog put the rooms into edit or insert state.
    bool started = false;
};
