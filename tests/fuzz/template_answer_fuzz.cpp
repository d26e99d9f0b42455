// libFuzzer target: any bytes as the capacity-form template the server answers with, loaded
// into the form view as the transfer dialog does: the server page converted, compiled and run,
// the page shown with its controls, the page script compiled and "DesktopLoad" run. A template
// must load or fail with an error, never crash, hang or touch a local file.

#include "Dodovozor/DmScript.h"
#include "FViewHtml.h"
#include "ModalCloser.h"
#include "sysutils/Exception.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

TFrmHtmlView* view = nullptr;

} // namespace

// Fontconfig keeps what it reads for the life of the process: no leak of the page's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Queries of the page find no database: the folders looked in are empty.
    static QTemporaryDir* folders = new QTemporaryDir;
    setenv("ORVEL_COMMON_APPDATA", folders->path().toLocal8Bit().constData(), 1);
    setenv("ORVEL_COMMON_DOCUMENTS", folders->path().toLocal8Bit().constData(), 1);
    // None is ever freed: Qt's own globals are gone when the exit handlers would run.
    static QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    static ModalCloser* closer = new ModalCloser;
    Q_UNUSED(closer);
    ScriptModule = new TScriptModule;
    ScriptModule->SetRunTimeLimit(std::chrono::seconds(2));
    static QDialog* window = TFrmHtmlView::CreateForm(view).release();
    window->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        view->LoadTemplate(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const sysutils::Exception&) {
    }
    // What the event loop would do between two pages: deliver what the page posted.
    QCoreApplication::processEvents();
    return 0;
}
