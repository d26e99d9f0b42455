#pragma once

#include "db/MemTable.h"
#include "widgets/DataSource.h"

#include <QWidget>
#include <memory>

class TGuestCommands;

namespace Ui {
class TDetailPage;
}

// The page "&Dettaglio": the guest card. Every control shows and edits a column of the
// current guest row; the card toolbar holds the guest commands.
class TDetailPage : public QWidget {
    Q_OBJECT

public:
    explicit TDetailPage(QWidget* parent = nullptr);
    ~TDetailPage() override;

    TGuestCommands& Commands() const { return *commands; }

private:
    void LoadLookupCopies();
    void BindControls();
    void BuildToolbar();
    // The enabling rules of the card's controls, after those of the commands.
    void UpdateControls();

    std::unique_ptr<Ui::TDetailPage> ui;
    widgets::DataSource dscOspite;
    db::MemTable cdsNazione;
    db::MemTable cdsTipoDocumento;
    db::MemTable cdsTipoEnte;
    TGuestCommands* commands;
};
