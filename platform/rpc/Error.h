#pragma once

#include "sysutils/Exception.h"

namespace rpc {

// A failure of the remote-value layer: a value read in a kind it cannot be converted to,
// or a malformed request or answer body.
class Error : public sysutils::Exception {
public:
    using sysutils::Exception::Exception;
};

} // namespace rpc
