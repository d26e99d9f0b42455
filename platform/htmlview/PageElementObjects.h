#pragma once

#include "htmlview/TIDObject.h"

#include <memory>

namespace litehtml {
class element;
}

namespace htmlview {

// An element of the page with an id that is neither a form control nor an object tag. Scripts
// can name it, but it offers them nothing. The ID list frees it.
class PageElementObject : public TIDObject {
public:
    int GetYPosition() const override { return 0; }
    bool FreedByIDList() const override { return true; }
};

// A block, such as a div or a paragraph.
class TBlock final : public PageElementObject {};
class THtmlTable final : public PageElementObject {};
// Any other element, such as a span or an anchor.
class TChPosObj final : public PageElementObject {};

// The object that stands for the element in the ID list, by the way the page shows it.
std::unique_ptr<PageElementObject> MakePageElementObject(const litehtml::element& element);

} // namespace htmlview
