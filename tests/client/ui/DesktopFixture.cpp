#include "DesktopFixture.h"

DesktopFixture::DesktopFixture(int guests)
{
    for (int card = 1; card <= guests; ++card)
        addGuest(
            {{"NumeroScheda", card}, {"ProgressivoScheda", 1}, {"Cognome", QStringLiteral("Ospite %1").arg(card)}});
    DesktopSQLModule = &open();
    SetMessageBoxAnswerer(&answerer_);
}

DesktopFixture::~DesktopFixture()
{
    SetMessageBoxAnswerer(nullptr);
    DesktopSQLModule = nullptr;
}
