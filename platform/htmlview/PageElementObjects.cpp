/*
 * Chooses the ID-list object by the element's computed display. Tables and inline tables, blocks
 * and list items, and every other display each get their own class.
 */
#include "htmlview/PageElementObjects.h"

#include <litehtml/litehtml.h>

namespace htmlview {

std::unique_ptr<PageElementObject> MakePageElementObject(const litehtml::element& element)
{
    switch (element.get_display()) {
    case litehtml::display_table:
    case litehtml::display_inline_table:
        return std::make_unique<THtmlTable>();
    case litehtml::display_block:
    case litehtml::display_list_item:
        return std::make_unique<TBlock>();
    default:
        return std::make_unique<TChPosObj>();
    }
}

} // namespace htmlview
