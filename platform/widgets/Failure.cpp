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
