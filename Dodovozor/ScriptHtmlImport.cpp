/*
 * Declares the viewer's page classes to the script engine and binds their members to the native
 * objects. PageClass wraps a ClassBuilder: each property or method becomes a NativeCall that first
 * recovers the typed object through pageObject, then forwards to a getter, a setter or a member
 * function. Scripts see a select's options through OptionListObject, a string list refilled from
 * the options whenever TheOptions is read or AddStr runs. ScriptClassName gives the script class
 * name of a page object's dynamic type, which must match a name declared here for the object to be
 * bound.
 */
#include "Dodovozor/ScriptHtmlImport.h"

#include "TLabelObj.h"
#include "TcxButtonFormControlObj.h"
#include "TcxCheckBoxFormControlObj.h"
#include "TcxDateTimeFormControlObj.h"
#include "TcxEditFormControlObj.h"
#include "TcxRadioButtonFormControlObj.h"
#include "TcxTextAreaFormControlObj.h"
#include "htmlview/TIDObject.h"
#include "htmlview/TOptionsFormControlObj.h"
#include "pascalscript/classes/ObjectAccess.h"
#include "pascalscript/classes/StringListObject.h"
#include "pascalscript/runtime/QtValues.h"

#include <QObject>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

using htmlview::TFormControlObj;
using htmlview::TOptionsFormControlObj;
using pascalscript::CallContext;
using pascalscript::ClassBuilder;
using pascalscript::ClassInfo;
using pascalscript::NativeCall;
using pascalscript::Registrar;

namespace {

// The page object a member is called on. The box's class must be a page class: a hard cast
// in a script can hand a member a box of any other class.
template <class T> T& pageObject(CallContext& c, const ClassInfo* idObjectClass)
{
    // The first check makes sure the box's script class descends from TIDObject. The second makes
    // sure the native object really is a T: a TLabelObj hard-cast to TFormControlObj passes the
    // first check and fails the second.
    if (!c.classInfo()->inheritsFrom(idObjectClass))
        pascalscript::raiseException("Invalid class typecast");
    auto* object = dynamic_cast<T*>(static_cast<htmlview::TIDObject*>(c.self()));
    if (!object)
        pascalscript::raiseException("Invalid class typecast");
    return *object;
}

// The members of one page class, each forwarding to the object it is called on.
template <class T> class PageClass {
public:
    using Access = std::function<void(CallContext&, T&)>;

    // Every PageClass here gets the same TIDObject class, so a member accepts any page object
    // whose native type is a T.
    PageClass(ClassBuilder builder, const ClassInfo* idObjectClass)
        : builder_(builder)
        , idObjectClass_(idObjectClass)
    {
    }

    // Without a writer the property is read-only: a script assigning it does not compile.
    void property(const char* name, const char* typeList, Access read, Access write = {})
    {
        // The type list gives the property's type first, then the types of its index parameters.
        // For example, "string integer" on Lines reads intArg(0) as the index and returns a
        // string.
        builder_.addProperty(QString::fromLatin1(name), QString::fromLatin1(typeList), bind(std::move(read)),
                             write ? bind(std::move(write)) : NativeCall());
    }
    void text(const char* name, QString (T::*get)() const, void (T::*set)(const QString&) = nullptr)
    {
        property(
            name, "string", [get](CallContext& c, T& o) { c.returnString((o.*get)()); },
            set ? Access([set](CallContext& c, T& o) { (o.*set)(c.keptStringArg(0)); }) : Access());
    }
    void integer(const char* name, int (T::*get)() const, void (T::*set)(int))
    {
        // Unlike text and boolean, this always installs the setter, so every integer property is
        // writable.
        property(
            name, "integer", [get](CallContext& c, T& o) { c.returnInt((o.*get)()); },
            [set](CallContext& c, T& o) { (o.*set)(static_cast<int>(c.intArg(0))); });
    }
    void boolean(const char* name, bool (T::*get)() const, void (T::*set)(bool) = nullptr)
    {
        property(
            name, "boolean", [get](CallContext& c, T& o) { c.returnBool((o.*get)()); },
            set ? Access([set](CallContext& c, T& o) { (o.*set)(c.boolArg(0)); }) : Access());
    }
    // isVirtual is passed to the builder as given; the Access overload leaves it to the builder's
    // default.
    void method(const char* declaration, void (T::*call)(), bool isVirtual)
    {
        builder_.addMethod(QString::fromLatin1(declaration), bind([call](CallContext&, T& o) { (o.*call)(); }),
                           isVirtual);
    }
    void method(const char* declaration, Access call)
    {
        builder_.addMethod(QString::fromLatin1(declaration), bind(std::move(call)));
    }
    // A member the engine drops because it does not know one of the types it names.
    void unknownTypeProperty(const char* name, const char* typeList)
    {
        builder_.addProperty(QString::fromLatin1(name), QString::fromLatin1(typeList), {});
    }
    void unknownTypeMethod(const char* declaration) { builder_.addMethod(QString::fromLatin1(declaration), {}, true); }

private:
    // Each call recovers and checks the object afresh, so a member raises instead of running on a
    // box of the wrong class.
    NativeCall bind(Access access) const
    {
        return [idObjectClass = idObjectClass_, access = std::move(access)](CallContext& c) {
            access(c, pageObject<T>(c, idObjectClass));
        };
    }

    ClassBuilder builder_;
    // The TIDObject class that pageObject checks boxes against.
    const ClassInfo* idObjectClass_;
};

// TheOptions of a select as scripts see it: a string list of the option texts, so that
// TStringList's members (Count, Strings) work, over the select's own options, which its
// members read and write. It lives as a child of the select and goes with it. Changing the
// texts through TStringList's members does not reach the options.
class OptionListObject : public QObject, public pascalscript::StringListObject {
public:
    explicit OptionListObject(TOptionsFormControlObj* control)
        : QObject(control)
        , control_(*control)
    {
    }
    // Read through the select each time, so the list follows options added later.
    htmlview::ThtOptionStringList& options() const { return control_.TheOptions(); }
    void takeTexts()
    {
        // Refills from scratch: the texts are a snapshot of the options at the time of this call.
        clear();
        for (int index = 0; index < options().Count(); ++index)
            add(pascalscript::ansiFromQString(options().Strings(index)));
    }

