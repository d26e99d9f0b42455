#include "ui/pages/DetailPage.h"

#include "ui_DetailPage.h"

TDetailPage::TDetailPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TDetailPage>())
{
    ui->setupUi(this);
}

TDetailPage::~TDetailPage() = default;
