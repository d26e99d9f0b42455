#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TPrezziPage;
}

class QStandardItemModel;

// The page "Prezzi": the facility's single price row, shown only with the switch "PREZZI".
// The page is bound to nothing: it copies the row into its controls once and back on "Salva".
class TPrezziPage : public QWidget {
    Q_OBJECT

public:
    explicit TPrezziPage(QWidget* parent = nullptr);
    ~TPrezziPage() override;

    // Opens the price list, adding its single row (ID 1) when the table has none, and shows it.
    void LoadPrezzi();
    // Writes every control into the price row and stores it. A value the row refuses leaves
    // the row being edited with what was written so far; the next save writes everything again.
    void SavePrezzi();

private:
    void BuildPriceGrid();
    void ToolButton1Click();

    std::unique_ptr<Ui::TPrezziPage> ui;
    QStandardItemModel* gridPrezzi;
};
