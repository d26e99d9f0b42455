#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TPrezziPage;
}

// The page "Prezzi": the facility's price list, shown only with the switch "PREZZI".
class TPrezziPage : public QWidget {
    Q_OBJECT

public:
    explicit TPrezziPage(QWidget* parent = nullptr);
    ~TPrezziPage() override;

    // Opens the price list, adding its single row (ID 1) when the table has none.
    void LoadPrezzi();

private:
    std::unique_ptr<Ui::TPrezziPage> ui;
};
