#pragma once

namespace htmlview {

// An object of the page that an id names: a form control, or an object the host made for an
// object tag.
class TIDObject {
public:
    virtual ~TIDObject() = default;

    int YPosition() const { return GetYPosition(); }
    virtual int GetYPosition() const = 0;
    // Whether the document's ID list frees the object when it drops it.
    virtual bool FreedByIDList() const = 0;
};

} // namespace htmlview
