// libFuzzer target: any bytes as a saved capacity-form data file (".ohd"), loaded into a form of
// every kind of control as "Carica" does, then the form sent and its values saved and read back
// as "Invia Provincia" and "Salva" do. A file must restore or fail with an error, never crash.

#include "CapacityValues.h"
#include "Dodovozor/DmScript.h"
#include "FViewHtml.h"
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "sysutils/Exception.h"

#include <QAction>
#include <QDialog>
#include <cstddef>
#include <cstdint>

namespace {

TFrmHtmlView* view = nullptr;
QDialog* window = nullptr;

const char* const page = R"(<html><body><form name="consistenza">
<input type="hidden" name="CodStruttura" value="PD123">
<input type="text" name="Responsabile" maxlength="40">
<textarea name="Note" rows="3"></textarea>
<select name="Tipologia"><option value="ALB">Albergo</option><option value="RTA">Residenza</option></select>
<select name="Lingue" multiple size="3"><option value="EN">Inglese</option><option value="FR">Francese</option></select>
<input type="checkbox" name="Piscina" value="checked">
<input type="radio" name="Stelle" value="1"><input type="radio" name="Stelle" value="2">
<input type="datetime" name="ApertoDal" value="2014-03-15">
<input type="password" name="Chiave">
</form></body></html>)";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzApplication(argc, argv);
    ScriptModule = new TScriptModule;
    window = TFrmHtmlView::CreateForm(view).release();
    view->SetOnPostData([](const QString& values) {
        const FuzzFile saved(QByteArray{});
        SaveValuesFile(saved.path(), values);
        LoadValuesFile(saved.path());
    });
    view->LoadTemplate(QString::fromLatin1(page));
    window->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFile file(fuzzBytes(data, size));
    try {
        view->RestorePostData(LoadValuesFile(file.path()));
    } catch (const sysutils::Exception&) {
    }
    // A failure of the command shows in a box, which the closer closes.
    window->findChild<QAction*>(QStringLiteral("dxBarButton5"))->trigger();
    window->show();
    QCoreApplication::processEvents();
    return 0;
}
