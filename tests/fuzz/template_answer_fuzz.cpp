// libFuzzer target: any bytes as the capacity-form template the server answers with, loaded
// into the form view as the transfer dialog does: the server page converted, compiled and run,
// the page shown with its controls, the page script compiled and "DesktopLoad" run. A template
// must load or fail with an error, never crash, hang or touch a local file.

#include "Dodovozor/DmScript.h"
#include "FViewHtml.h"
#include "FuzzApplication.h"
#include "sysutils/Exception.h"

#include <QDialog>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

TFrmHtmlView* view = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Queries of the page find no database: the folders looked in are empty.
    static QTemporaryDir* folders = new QTemporaryDir;
    setenv("ORVEL_COMMON_APPDATA", folders->path().toLocal8Bit().constData(), 1);
    setenv("ORVEL_COMMON_DOCUMENTS", folders->path().toLocal8Bit().constData(), 1);
    startFuzzApplication(argc, argv);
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
