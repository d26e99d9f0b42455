/*
 * Walks the parsed tree depth first with an explicit stack of frames, each holding an element and
 * the index of its next child. Entering a control element asks the factory for controls, feeds
 * selects their options and text areas their text, and then strips the element's children. Object
 * and script elements go to the hooks. All other elements get an id entry, open a form if they are
 * form tags, and are the only elements whose children are visited. Leaving a form tag that has
 * children closes its form.
 */
#include "htmlview/PageBuilder.h"

#include "htmlview/PageElementObjects.h"
#include "htmlview/PageElements.h"
#include "htmlview/TFormControlObj.h"
#include "htmlview/TOptionsFormControlObj.h"
#include "htmlview/ThtDocument.h"

#include <QCoreApplication>
#include <QEvent>
#include <string_view>
#include <vector>

namespace htmlview {

namespace {

QString attributeOf(const litehtml::element& element, const char* name)
{
    return QString::fromUtf8(element.get_attr(name, ""));
}

void addOptions(ControlElement& element, TOptionsFormControlObj& select)
{
    // Option text has its whitespace collapsed. An option counts as selected when it has a
    // selected attribute at all, whatever its value.
    for (const litehtml::element::ptr& option : element.options()) {
        litehtml::tstring text;
        option->get_text(text);
        select.AddStr(QString::fromStdString(text).simplified(), option->get_attr("selected") != nullptr,
                      attributesOf(*option));
    }
}

// The text between the tags, each line followed by CR LF but the last.
void addText(ControlElement& element, TTextAreaFormControlAbsObj& area)
{
    // The text "a\nb" adds "a\r\n" and then "b"; the text "a\n" adds "a\r\n" and then an empty
    // string; empty text adds nothing.
    const QString text = element.text();
    if (text.isEmpty())
        return;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        area.AddStr(i + 1 < lines.size() ? lines[i] + QStringLiteral("\r\n") : lines[i]);
}

void buildControls(ControlElement& element, ThtDocument& document, const FormControlFactory& makeControls)
{
    ControlPlace place;
    const TProperties prop = element.properties();
    TFormControlObj* control =
        makeControls ? makeControls(element.which(), &document, element.attributes(), place, prop) : nullptr;
    if (control) {
        // Both the cast and the tag must match before options or text are fed. ResetToValue comes
        // after, so the control starts from the complete list.
        if (auto* select = dynamic_cast<TOptionsFormControlObj*>(control); select && element.which() == SelectSy) {
            addOptions(element, *select);
            select->ResetToValue();
        } else if (auto* area = dynamic_cast<TTextAreaFormControlAbsObj*>(control);
                   area && element.which() == TextAreaSy) {
            addText(element, *area);
            area->ResetToValue();
        }
        control->ProcessProperties(prop);
    }
    // The children are read above and dropped here, so the engine does not lay out option or text
    // children beside the control. A missing factory or a null result still sets an empty place,
    // and an empty place hides the box.
    element.dropChildren();
    element.setPlace(place);
}

// New editors post polish and layout requests. Delivering them now and then keeps the queue
// short: Qt searches it whenever it merges a request, and when it frees an editor.
void deliverEditorRequests()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// An element with an id that no control or object takes is named for scripts too; a control or
// a label entered later under the same id replaces it.
void nameElement(const litehtml::element& element, ThtDocument& document)
{
    const QString id = attributeOf(element, "id");
    // Only the first plain element under an id is entered here; the list then owns and frees the
    // object.
    if (!id.isEmpty() && !document.IDNameList.Find(id))
        document.IDNameList.AddObject(id, MakePageElementObject(element).release());
}

bool isForm(const litehtml::element& element)
{
    const char* tag = element.get_tagName();
    return tag && std::string_view(tag) == "form";
}

} // namespace

void BuildPage(const litehtml::element::ptr& root, ThtDocument& document, const PageBuilderHooks& hooks)
{
    if (!root)
        return;
    struct Frame {
        litehtml::element* element;
        size_t nextChild;
    };
    std::vector<Frame> path;
    const auto enter = [&](litehtml::element& element) {
        if (auto* control = dynamic_cast<ControlElement*>(&element)) {
            buildControls(*control, document, hooks.makeControls);
            // This is checked after each control tag, so requests are delivered whenever the list
            // size is a multiple of 128.
            if (document.FormControlList.size() % 128 == 0)
                deliverEditorRequests();
        } else if (auto* object = dynamic_cast<ObjectElement*>(&element)) {
            if (hooks.objectTag)
                hooks.objectTag(*object);
        } else if (auto* script = dynamic_cast<ScriptElement*>(&element)) {
            if (hooks.scriptTag)
                hooks.scriptTag(*script);
        } else {
            nameElement(element, document);
            if (isForm(element)) {
                const QString method = attributeOf(element, "method");
                // A form without a method attribute submits with Get.
                document.BeginForm(method.isEmpty() ? QStringLiteral("Get") : method, attributeOf(element, "action"),
                                   attributeOf(element, "target"), attributeOf(element, "enctype"));
            }
            path.push_back({&element, 0});
        }
    };
    enter(*root);
    while (!path.empty()) {
        // frame is not used after enter, because enter can push onto path and move its frames.
        Frame& frame = path.back();
        if (frame.nextChild < frame.element->get_children_count()) {
            if (const litehtml::element::ptr child = frame.element->get_child(int(frame.nextChild++)))
                enter(*child);
            continue;
        }
        // Only a form tag that kept its children closes its form here.
        if (isForm(*frame.element) && frame.element->get_children_count() > 0)
            document.EndForm();
        path.pop_back();
    }
}

} // namespace htmlview