    // Finds the list already made for this select among its children. TheOptions creates one only
    // when this finds none, so each select gets at most one.
    static OptionListObject* of(TOptionsFormControlObj& control)
    {
        for (QObject* child : control.children())
            if (auto* list = dynamic_cast<OptionListObject*>(child))
                return list;
        return nullptr;
    }

private:
    TOptionsFormControlObj& control_;
};

htmlview::ThtOptionStringList& optionsOf(CallContext& c, const ClassInfo* optionListClass)
{
    // The same class check as pageObject, here against ThtOptionStringList.
    if (!c.classInfo()->inheritsFrom(optionListClass))
        pascalscript::raiseException("Invalid class typecast");
    return pascalscript::selfOf<OptionListObject>(c).options();
}

// Attr of AddStr: its name=value lines, which the option keeps: they count as the script's.
htmlview::AttributeList attributesOf(CallContext& c, size_t index)
{
    htmlview::AttributeList attributes;
    // With no list given, the option gets no attributes.
    if (const auto* list = pascalscript::objectArg<pascalscript::StringListObject>(c, index))
        for (int line = 0; line < list->count(); ++line) {
            // Charged at two bytes a character, so "class=x" counts 14 bytes.
            pascalscript::MemoryBudget::charge(list->at(line).text.size() * sizeof(QChar));
            // Each line splits at its "=" into a name and a value.
            attributes.add(pascalscript::qstringFromAnsi(list->name(line)),
                           pascalscript::qstringFromAnsi(list->valueFromIndex(line)));
        }
    return attributes;
}

void declareFormControl(PageClass<TFormControlObj>& control)
{
    control.method("procedure Hide;", &TFormControlObj::Hide, true);
    control.unknownTypeMethod("procedure ProcessProperties(Prop: TProperties); virtual;");
    control.method("procedure ResetToValue;", &TFormControlObj::ResetToValue, true);
    control.unknownTypeMethod("procedure SetData(Index: Integer; const V: ThtString); virtual;");
    control.method("procedure Show;", &TFormControlObj::Show, true);
    // Read-only, indexed by an attribute name.
    control.property("AttributeValue", "string string",
                     [](CallContext& c, TFormControlObj& o) { c.returnString(o.AttributeValue(c.stringArg(0))); });
    control.integer("Height", &TFormControlObj::Height, &TFormControlObj::SetHeight);
    control.boolean("Hidden", &TFormControlObj::Hidden);
    // ID and Name read their fields and have no writer; Title and Value below write their fields
    // directly.
    control.property("ID", "string", [](CallContext& c, TFormControlObj& o) { c.returnString(o.FID); });
    control.integer("Left", &TFormControlObj::Left, &TFormControlObj::SetLeft);
    control.property("Name", "string", [](CallContext& c, TFormControlObj& o) { c.returnString(o.FName); });
    control.integer("TabOrder", &TFormControlObj::TabOrder, &TFormControlObj::SetTabOrder);
    control.boolean("TabStop", &TFormControlObj::TabStop, &TFormControlObj::SetTabStop);
    control.unknownTypeProperty("TheControl", "TWinControl");
    control.property(
        "Title", "string", [](CallContext& c, TFormControlObj& o) { c.returnString(o.FTitle); },
        [](CallContext& c, TFormControlObj& o) { o.FTitle = c.keptStringArg(0); });
    control.integer("Top", &TFormControlObj::Top, &TFormControlObj::SetTop);
    control.property(
        "Value", "string", [](CallContext& c, TFormControlObj& o) { c.returnString(o.FValue); },
        [](CallContext& c, TFormControlObj& o) { o.FValue = c.keptStringArg(0); });
    control.integer("Width", &TFormControlObj::Width, &TFormControlObj::SetWidth);
}

void declareOptionList(ClassBuilder list)
{
    const ClassInfo* listClass = list.info();
    // Value and AttributeValue are read-only. Selected writes through SetSelected, with the index
    // first and the value second.
    list.addProperty(QStringLiteral("Value"), QStringLiteral("string integer"), [listClass](CallContext& c) {
        c.returnString(optionsOf(c, listClass).Value(static_cast<int>(c.intArg(0))));
    });
    list.addProperty(
        QStringLiteral("Selected"), QStringLiteral("boolean integer"),
        [listClass](CallContext& c) { c.returnBool(optionsOf(c, listClass).Selected(static_cast<int>(c.intArg(0)))); },
        [listClass](CallContext& c) {
            optionsOf(c, listClass).SetSelected(static_cast<int>(c.intArg(0)), c.boolArg(1));
        });
    list.addProperty(
        QStringLiteral("AttributeValue"), QStringLiteral("string integer string"), [listClass](CallContext& c) {
            c.returnString(optionsOf(c, listClass).AttributeValue(static_cast<int>(c.intArg(0)), c.stringArg(1)));
        });
}

void declareOptionsControl(PageClass<TOptionsFormControlObj>& select, ClassInfo* listClass)
{
    select.method("procedure AddStr(const S: string; Selected: boolean; Attr: TStringList; CodePage: integer);",
                  [](CallContext& c, TOptionsFormControlObj& o) {
                      // After adding, an existing script list is refilled, so a TheOptions object
                      // the script already holds shows the new option.
                      o.AddStr(c.keptStringArg(0), c.boolArg(1), attributesOf(c, 2));
                      if (OptionListObject* list = OptionListObject::of(o))
                          list->takeTexts();
                  });
    select.property("TheOptions", "ThtOptionStringList", [listClass](CallContext& c, TOptionsFormControlObj& o) {
        OptionListObject* list = OptionListObject::of(o);
        if (!list)
            list = new OptionListObject(&o);
        list->takeTexts();
        // Wrapped both as the script object and as a QObject; each read refills the same list.
        c.returnValue(c.objects().wrap(listClass, static_cast<pascalscript::ScriptObject*>(list), false, list));
    });
}

} // namespace

