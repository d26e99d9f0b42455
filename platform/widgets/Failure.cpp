#include "widgets/Failure.h"

#include "sysutils/Exception.h"

#include <QApplication>
#include <QMessageBox>

namespace widgets {

namespace {

FailureHandler& handler()
{
    static FailureHandler installed;
    return installed;
}

} // namespace

void setFailureHandler(FailureHandler newHandler)
{
    handler() = std::move(newHandler);
}

void showFailure(const QString& message)
{
    if (handler()) {
        handler()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // A failure's text may come from outside: shown as it is, never as a page.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool runGuarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        showFailure(sysutils::messageOf(error));
    }
    return false;
}

} // namespace widgets
