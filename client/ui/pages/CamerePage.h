#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TCamerePage;
}

// The page "Camere": the facility's rooms.
class TCamerePage : public QWidget {
    Q_OBJECT

public:
    explicit TCamerePage(QWidget* parent = nullptr);
    ~TCamerePage() override;

    // Shows the send button "Invia Provincia" (switch "INVIO_CAMERE").
    void SetInvioCamere(bool visible);

private:
    std::unique_ptr<Ui::TCamerePage> ui;
};
