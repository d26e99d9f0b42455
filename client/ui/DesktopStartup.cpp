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
#include <QTimer>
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

template <typename T, typename... Arguments>
std::unique_ptr<Global<T>> create(T*& global, Arguments... arguments)
{
    return std::make_unique<Global<T>>(std::make_unique<T>(arguments...), global);
}

// Reads the guests of the older years once the main window has painted, or before any input
// reaches a window if that comes first: no command ever sees the guests half read. A failure
// shows the application's error box and ends the program with exit code 1.
class OlderGuestsReader : public QObject {
public:
    explicit OlderGuestsReader(QApplication& app)
        : app_(app)
    {
        app_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->isInputEvent())
            return !read();
        if (event->type() == QEvent::Paint && watched == MainForm && !scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, this, [this] { read(); });
        }
        return false;
    }

private:
    // False when the reading failed and the program ends.
    bool read()
    {
        app_.removeEventFilter(this);
        try {
            DesktopSQLModule->ReadOlderGuests();
            return true;
        } catch (const std::exception& error) {
            ShowApplicationError(sysutils::messageOf(error));
            QCoreApplication::exit(1);
            return false;
        }
    }

    QApplication& app_;
    bool scheduled_ = false;
};

} // namespace

int RunOrvelDesktop(QApplication& app)
{
    app.setApplicationName(QStringLiteral("ZOVAR Desktop"));
    DesktopInstances instances;
    try {
        instances.resources = create(DesktopResourceModule);
        instances.database = create(DesktopSQLModule, nullptr, TGuestOpening::LatestYearFirst);
        instances.mainForm = create(MainForm);
        instances.scripts = create(ScriptModule);
        instances.shared = create(DesktopSharedModule);
        instances.client = create(OrvelClient);
    } catch (const std::exception& error) {
        ShowApplicationError(sysutils::messageOf(error));
        return 1;
    }
    OlderGuestsReader olderGuests(app);
    MainForm->show();
    return app.exec();
}
