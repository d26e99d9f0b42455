#include "ui/pages/PrezziPage.h"

#include "data/DMSQL.h"
#include "ui_PrezziPage.h"

TPrezziPage::TPrezziPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TPrezziPage>())
{
    ui->setupUi(this);
}

TPrezziPage::~TPrezziPage() = default;

void TPrezziPage::LoadPrezzi()
{
    db::Table& prezzi = DesktopSQLModule->tblPrezzi;
    prezzi.open();
    if (prezzi.isEmpty()) {
        prezzi.append();
        prezzi.fieldByName(QStringLiteral("ID")).setInt(1);
        prezzi.post();
    }
}
