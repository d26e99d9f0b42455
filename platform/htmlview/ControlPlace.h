#pragma once

#include <functional>
#include <vector>

namespace htmlview {

class AttributeList;
class TFormControlObj;
class TImageFormControlObj;
class ThtDocument;
struct TProperties;

// The tags the parser asks the form-control factory for.
enum TElemSymb { InputSy, SelectSy, TextAreaSy };

// Where the controls of one input, select or textarea tag go on the page: controls in the
// text line, side by side with no line break between them, or an image. A tag that places
// nothing (a hidden input) takes no room.
class ControlPlace {
public:
    void AddFormControl(TFormControlObj* control) { FormControls.push_back(control); }
    void AddImage(TImageFormControlObj* image) { Image = image; }
    bool empty() const { return FormControls.empty() && !Image; }

    std::vector<TFormControlObj*> FormControls;
    TImageFormControlObj* Image = nullptr;
};

// Makes the control objects of one input, select or textarea tag and places them; returns the
// object the parser then hands the options or text to, or null for a tag it makes nothing of.
using FormControlFactory = std::function<TFormControlObj*(
    TElemSymb Which, ThtDocument* AMasterList, const AttributeList& L, ControlPlace& Place, const TProperties& Prop)>;

} // namespace htmlview
