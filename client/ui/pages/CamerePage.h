#pragma once

#include "widgets/DataSource.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TCamerePage;
}

class TFrmEditCamera;

// The page "Camere": the facility's rooms, created, edited and copied in the room dialog,
// deleted, and sent to the Province. The record navigator edits the rows in the grid itself.
class TCamerePage : public QWidget {
    Q_OBJECT

public:
    explicit TCamerePage(QWidget* parent = nullptr);
    ~TCamerePage() override;

    // Shows the send button "Invia Provincia" (switch "INVIO_CAMERE").
    void SetInvioCamere(bool visible);

private:
    void DeclareColumns();
    void btnNewCamClick();
    void btnEdCamClick();
    void BtnCopyCamClick();
    void btnDelCamClick();
    void BtnInviaCamereClick();

    std::unique_ptr<Ui::TCamerePage> ui;
    widgets::DataSource dscCamere;
};
