/*
 * Gets the shared name, rectangle and print settings of whichever object the variant holds.
 */
#include "report/Layout.h"

namespace report {

const ObjectCommon& commonOf(const ReportObject& object)
{
    return std::visit([](const auto& item) -> const ObjectCommon& { return item.common; }, object);
}

} // namespace report
