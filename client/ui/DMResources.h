#pragma once

#include "widgets/Look.h"

#include <QObject>
#include <QString>

// The messages several windows share. In these texts "\r\n" is a line break.
namespace DesktopMessages {
inline const QString EditingGuestClose =
    QStringLiteral("Stai inserendo o modificando i dati di un ospite:\r\nVuoi uscire senza salvare le modifiche?");
inline const QString DeleteGuest = QStringLiteral("Sei sicuro di voler eliminare l'ospite selezionato?");
// The room number in place of %1.
inline const QString DeleteRoom = QStringLiteral("Sei sicuro di voler eliminare la camera n. %1?");
// The number of guests in place of %1.
inline const QString GuestsProcessed =
    QStringLiteral("L'elaborazione dei dati è andata a buon fine.\r\n(%1 ospiti elaborati)");
inline const QString Processed = QStringLiteral("L'elaborazione dei dati è andata a buon fine.");
// The number of guests in place of %1.
inline const QString QuesturaExported = QStringLiteral(
    "L'elaborazione dei dati è andata a buon fine.\r\n(%1 ospiti elaborati)\r\n\r\n!!! ATTENZIONE !!!\r\n"
    "Ricorda di inviare il file appena esportato al sito \"Alloggiati Web\" della Questura!");
} // namespace DesktopMessages

// The image lists of the windows, each image index mapped to its icon-theme name.
const widgets::ImageList& ilMainActions();
const widgets::ImageList& ilMainTabs();
const widgets::ImageList& ilSmallActions();
const widgets::ImageList& ilDialogs();

// Resources shared by the windows; created first so that every window finds them.
class TDesktopResourceModule : public QObject {
    Q_OBJECT

public:
    explicit TDesktopResourceModule(QObject* owner = nullptr);
};

extern TDesktopResourceModule* DesktopResourceModule;
