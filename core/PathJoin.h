#pragma once

#include <QString>

namespace core {

// Joins a folder and a name. An empty part gives the other; characters no path may hold
// raise "Invalid characters in path"; a rooted name is taken as it stands.
QString PathJoin(const QString& folder, const QString& name);

} // namespace core
