#pragma once

#include <QObject>

// The feature switches read once at start-up and consulted by the guest checks, the main
// window and the transfer dialog.
class TDesktopSharedModule : public QObject {
    Q_OBJECT

public:
    explicit TDesktopSharedModule(QObject* owner = nullptr);

    bool ConfigDisableProvincia() const { return FConfigDisableProvincia; }
    bool ArrivoNoSupOggi() const { return FArrivoNoSupOggi; }
    bool ArrivoNoPrec2MReg() const { return FArrivoNoPrec2MReg; }

private:
    bool FConfigDisableProvincia = false;
    bool FArrivoNoSupOggi = false;
    bool FArrivoNoPrec2MReg = true;
};

extern TDesktopSharedModule* DesktopSharedModule;
