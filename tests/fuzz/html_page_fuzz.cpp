// libFuzzer target: any bytes as an HTML page, parsed, given the program's form controls, laid
// out and printed. A page must load or fail with an error, never crash or hang.

#include "FormControlFactory.h"
#include "htmlview/THtmlViewer.h"
#include "sysutils/Exception.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

htmlview::THtmlViewer* viewer = nullptr;

} // namespace

// Fontconfig keeps what it reads for the life of the process: no leak of the page's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Neither is ever freed: Qt's own globals are gone when the exit handlers would run.
    static QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    viewer = new htmlview::THtmlViewer;
    viewer->ControlFactory = AddFormControl;
    viewer->resize(640, 480);
    viewer->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        viewer->LoadFromString(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
        QImage paper(QSize(300, 400), QImage::Format_RGB32);
        QPainter painter(&paper);
        viewer->PrintPages(painter, paper.size(), 96, [] { return false; });
    } catch (const sysutils::Exception&) {
    }
    // What the event loop would do between two pages: deliver what the page posted.
    QCoreApplication::processEvents();
    return 0;
}
