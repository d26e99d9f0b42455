#pragma once

#include "sysutils/Exception.h"

namespace db {

// A failure of the database engine or of a data set, with the engine's message.
class Error : public sysutils::Exception {
public:
    using sysutils::Exception::Exception;
};

} // namespace db
