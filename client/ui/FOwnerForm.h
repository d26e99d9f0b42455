#pragma once

#include "widgets/ActionList.h"
#include "widgets/DataSource.h"
#include "widgets/RecordDialog.h"

#include <memory>

namespace Ui {
class TOwnerForm;
}

// The facility dialog: edits the facility row from its creation until "Salva" stores it;
// every other way of closing discards the changes.
class TOwnerForm : public widgets::RecordDialog {
    Q_OBJECT

public:
    explicit TOwnerForm(QWidget* parent = nullptr);
    ~TOwnerForm() override;

private:
    std::unique_ptr<Ui::TOwnerForm> ui;
    widgets::DataSource dscStruttura;
    widgets::ActionList alDialog;
};
