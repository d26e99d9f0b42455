#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace db {

// Marks a database file as in use by this process for as long as one of its connections has
// it open, so that a program that must be alone on the file (one that replaces its content)
// can tell. The mark is a shared lock on a byte of the file that the engine never locks; the
// system drops it when the process ends, also when it is killed.
class FileUse {
public:
    class Mark;

    // Marks the file as in use; null when the file cannot be opened (no mark is then needed).
    // Raises db::Error while another program has claimed the file alone.
    static std::shared_ptr<Mark> share(const QString& path);

    // Claims the file for this process alone, for as long as the result lives. Raises
    // db::Error when another program has it open.
    static std::shared_ptr<Mark> claimAlone(const QString& path);

    // The first bytes of the marked file, read through the mark: a file that the process has
    // open is never opened and closed again, since closing any descriptor of it drops the
    // engine's locks on it.
    static QByteArray firstBytes(const std::shared_ptr<Mark>& mark, int count);
};

} // namespace db
