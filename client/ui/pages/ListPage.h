#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TListPage;
}

// The page "&Elenco": every guest row in a grid.
class TListPage : public QWidget {
    Q_OBJECT

public:
    explicit TListPage(QWidget* parent = nullptr);
    ~TListPage() override;

private:
    std::unique_ptr<Ui::TListPage> ui;
};
