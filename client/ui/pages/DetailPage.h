#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TDetailPage;
}

// The page "&Dettaglio": one guest row, the guest card.
class TDetailPage : public QWidget {
    Q_OBJECT

public:
    explicit TDetailPage(QWidget* parent = nullptr);
    ~TDetailPage() override;

private:
    std::unique_ptr<Ui::TDetailPage> ui;
};
