#include "ui/DMResources.h"

TDesktopResourceModule* DesktopResourceModule = nullptr;

TDesktopResourceModule::TDesktopResourceModule(QObject* owner)
    : QObject(owner)
{
}
