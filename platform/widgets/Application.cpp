/*
 * Sets up the program's application object: an Italian default locale and Qt translation, an event
 * filter for file dialogs, the window icon, the look, and a failure handler that calls
 * showUncaughtFailure. notify wraps every event delivery, so an exception escaping a handler is
 * shown instead of leaving the event loop.
 */
#include "widgets/Application.h"

#include "sysutils/Exception.h"
#include "widgets/Failure.h"
#include "widgets/FileDialogLook.h"
#include "widgets/Look.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace widgets {

Application::Application(int& argc, char** argv, const QString& iconPath)
    : QApplication(argc, argv)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);
    auto* translator = new QTranslator(this);
    // The translator is installed only when the Italian qtbase file is found in Qt's translations
    // folder; otherwise none is installed.
    if (translator->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    installEventFilter(new FileDialogLook(this));
    setWindowIcon(QIcon(iconPath));
    applyLook();
    setFailureHandler([this](const QString& message) { showUncaughtFailure(message); });
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showUncaughtFailure(sysutils::messageOf(error));
    }
    // Reached only after a caught exception: the event counts as handled, so delivery stops there.
    return true;
}

} // namespace widgets
