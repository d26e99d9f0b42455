#pragma once

#include "widgets/DataSource.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TListPage;
}

// The page "&Elenco": every guest row in a read-only grid that shares the current row with
// the card. Until the first sort by a column header the grid reads only the rows it shows
// and its filter row filters the guest data set itself.
class TListPage : public QWidget {
    Q_OBJECT

public:
    explicit TListPage(QWidget* parent = nullptr);
    ~TListPage() override;

private:
    std::unique_ptr<Ui::TListPage> ui;
    widgets::DataSource dscOspite;
};
