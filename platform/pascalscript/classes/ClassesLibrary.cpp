/*
 * Implements the owner tree of components and provides the class-library plug-in: persistent
 * objects, string lists, components and streams, plus parts registered from other files.
 * classesPlugin returns a closure that declares shared types, declares TStream early, then calls
 * each register function in a fixed order, so that later declarations can name earlier types.
 * Native objects are made with new, boxed through the object registry as ScriptObject pointers and
 * cast back with selfOf. An owner deletes its children and invalidates their boxes. The captured
 * LocalFiles value decides whether file routines may touch the disk.
 */
#include "pascalscript/Plugins.h"
#include "pascalscript/classes/ClassRegistration.h"
#include "pascalscript/classes/ComponentObject.h"
#include "pascalscript/classes/ObjectAccess.h"
#include "pascalscript/classes/StreamObjects.h"
#include "pascalscript/classes/StringListObject.h"
#include "pascalscript/runtime/Program.h"

#include <QFile>

namespace pascalscript {

ComponentObject::~ComponentObject()
{
    // Children go first. The component then leaves its owner's list, so the owner never keeps a
    // pointer to a deleted child.
    destroyComponents();
    if (owner)
        owner->remove(this);
}

ComponentObject* ComponentObject::findComponent(const AnsiText& wanted) const
{
    const QString key = qstringFromAnsi(wanted);
    // Names are converted from ANSI bytes and compared ignoring case, and the first match among
    // the children wins.
    for (ComponentObject* child : components)
        if (qstringFromAnsi(child->name).compare(key, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

void ComponentObject::setName(const AnsiText& newName)
{
    const std::string_view text = newName.view();
    // A name is a letter or underscore followed by letters, digits or underscores, so "2nd" and
    // "a-b" raise an exception. The empty name passes.
    const auto identifierChar = [](char ch, bool first) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || (!first && ch >= '0' && ch <= '9');
    };
    for (size_t k = 0; k < text.size(); ++k)
        if (!identifierChar(text[k], k == 0))
            raiseException("\"" + std::string(text) + "\" is not a valid component name");
    // Uniqueness is checked only among the same owner's children and only for non-empty names.
    // Many unnamed siblings may coexist, and renaming a component to its current name is accepted.
    if (!text.empty() && owner) {
        const ComponentObject* other = owner->findComponent(newName);
        if (other && other != this)
            raiseException("Duplicate name: A component named \"" + std::string(text) + "\" already exists");
    }
    name = newName;
}

void ComponentObject::insert(ComponentObject* child)
{
    // An owned child is moved: it is taken off its old owner's list first, so it is never in two
    // lists.
    if (child->owner)
        child->owner->remove(child);
    child->owner = this;
    components.push_back(child);
}

void ComponentObject::remove(ComponentObject* child)
{
    // Removes every occurrence of the pointer, then detaches the child.
    std::erase(components, child);
    child->owner = nullptr;
}

void ComponentObject::destroyComponents()
{
    // Children are removed from the back. Each is popped and has its owner cleared before
    // deletion, so its destructor does not call remove on this list while the loop walks it. A
    // child's own children are deleted by its destructor in the same way.
    while (!components.empty()) {
        ComponentObject* child = components.back();
        components.pop_back();
        child->owner = nullptr;
        // Invalidating the box makes every script variable that refers to the child read as freed.
        // A component made without a registry skips this step.
        if (registry_)
            registry_->invalidate(static_cast<ScriptObject*>(child));
        delete child;
    }
}

namespace {

template <typename T> std::function<void*()> creator()
{
    // The cast to ScriptObject* comes first, so the void* holds the base pointer that selfOf
    // expects to cast back.
    return [] { return static_cast<void*>(static_cast<ScriptObject*>(new T)); };
}

// The file a routine names; a script that may not open local files fails here, before any
// file is touched.
QString fileNameArg(CallContext& c, size_t index, LocalFiles files)
{
    // The name is read before the check, so the refusal can quote it.
    const QString name = c.stringArg(index);
    if (files == LocalFiles::Refused)
        raiseException("Gli script ricevuti dal server non possono accedere ai file locali: accesso a \"" +
                       name.toStdString() + "\" negato.");
    return name;
}

// A file's bytes; raises as the runtime library does when the file cannot be read.
std::string readFile(const QString& name)
{
    QFile file(name);
    // The exception text carries the file name and QFile's error string.
    if (!file.open(QIODevice::ReadOnly))
        raiseException("Unable to open file \"" + name.toStdString() + "\": " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void writeFile(const QString& name, std::string_view bytes)
{
    QFile file(name);
    // Truncate replaces an existing file's contents instead of appending to them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raiseException("Unable to create file \"" + name.toStdString() + "\": " + file.errorString().toStdString());
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string streamRemainder(StreamObject& stream)
{
    // Reads from the current position to the end; a position at or past the end gives an empty
    // string. The buffer is then cut to the count read actually returned.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(0, stream.size() - stream.position())), '\0');
    bytes.resize(static_cast<size_t>(stream.read(bytes.data(), static_cast<int64_t>(bytes.size()))));
    return bytes;
}

void registerStrings(Registrar& r, LocalFiles files)
{
    r.addType(QStringLiteral("TDuplicates"), QStringLiteral("(dupIgnore, dupAccept, dupError)"));
    ClassBuilder persistent = r.addClass(QStringLiteral("TPersistent"), QStringLiteral("TObject"));
    persistent.setCreate(creator<ScriptObject>());
    persistent.addMethod(QStringLiteral("procedure Assign(Source: TPersistent);"), [](CallContext& c) {
        // Only string lists can be assigned to each other. Any other pair raises "Cannot assign a
        // X to a Y.", with "Nil" for a nil source.
        auto* target = dynamic_cast<StringListObject*>(static_cast<ScriptObject*>(c.self()));
        auto* source = objectArg<ScriptObject>(c, 0);
        auto* list = dynamic_cast<StringListObject*>(source);
        if (!target || !list)
            raiseException("Cannot assign a " + (source ? c.objectArg(0)->classInfo()->name : std::string("Nil")) + " to a "
                           + c.selfBox()->classInfo()->name + ".");
        target->clear();
        for (int k = 0; k < list->count(); ++k)
            target->add(list->at(k).text, list->at(k).object);
    });

    ClassBuilder strings = r.addClass(QStringLiteral("TStrings"), QStringLiteral("TPersistent"));
    strings.setAbstract();
    strings.setCreate(creator<StringListObject>());
    auto list = [](CallContext& c) -> StringListObject& { return selfOf<StringListObject>(c); };
    strings.addMethod(QStringLiteral("function Add(S: string): Integer;"),
                      [list](CallContext& c) { c.returnInt(list(c).add(c.ansiArg(0))); });
    strings.addMethod(QStringLiteral("procedure Append(S: string);"),
                      [list](CallContext& c) { list(c).add(c.ansiArg(0)); });
    strings.addMethod(QStringLiteral("procedure AddStrings(Strings: TStrings);"), [list](CallContext& c) {
        StringListObject& target = list(c);
        if (StringListObject* source = objectArg<StringListObject>(c, 0)) {
            // The source items are copied before adding, so a list can add itself: a list of 2
            // items adding itself ends with 4. Iterating the live source would keep finding the
            // new items.
            const std::vector<StringListObject::Item> items = [&] {
                std::vector<StringListObject::Item> copy;
                for (int k = 0; k < source->count(); ++k)
                    copy.push_back(source->at(k));
                return copy;
            }();
            for (const auto& item : items)
                target.add(item.text, item.object);
        }
    });
    strings.addMethod(QStringLiteral("procedure Clear;"), [list](CallContext& c) { list(c).clear(); });
    strings.addMethod(QStringLiteral("procedure Delete(Index: Integer);"),
                      [list](CallContext& c) { list(c).remove(c.intArg(0)); });
    strings.addMethod(QStringLiteral("function IndexOf(const S: string): Integer;"),
                      [list](CallContext& c) { c.returnInt(list(c).indexOf(c.ansiArg(0))); });
    strings.addMethod(QStringLiteral("procedure Insert(Index: Integer; S: string);"),
                      [list](CallContext& c) { list(c).insert(c.intArg(0), c.ansiArg(1)); });
    strings.addProperty(QStringLiteral("Count"), QStringLiteral("Integer"),
                        [list](CallContext& c) { c.returnInt(list(c).count()); });
    strings.addProperty(
        QStringLiteral("Text"), QStringLiteral("string"), [list](CallContext& c) { c.returnAnsi(list(c).text()); },
        [list](CallContext& c) { list(c).setText(c.ansiArg(0)); });
    strings.addProperty(
        QStringLiteral("CommaText"), QStringLiteral("string"),
        [list](CallContext& c) { c.returnAnsi(list(c).delimitedText(',', '"')); },
        [list](CallContext& c) { list(c).setDelimitedText(c.ansiArg(0), ',', '"'); });
    strings.addProperty(
        QStringLiteral("DelimitedText"), QStringLiteral("string"),
        [list](CallContext& c) {
            StringListObject& l = list(c);
            c.returnAnsi(l.delimitedText(l.delimiter, l.quoteChar));
        },
        [list](CallContext& c) {
            StringListObject& l = list(c);
            l.setDelimitedText(c.ansiArg(0), l.delimiter, l.quoteChar);
        });
    strings.addProperty(
        QStringLiteral("Delimiter"), QStringLiteral("Char"), [list](CallContext& c) { c.returnInt(static_cast<unsigned char>(list(c).delimiter)); },
        [list](CallContext& c) { list(c).delimiter = static_cast<char>(c.intArg(0)); });
    strings.addProperty(
        QStringLiteral("QuoteChar"), QStringLiteral("Char"), [list](CallContext& c) { c.returnInt(static_cast<unsigned char>(list(c).quoteChar)); },
        [list](CallContext& c) { list(c).quoteChar = static_cast<char>(c.intArg(0)); });
    strings.addProperty(
        QStringLiteral("NameValueSeparator"), QStringLiteral("Char"),
        [list](CallContext& c) { c.returnInt(static_cast<unsigned char>(list(c).nameValueSeparator)); },
        [list](CallContext& c) { list(c).nameValueSeparator = static_cast<char>(c.intArg(0)); });
    strings.addProperty(
        QStringLiteral("Capacity"), QStringLiteral("Integer"), [list](CallContext& c) { c.returnInt(list(c).capacity()); },
        [list](CallContext& c) { list(c).setCapacity(c.intArg(0)); });
    strings.addProperty(
        QStringLiteral("Strings"), QStringLiteral("string Integer"),
        [list](CallContext& c) { c.returnAnsi(list(c).at(c.intArg(0)).text); },
        [list](CallContext& c) { list(c).set(c.intArg(0), c.ansiArg(1)); }, true);
    strings.addProperty(
        QStringLiteral("Objects"), QStringLiteral("TObject Integer"),
        [list](CallContext& c) { c.returnValue(list(c).at(c.intArg(0)).object); },
        [list](CallContext& c) { list(c).at(c.intArg(0)).object = c.arg(1); });
    strings.addProperty(QStringLiteral("Names"), QStringLiteral("string Integer"),
                        [list](CallContext& c) { c.returnAnsi(list(c).name(c.intArg(0))); });
    strings.addProperty(
        QStringLiteral("Values"), QStringLiteral("string string"),
        [list](CallContext& c) { c.returnAnsi(list(c).value(c.ansiArg(0))); },
        [list](CallContext& c) { list(c).setValue(c.ansiArg(0), c.ansiArg(1)); });
    strings.addProperty(QStringLiteral("ValueFromIndex"), QStringLiteral("string Integer"),
                        [list](CallContext& c) { c.returnAnsi(list(c).valueFromIndex(c.intArg(0))); });
    strings.addMethod(QStringLiteral("procedure LoadFromFile(FileName: string);"),
                      [list, files](CallContext& c) { list(c).setText(ansi(readFile(fileNameArg(c, 0, files)))); });
    strings.addMethod(QStringLiteral("procedure SaveToFile(FileName: string);"),
                      [list, files](CallContext& c) { writeFile(fileNameArg(c, 0, files), list(c).text().view()); });
    strings.addMethod(QStringLiteral("procedure Move(CurIndex, NewIndex: Integer);"),
                      [list](CallContext& c) { list(c).move(c.intArg(0), c.intArg(1)); });
    strings.addMethod(QStringLiteral("procedure Exchange(Index1, Index2: Integer);"),
                      [list](CallContext& c) { list(c).exchange(c.intArg(0), c.intArg(1)); });
    // BeginUpdate and EndUpdate are accepted for compatibility and do nothing.
    strings.addMethod(QStringLiteral("procedure BeginUpdate;"), [](CallContext&) {});
    strings.addMethod(QStringLiteral("procedure EndUpdate;"), [](CallContext&) {});
    strings.addMethod(QStringLiteral("function Equals(Strings: TStrings): Boolean;"), [list](CallContext& c) {
        StringListObject& self = list(c);
        StringListObject* other = objectArg<StringListObject>(c, 0);
        // A nil list, or one of a different count, is unequal. Otherwise only the texts are
        // compared, item by item; the attached objects are not.
        bool equal = other && other->count() == self.count();
        // Run time is charged in proportion to the list size before the loop, so comparing very
        // long lists counts against the time limit.
        RunLimit::spend(RunLimit::stepsFor(self.count() * sizeof(StringListObject::Item)));
        for (int k = 0; equal && k < self.count(); ++k)
            equal = self.at(k).text == other->at(k).text;
        c.returnBool(equal);
    });
    strings.addMethod(QStringLiteral("function IndexOfName(Name: string): Integer;"),
                      [list](CallContext& c) { c.returnInt(list(c).indexOfName(c.ansiArg(0))); });
    strings.addMethod(QStringLiteral("function IndexOfObject(AObject: TObject): Integer;"),
                      [list](CallContext& c) { c.returnInt(list(c).indexOfObject(c.arg(0))); });
    strings.addMethod(QStringLiteral("function AddObject(S: string; AObject: TObject): Integer;"),
                      [list](CallContext& c) { c.returnInt(list(c).add(c.ansiArg(0), c.arg(1))); });
    strings.addMethod(QStringLiteral("procedure InsertObject(Index: Integer; S: string; AObject: TObject);"),
                      [list](CallContext& c) { list(c).insert(c.intArg(0), c.ansiArg(1), c.arg(2)); });
    strings.addMethod(QStringLiteral("function GetText: PChar;"),
                      [list](CallContext& c) { c.returnAnsi(list(c).text()); });
    strings.addMethod(QStringLiteral("procedure SetText(Text: PChar);"),
                      [list](CallContext& c) { list(c).setText(c.ansiArg(0)); });
    strings.addMethod(QStringLiteral("procedure LoadFromStream(Stream: TStream);"), [list](CallContext& c) {
        // A nil stream is ignored. Reading starts at the stream's current position, not at its
        // start.
        if (StreamObject* stream = objectArg<StreamObject>(c, 0))
            list(c).setText(ansi(streamRemainder(*stream)));
    });
    strings.addMethod(QStringLiteral("procedure SaveToStream(Stream: TStream);"), [list](CallContext& c) {
        if (StreamObject* stream = objectArg<StreamObject>(c, 0)) {
            const AnsiText text = list(c).text();
            stream->write(text.data(), static_cast<int64_t>(text.size()));
        }
    });

    ClassBuilder stringList = r.addClass(QStringLiteral("TStringList"), QStringLiteral("TStrings"));
    stringList.setCreate(creator<StringListObject>());
    stringList.addProperty(
        QStringLiteral("Sorted"), QStringLiteral("Boolean"), [list](CallContext& c) { c.returnBool(list(c).sorted()); },
        [list](CallContext& c) { list(c).setSorted(c.boolArg(0), c.exec().program.random); });
    stringList.addProperty(
        QStringLiteral("Duplicates"), QStringLiteral("TDuplicates"),
        [list](CallContext& c) { c.returnInt(static_cast<int>(list(c).duplicates)); },
        [list](CallContext& c) { list(c).duplicates = static_cast<Duplicates>(c.intArg(0)); });
    stringList.addProperty(
        QStringLiteral("CaseSensitive"), QStringLiteral("Boolean"),
        [list](CallContext& c) { c.returnBool(list(c).caseSensitive()); },
        [list](CallContext& c) { list(c).setCaseSensitive(c.boolArg(0), c.exec().program.random); });
    stringList.addProperty(
        QStringLiteral("OnChange"), QStringLiteral("TNotifyEvent"), [list](CallContext& c) { c.returnValue(list(c).onChange); },
        [list](CallContext& c) { list(c).onChange = c.arg(0); });
    stringList.addProperty(
        QStringLiteral("OnChanging"), QStringLiteral("TNotifyEvent"),
        [list](CallContext& c) { c.returnValue(list(c).onChanging); },
        [list](CallContext& c) { list(c).onChanging = c.arg(0); });
    stringList.addMethod(QStringLiteral("procedure Sort;"),
                         [list](CallContext& c) { list(c).sort(c.exec().program.random); });
    stringList.addMethod(QStringLiteral("function Find(S: string; var Index: Integer): Boolean;"),
                         [list](CallContext& c) {
                             int index = 0;
                             // Find works only on a sorted list and raises on an unsorted one.
                             if (!list(c).sorted())
                                 raiseException("Cannot use find on unsorted list");
                             c.returnBool(list(c).find(c.ansiArg(0), index));
                             // A var argument is the caller's own variable, so this writes the
                             // index back to the script. It starts at 0 and is whatever find
                             // leaves it at.
                             c.arg(1).i = index;
                         });
}

void registerComponent(Registrar& r)
{
    ClassBuilder builder = r.addClass(QStringLiteral("TComponent"), QStringLiteral("TPersistent"));
    // A component met for the first time is boxed as a TComponent.
    ClassInfo* componentClass = builder.info();
    auto self = [](CallContext& c) -> ComponentObject& { return selfOf<ComponentObject>(c); };
    builder.addConstructor(QStringLiteral("constructor Create(AOwner: TComponent);"), [](CallContext& c) {
        ComponentObject* owner = objectArg<ComponentObject>(c, 0);
        // The component keeps the registry, so that destroyComponents can invalidate its
        // children's boxes.
        auto* component = new ComponentObject(&c.objects());
        if (owner)
            owner->insert(component);
        // A component with an owner is the owner's to free.
        c.returnValue(c.objects().wrap(c.classInfo(), static_cast<ScriptObject*>(component), owner == nullptr));
    });
    builder.addMethod(QStringLiteral("procedure Free;"), [](CallContext& c) {
        auto& component = selfOf<ComponentObject>(c);
        ObjectBox* box = c.selfBox();
        // A component is deleted only when an owner holds it or its box owns it; one the host
        // wrapped without ownership is left alone. The box is disowned before deletion, so the
        // registry does not destroy the object again. It is invalidated so every variable reads it
        // as freed. The destructor then frees the children and leaves the owner.
        if (component.owner || box->owned()) {
            box->disown();
            c.objects().invalidate(static_cast<ScriptObject*>(&component));
            delete &component;
        }
    });
    builder.addUnimportableMethod(QStringLiteral("procedure FreeNotification(AComponent: TComponent);"));
    builder.addUnimportableMethod(QStringLiteral("procedure InsertComponent(AComponent: TComponent);"));
    builder.addUnimportableMethod(QStringLiteral("procedure RemoveComponent(AComponent: TComponent);"));
    builder.addProperty(QStringLiteral("Owner"), QStringLiteral("TComponent"), [self, componentClass](CallContext& c) {
        c.returnValue(c.objects().wrap(componentClass, static_cast<ScriptObject*>(self(c).owner)));
    });
    builder.addProperty(
        QStringLiteral("Name"), QStringLiteral("string"), [self](CallContext& c) { c.returnAnsi(self(c).name); },
        [self](CallContext& c) { self(c).setName(c.ansiArg(0)); });
    builder.addProperty(
        QStringLiteral("Tag"), QStringLiteral("Integer"), [self](CallContext& c) { c.returnInt(self(c).tag); },
        [self](CallContext& c) { self(c).tag = c.intArg(0); });
    builder.addProperty(
        QStringLiteral("DesignInfo"), QStringLiteral("LongInt"), [self](CallContext& c) { c.returnInt(self(c).designInfo); },
        [self](CallContext& c) { self(c).designInfo = c.intArg(0); });
    // The reference reads the state as a Byte; a script's components are never loading,
    // reading, writing or being destroyed when it looks.
    builder.addProperty(QStringLiteral("ComponentState"), QStringLiteral("Byte"), [self](CallContext& c) {
        // The receiver is still resolved through self, and the state returned is 0 in every case.
        self(c);
        c.returnInt(0);
    });
    builder.addProperty(QStringLiteral("ComponentCount"), QStringLiteral("Integer"),
                        [self](CallContext& c) { c.returnInt(static_cast<int64_t>(self(c).components.size())); });
    builder.addProperty(QStringLiteral("ComponentIndex"), QStringLiteral("Integer"), [self](CallContext& c) {
        ComponentObject& component = self(c);
        // A component without an owner reports -1; otherwise it reports its position in the
        // owner's list.
        int64_t index = -1;
        if (component.owner) {
            const auto& siblings = component.owner->components;
            index = std::find(siblings.begin(), siblings.end(), &component) - siblings.begin();
        }
        c.returnInt(index);
    });
    builder.addProperty(QStringLiteral("Components"), QStringLiteral("TComponent Integer"), [self, componentClass](CallContext& c) {
        ComponentObject& component = self(c);
        const int64_t index = c.intArg(0);
        if (index < 0 || index >= static_cast<int64_t>(component.components.size()))
            raiseException("List index (" + std::to_string(index) + ") out of bounds");
        // Children are boxed as TComponent through componentClass, the class captured at
        // registration.
        c.returnValue(c.objects().wrap(componentClass, static_cast<ScriptObject*>(component.components[index])));
    });
    builder.addMethod(QStringLiteral("function FindComponent(AName: string): TComponent;"),
                      [self, componentClass](CallContext& c) {
                          c.returnValue(c.objects().wrap(componentClass,
                                                         static_cast<ScriptObject*>(self(c).findComponent(c.ansiArg(0)))));
                      });
    builder.addMethod(QStringLiteral("procedure DestroyComponents;"),
                      [self](CallContext& c) { self(c).destroyComponents(); });
}

void registerStreams(Registrar& r, LocalFiles files)
{
    const std::pair<const char*, int> origins[] = {{"soFromBeginning", 0}, {"soFromCurrent", 1}, {"soFromEnd", 2}};
    // The three seek origins, 0 to 2, are declared as LongInt constants for Seek's Origin
    // argument.
    for (const auto& [name, value] : origins)
        r.addConstant(QString::fromLatin1(name), QStringLiteral("LongInt"), Value::ordinal(BaseType::S32, value));
    const std::pair<const char*, int> modes[] = {
        {"fmCreate", 0xFFFF},       {"fmOpenRead", 0},       {"fmOpenWrite", 1},     {"fmOpenReadWrite", 2},
        {"fmShareCompat", 0},       {"fmShareExclusive", 16}, {"fmShareDenyWrite", 32}, {"fmShareDenyRead", 48},
        {"fmShareDenyNone", 64},
    };
    // File mode and share flags become LongInt constants, which a script combines with or, such as
    // fmOpenRead or fmShareDenyNone giving 64.
    for (const auto& [name, value] : modes)
        r.addConstant(QString::fromLatin1(name), QStringLiteral("LongInt"), Value::ordinal(BaseType::S32, value));

    ClassBuilder stream = r.addClass(QStringLiteral("TStream"), QStringLiteral("TObject"));
    stream.setAbstract();
    auto self = [](CallContext& c) -> StreamObject& { return selfOf<StreamObject>(c); };
    // Reads into the bytes the buffer already has, never beyond them.
    stream.addMethod(QStringLiteral("function Read(var Buffer: string; Count: LongInt): LongInt;"),
                     [self](CallContext& c) {
                         AnsiText& buffer = c.arg(0).a;
                         // Count is clamped to the buffer's length, so a script must size the
                         // string before reading. A buffer of 10 with Count 20 reads at most 10,
                         // and a Count of 0 or less reads nothing and returns 0.
                         const int64_t count = std::min<int64_t>(c.intArg(1), static_cast<int64_t>(buffer.size()));
                         c.returnInt(count > 0 ? self(c).read(buffer.mutableData(), count) : 0);
                     });
    stream.addMethod(QStringLiteral("function Write(Buffer: string; Count: LongInt): LongInt;"),
                     [self](CallContext& c) {
                         const AnsiText& buffer = c.ansiArg(0);
                         // Write is also clamped to the bytes the string has.
                         const int64_t count = std::min<int64_t>(c.intArg(1), static_cast<int64_t>(buffer.size()));
                         c.returnInt(self(c).write(buffer.data(), count));
                     });
    stream.addMethod(QStringLiteral("function Seek(Offset: LongInt; Origin: Word): LongInt;"),
                     [self](CallContext& c) { c.returnInt(self(c).seek(c.intArg(0), static_cast<int>(c.intArg(1)))); });
    stream.addMethod(QStringLiteral("procedure ReadBuffer(var Buffer: string; Count: LongInt);"),
                     [self](CallContext& c) {
                         AnsiText& buffer = c.arg(0).a;
                         const int64_t count = c.intArg(1);
                         // ReadBuffer raises when Count exceeds the buffer or when fewer bytes
                         // arrive than asked for; a Count of 0 succeeds without reading.
                         if (count > static_cast<int64_t>(buffer.size())
                             || (count > 0 && self(c).read(buffer.mutableData(), count) != count))
                             raiseException("Stream read error");
                     });
    stream.addMethod(QStringLiteral("procedure WriteBuffer(Buffer: string; Count: LongInt);"),
                     [self](CallContext& c) {
                         const AnsiText& buffer = c.ansiArg(0);
                         const int64_t count = c.intArg(1);
                         if (count > static_cast<int64_t>(buffer.size()) || self(c).write(buffer.data(), count) != count)
                             raiseException("Stream write error");
                     });
    stream.addMethod(QStringLiteral("function CopyFrom(Source: TStream; Count: LongInt): LongInt;"),
                     [self](CallContext& c) {
                         StreamObject* source = objectArg<StreamObject>(c, 0);
                         // A nil source raises NullPointerException before any copying.
                         if (!source)
                             raiseError(ErrorKind::NullPointerException);
                         c.returnInt(self(c).copyFrom(*source, c.intArg(1)));
                     });
    stream.addProperty(
        QStringLiteral("Position"), QStringLiteral("LongInt"), [self](CallContext& c) { c.returnInt(self(c).position()); },
        [self](CallContext& c) { self(c).setPosition(c.intArg(0)); });
    stream.addProperty(
        QStringLiteral("Size"), QStringLiteral("LongInt"), [self](CallContext& c) { c.returnInt(self(c).size()); },
        [self](CallContext& c) { self(c).setSize(c.intArg(0)); });

    ClassBuilder handle = r.addClass(QStringLiteral("THandleStream"), QStringLiteral("TStream"));
    handle.addConstructor(QStringLiteral("constructor Create(AHandle: Integer);"), [files](CallContext& c) {
        // Opening by handle is refused outright for scripts without local file access.
        if (files == LocalFiles::Refused)
            raiseException("Gli script ricevuti dal server non possono accedere ai file locali.");
        auto* stream = new FileStreamObject(static_cast<int>(c.intArg(0)));
        // Boxed as owned, so the stream is freed with the script's last reference to it.
        c.returnValue(c.objects().wrap(c.classInfo(), static_cast<ScriptObject*>(stream), true));
    });
    handle.addProperty(QStringLiteral("Handle"), QStringLiteral("Integer"),
                       [](CallContext& c) { c.returnInt(selfOf<FileStreamObject>(c).handle()); });
    ClassBuilder file = r.addClass(QStringLiteral("TFileStream"), QStringLiteral("THandleStream"));
    file.addConstructor(QStringLiteral("constructor Create(FileName: string; Mode: Word);"), [files](CallContext& c) {
        auto* stream = new FileStreamObject(fileNameArg(c, 0, files), static_cast<int>(c.intArg(1)));
        c.returnValue(c.objects().wrap(c.classInfo(), static_cast<ScriptObject*>(stream), true));
    });

    ClassBuilder custom = r.addClass(QStringLiteral("TCustomMemoryStream"), QStringLiteral("TStream"));
    custom.setAbstract();
    // The program carries no resources that scripts could read.
    ClassBuilder resource = r.addClass(QStringLiteral("TResourceStream"), QStringLiteral("TCustomMemoryStream"));
    resource.addConstructor(QStringLiteral("constructor Create(Instance: THandle; ResName, ResType: string);"),
                            [](CallContext& c) {
                                // Both resource constructors always raise "not found", quoting the
                                // name or the number.
                                raiseException("Resource \"" + std::string(c.ansiArg(1).view()) + "\" not found");
                            });
    resource.addConstructor(
        QStringLiteral("constructor CreateFromID(Instance: THandle; ResID: Integer; ResType: string);"),
        [](CallContext& c) { raiseException("Resource \"" + std::to_string(c.intArg(1)) + "\" not found"); });
    auto memory = [](CallContext& c) -> MemoryStreamObject& { return selfOf<MemoryStreamObject>(c); };
    custom.addMethod(QStringLiteral("procedure SaveToStream(Stream: TStream);"), [memory](CallContext& c) {
        if (StreamObject* target = objectArg<StreamObject>(c, 0)) {
            // The whole content is written, whatever this stream's position.
            const std::string& data = memory(c).data();
            target->write(data.data(), static_cast<int64_t>(data.size()));
        }
    });
    custom.addMethod(QStringLiteral("procedure SaveToFile(FileName: string);"),
                     [memory, files](CallContext& c) { writeFile(fileNameArg(c, 0, files), memory(c).data()); });
    ClassBuilder memoryStream = r.addClass(QStringLiteral("TMemoryStream"), QStringLiteral("TCustomMemoryStream"));
    memoryStream.setCreate(creator<MemoryStreamObject>());
    memoryStream.addMethod(QStringLiteral("procedure Clear;"), [memory](CallContext& c) { memory(c).clear(); });
    memoryStream.addMethod(QStringLiteral("procedure LoadFromStream(Stream: TStream);"), [memory](CallContext& c) {
        MemoryStreamObject& target = memory(c);
        // The target is cleared even when the source is nil. The source is rewound so it is copied
        // in full, and the target is rewound afterwards so reading starts at its first byte.
        target.clear();
        if (StreamObject* source = objectArg<StreamObject>(c, 0)) {
            source->setPosition(0);
            const std::string bytes = streamRemainder(*source);
            target.write(bytes.data(), static_cast<int64_t>(bytes.size()));
            target.setPosition(0);
        }
    });
    memoryStream.addMethod(QStringLiteral("procedure LoadFromFile(FileName: string);"),
                           [memory, files](CallContext& c) {
                               MemoryStreamObject& target = memory(c);
                               // The file is read before the stream is cleared, so a failed read
                               // leaves the old contents in place.
                               const std::string bytes = readFile(fileNameArg(c, 0, files));
                               target.clear();
                               target.write(bytes.data(), static_cast<int64_t>(bytes.size()));
                               target.setPosition(0);
                           });
    memoryStream.addMethod(QStringLiteral("procedure SetSize(NewSize: LongInt);"),
                           [memory](CallContext& c) { memory(c).setSize(c.intArg(0)); });
    ClassBuilder stringStream = r.addClass(QStringLiteral("TStringStream"), QStringLiteral("TStream"));
    stringStream.addConstructor(QStringLiteral("constructor Create(AString: string);"), [](CallContext& c) {
        auto* stream = new MemoryStreamObject;
        const AnsiText& text = c.ansiArg(0);
        stream->write(text.data(), static_cast<int64_t>(text.size()));
        // A string stream is a memory stream rewound after the initial text is written, so the
        // first read returns the first character.
        stream->setPosition(0);
        c.returnValue(c.objects().wrap(c.classInfo(), static_cast<ScriptObject*>(stream), true));
    });
}

} // namespace

Plugin classesPlugin(LocalFiles files)
{
    return [files](Registrar& r) {
        // Shared types come first, so that the classes below can name them in their declarations.
        r.addType(QStringLiteral("TRect"), QStringLiteral("record Left, Top, Right, Bottom: Integer; end;"));
        r.addType(QStringLiteral("THandle"), QStringLiteral("LongInt"));
        r.addType(QStringLiteral("TNotifyEvent"), QStringLiteral("procedure(Sender: TObject)"));
        r.addType(QStringLiteral("TGetStrProc"), QStringLiteral("procedure(const S: string)"));
        r.addType(QStringLiteral("TAlignment"), QStringLiteral("(taLeftJustify, taRightJustify, taCenter)"));
        r.addType(QStringLiteral("TOperation"), QStringLiteral("(opInsert, opRemove)"));
        r.addType(QStringLiteral("TComponentStateE"),
                  QStringLiteral("(csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, "
                                 "csFixups, csFreeNotification, csInline, csDesignInstance)"));
        r.addType(QStringLiteral("TComponentState"), QStringLiteral("set of TComponentStateE"));
        // Known before the members that name it.
        r.addClass(QStringLiteral("TStream"), QStringLiteral("TObject"));
        // The order matters: registerStrings declares TPersistent, which TComponent takes as its
        // parent. TStrings members name TStream, which is already declared above.
        registerStrings(r, files);
        registerComponent(r);
        registerStreams(r, files);
        registerCollections(r);
        registerBits(r);
        registerParser(r);
    };
}

} // namespace pascalscript
