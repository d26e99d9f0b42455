#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// Reads one field of the current guest row by name; a null value for an empty field.
using GuestFieldReader = std::function<QVariant(const QString& fieldName)>;
