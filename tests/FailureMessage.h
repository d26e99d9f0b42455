#pragma once

#include "sysutils/Exception.h"

#include <QString>
#include <functional>

// The message of the failure the action raises; empty when it raises none.
inline QString failureMessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const sysutils::Exception& error) {
        return error.message();
    }
    return QString();
}
