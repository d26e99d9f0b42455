#include "ui/pages/ListPage.h"

#include "ui_ListPage.h"

TListPage::TListPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TListPage>())
{
    ui->setupUi(this);
}

TListPage::~TListPage() = default;
