#include "ui/DesktopStartup.h"

#include "Dodovozor/DmScript.h"
#include "data/DMSQL.h"
#include "data/DMShared.h"
#include "data/UDMClient.h"
#include "sysutils/Exception.h"
#include "ui/DMResources.h"
#include "ui/FMain.h"
#include "ui/UUI.h"

#include <QApplication>
#include <memory>

namespace {

// Owns the application-wide instances; members are destroyed in reverse order of
// declaration, which is the reverse of creation. Each global is emptied with its instance.
template <typename T> struct Global {
    Global(std::unique_ptr<T> instance, T*& global)
        : instance(std::move(instance))
        , global(global)
    {
        global = this->instance.get();
    }
    ~Global() { global = nullptr; }
    std::unique_ptr<T> instance;
    T*& global;
};

struct DesktopInstances {
    std::unique_ptr<Global<TDesktopResourceModule>> resources;
    std::unique_ptr<Global<TDesktopSQLModule>> database;
    std::unique_ptr<Global<TMainForm>> mainForm;
    std::unique_ptr<Global<TScriptModule>> scripts;
    std::unique_ptr<Global<TDesktopSharedModule>> shared;
    std::unique_ptr<Global<TOrvelClient>> client;
};

template <typename T> std::unique_ptr<Global<T>> create(T*& global)
{
    return std::make_unique<Global<T>>(std::make_unique<T>(), global);
}

} // namespace

int RunOrvelDesktop(QApplication& app)
{
    app.setApplicationName(QStringLiteral("ZOVAR Desktop"));
    DesktopInstances instances;
    try {
        instances.resources = create(DesktopResourceModule);
        instances.database = create(DesktopSQLModule);
        instances.mainForm = create(MainForm);
        instances.scripts = create(ScriptModule);
        instances.shared = create(DesktopSharedModule);
        instances.client = create(OrvelClient);
    } catch (const std::exception& error) {
        ShowApplicationError(sysutils::messageOf(error));
        return 1;
    }
    MainForm->show();
    return app.exec();
}
