// libFuzzer target: any bytes as an HTML page, parsed, given the program's form controls, laid
// out and printed. A page must load or fail with an error, never crash or hang.

#include "FormControlFactory.h"
#include "FuzzApplication.h"
#include "htmlview/THtmlViewer.h"
#include "sysutils/Exception.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

namespace {

htmlview::THtmlViewer* viewer = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzApplication(argc, argv);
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
