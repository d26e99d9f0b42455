#include "core/ProgramFolder.h"

#include <QFileInfo>

namespace core {

QString ProgramFolder()
{
    // Works before any application object exists, unlike QCoreApplication::applicationDirPath.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

} // namespace core
