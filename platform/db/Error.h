#pragma once

#include "sysutils/Exception.h"

struct sqlite3;

namespace db {

// A failure of the database engine or of a data set, with the engine's message.
class Error : public sysutils::Exception {
public:
    using sysutils::Exception::Exception;
};

// The failure the engine reports for its last call on the connection: a sentence that says
// what happened and what to do, then the engine's own text.
Error engineError(sqlite3* handle);
Error engineError(int resultCode, const QString& engineText);

} // namespace db
