/*
 * Builds the desktop fixture: guests with card numbers counting from 1, the database module
 * published as the program's global, and message boxes sent to the recording answerer until the
 * fixture is destroyed.
 */
#include "DesktopFixture.h"

#include "data/Features.h"

#include <QAbstractEventDispatcher>
#include <QFile>

DesktopFixture::DesktopFixture(int guests)
{
    for (int card = 1; card <= guests; ++card)
        addGuest(
            {{"NumeroScheda", card}, {"ProgressivoScheda", 1}, {"Cognome", QStringLiteral("Ospite %1").arg(card)}});
    open();
    SetMessageBoxAnswerer(&answerer_);
}

TDesktopSQLModule& DesktopFixture::open()
{
    // Cleared before reopening, so while ModuleFixture::open runs the global points at no module.
    DesktopSQLModule = nullptr;
    DesktopSQLModule = &ModuleFixture::open();
    return *DesktopSQLModule;
}

DesktopFixture::~DesktopFixture()
{
    SetMessageBoxAnswerer(nullptr);
    DesktopSQLModule = nullptr;
}

void WriteDesktopIni(const QByteArray& content)
{
    QFile ini(DesktopIniPath());
    if (content.isNull()) {
        ini.remove();
        return;
    }
    ini.open(QIODevice::WriteOnly);
    ini.write(content);
}

void Idle()
{
    // Emitting aboutToBlock triggers whatever is connected to the idle signal, without waiting for
    // the event loop.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
}
