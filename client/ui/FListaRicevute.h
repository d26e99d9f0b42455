#pragma once

#include "db/MemTable.h"
#include "widgets/DataSource.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TListaRicevuteForm;
}

// The receipts the Province server keeps of the facility's sends in a range of days, asked
// for with "Ricerca", and the print of the chosen one with "Stampa" through the report module
// that the caller keeps for the window's life.
class TListaRicevuteForm : public QDialog {
    Q_OBJECT

public:
    explicit TListaRicevuteForm(QWidget* parent = nullptr);
    ~TListaRicevuteForm() override;

    // The receipts of the last search, with the columns of the server's answer; none before.
    db::MemTable VirtualTable1;
    widgets::DataSource DataSource1;

private:
    void FormCreate();
    // Replaces the receipts with those of the days chosen; a failed call keeps the last ones.
    void CaricaRicevute();
    // Prints the current receipt; fails, printing nothing, when a column is missing.
    void Stampa();

    std::unique_ptr<Ui::TListaRicevuteForm> ui;
};