void DeclareHtmlTypes(Registrar& r)
{
    r.addType(QStringLiteral("WhichType"), QStringLiteral("(Submit, ResetB, Button, Browse)"));
    r.addType(QStringLiteral("JustifyType"), QStringLiteral("(NoJustify, Left, Centered, Right, FullJustify)"));
    r.addType(QStringLiteral("AlignmentType"),
              QStringLiteral("(ANone, ATop, AMiddle, ABaseline, ABottom, ALeft, ARight, AJustify, ASub, ASuper)"));
    r.addType(QStringLiteral("TWidthType"), QStringLiteral("(wtNone, wtAbsolute, wtPercent, wtRelative)"));
    // TWidthType is added first because the record's field names it.
    r.addType(QStringLiteral("TSpecWidth"), QStringLiteral("record Value: Integer; VType: TWidthType; end;"));
}

// A class already known gets the named parent; a parent not known leaves a new class without
// one (Registrar::addClass). The viewer's classes that scripts can only name come first.
void DeclareHtmlClasses(Registrar& r)
{
    // Returns the ClassBuilder; its info() is the ClassInfo, which is kept for class checks.
    const auto add = [&r](const char* name, const char* parent) {
        return r.addClass(QString::fromLatin1(name), QString::fromLatin1(parent));
    };
    // Every page class checks its boxes against this class, so it is declared first. Each class
    // whose parent is declared in this function comes after that parent.
    const ClassInfo* idObject = add("TIDObject", "TOBJECT").info();
    add("TCellObj", "TOBJECT");
    add("TFreeList", "TList");
    add("TRowList", "TFreeList");
    add("TCellList", "TFreeList");
    add("TSectionBase", "TIDObject");
    add("THtmlTable", "TSectionBase");
    add("TBlock", "TSectionBase");
    add("TTableBlock", "TBlock");
    add("TChPosObj", "TIDObject");

    PageClass<TLabelObj> label(add("TLabelObj", "TIDObject"), idObject);
    label.text("Name", &TLabelObj::Name, &TLabelObj::SetName);
    label.text("Caption", &TLabelObj::caption, &TLabelObj::Setcaption);
    label.text("HAlign", &TLabelObj::HAlign, &TLabelObj::SetHAlign);
    label.text("VAlign", &TLabelObj::VAlign, &TLabelObj::SetVAlign);
    label.integer("Angle", &TLabelObj::Angle, &TLabelObj::SetAngle);

    PageClass<TFormControlObj> control(add("TFormControlObj", "TIDObject"), idObject);
    declareFormControl(control);
    add("THiddenFormControlObj", "TFormControlObj");
    add("TImageFormControlObj", "TFormControlObj");

    PageClass<TcxEditFormControlObj> edit(add("TcxEditFormControlObj", "TFormControlObj"), idObject);
    edit.text("Text", &TcxEditFormControlObj::Text, &TcxEditFormControlObj::SetText);

    PageClass<TcxButtonFormControlObj> button(add("TcxButtonFormControlObj", "TFormControlObj"), idObject);
    button.method("procedure ButtonClick(Sender: TObject);", &TcxButtonFormControlObj::ButtonClick, false);
    // The ordinal passes unchanged both ways. The native WhichType therefore has to list its
    // values in the order declared for scripts: Submit, ResetB, Button, Browse.
    button.property(
        "Which", "WhichType", [](CallContext& c, TcxButtonFormControlObj& o) { c.returnInt(int(o.Which)); },
        [](CallContext& c, TcxButtonFormControlObj& o) { o.Which = htmlview::WhichType(c.intArg(0)); });

    PageClass<TcxRadioButtonFormControlObj> radio(add("TcxRadioButtonFormControlObj", "TFormControlObj"), idObject);
    // The radio button's getter is GetChecked and the check box's getter is Checked; scripts see
    // both as Checked.
    radio.boolean("Checked", &TcxRadioButtonFormControlObj::GetChecked, &TcxRadioButtonFormControlObj::SetChecked);

    PageClass<TcxCheckBoxFormControlObj> checkBox(add("TcxCheckBoxFormControlObj", "TFormControlObj"), idObject);
    checkBox.boolean("Checked", &TcxCheckBoxFormControlObj::Checked, &TcxCheckBoxFormControlObj::SetChecked);

    // Declared before the select, because the select's TheOptions property wraps objects of this
    // class.
    ClassBuilder optionList = add("ThtOptionStringList", "TStringList");
    declareOptionList(optionList);
    PageClass<TOptionsFormControlObj> select(add("TOptionsFormControlObj", "TFormControlObj"), idObject);
    declareOptionsControl(select, optionList.info());
    // These only get names; their members come from TOptionsFormControlObj, their parent.
    add("TcxListBoxFormControlObj", "TOptionsFormControlObj");
    add("TcxComboFormControlObj", "TOptionsFormControlObj");

    PageClass<TcxTextAreaFormControlObj> textArea(add("TcxTextAreaFormControlObj", "TFormControlObj"), idObject);
    // Read-only, one line per integer index.
    textArea.property("Lines", "string integer", [](CallContext& c, TcxTextAreaFormControlObj& o) {
        c.returnString(o.Lines(static_cast<int>(c.intArg(0))));
    });
    textArea.text("Text", &TcxTextAreaFormControlObj::Text, &TcxTextAreaFormControlObj::SetText);

    PageClass<TcxDateTimeFormControlObj> date(add("TcxDateTimeFormControlObj", "TFormControlObj"), idObject);
    date.text("Text", &TcxDateTimeFormControlObj::Text, &TcxDateTimeFormControlObj::SetText);
    date.property(
        "AsVariant", "variant",
        [](CallContext& c, TcxDateTimeFormControlObj& o) {
            // The date travels as a variant in both directions, converted through the engine's Qt
            // value helpers.
            c.returnValue(pascalscript::valueFromQVariant(o.AsVariant()));
        },
        [](CallContext& c, TcxDateTimeFormControlObj& o) {
            o.SetAsVariant(pascalscript::qvariantFromValue(c.arg(0)));
        });
}

QString ScriptClassName(const htmlview::TIDObject& object)
{
    // typeid on this reference gives the dynamic type, because TIDObject is polymorphic
    // (pageObject downcasts it with dynamic_cast).
    const char* mangled = typeid(object).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    // A status of 0 means demangling succeeded; otherwise the raw mangled name is used.
    const QString name = QString::fromLatin1(status == 0 ? demangled.get() : mangled);
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    // Namespaces are dropped: "htmlview::TOptionsFormControlObj" gives "TOptionsFormControlObj",
    // the name declared above.
    return colons < 0 ? name : name.mid(colons + 2);
}
