#include "ui/pages/CamerePage.h"

#include "ui/DMResources.h"
#include "ui_CamerePage.h"

TCamerePage::TCamerePage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TCamerePage>())
{
    ui->setupUi(this);
    ui->BtnInviaCamere->setIcon(ilMainActions().icon(14));
}

TCamerePage::~TCamerePage() = default;

void TCamerePage::SetInvioCamere(bool visible)
{
    ui->BtnInviaCamere->setVisible(visible);
}
