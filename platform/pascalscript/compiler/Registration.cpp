/*
 * Fills the compiler's library scope, system_, with the names a script can use before its own
 * code: the basic types and their aliases, True and False, the TIFException kinds, the builtin
 * routines, and whatever a host registers through the declare methods. Host declarations arrive as
 * Pascal text. withTokens swaps that text in as the token stream so the ordinary parser can read
 * it, then puts back the tokens being compiled. Every name is stored under its upper-cased key, so
 * lookups ignore case. Parse errors arrive as CompileFailure, and the declare methods turn them
 * into null or false.
 */
#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"
#include "pascalscript/runtime/Object.h"

namespace pascalscript {

namespace {

// Upper-cases byte by byte, so "tbtString" becomes "TBTSTRING"; the cast to unsigned char keeps
// bytes above 127 a valid toupper argument.
std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Runs body with text as the whole token stream at position 0 and registering_ set. The stream
// being compiled, its position and the flag are restored afterwards, so a registration made in the
// middle of a compile resumes exactly where it stopped.
void Compiler::withTokens(const std::string& text, const std::function<void()>& body)
{
    std::vector<Token> savedTokens = std::move(tokens_);
    const size_t savedPos = pos_;
    const bool savedRegistering = registering_;
    tokens_ = tokenize(text);
    pos_ = 0;
    registering_ = true;
    // The exception path restores the same state before rethrowing, so a failed parse never leaves
    // the host text as the compiler's tokens.
    try {
        body();
    } catch (...) {
        tokens_ = std::move(savedTokens);
        pos_ = savedPos;
        registering_ = savedRegistering;
        throw;
    }
    tokens_ = std::move(savedTokens);
    pos_ = savedPos;
    registering_ = savedRegistering;
}

void Compiler::declareBasics()
{
    // One row per builtin type: the script name, its base type, and the types_ field that receives
    // the created Type.
    struct Basic {
        const char* name;
        BaseType base;
        const Type** slot;
    };
    const Basic basics[] = {
        {"Byte", BaseType::U8, &types_.byteType},
        {"ShortInt", BaseType::S8, &types_.shortIntType},
        {"Word", BaseType::U16, &types_.wordType},
        {"SmallInt", BaseType::S16, &types_.smallIntType},
        {"Integer", BaseType::S32, &types_.integerType},
        {"Cardinal", BaseType::U32, &types_.cardinalType},
        {"Int64", BaseType::S64, &types_.int64Type},
        {"Boolean", BaseType::Bool, &types_.booleanType},
        {"Char", BaseType::Char, &types_.charType},
        {"WideChar", BaseType::WChar, &types_.wideCharType},
        {"Single", BaseType::Single, &types_.singleType},
        {"Double", BaseType::Double, &types_.doubleType},
        {"Extended", BaseType::Extended, &types_.extendedType},
        {"Currency", BaseType::Currency, &types_.currencyType},
        {"TDateTime", BaseType::DateTime, &types_.dateTimeType},
        {"String", BaseType::AnsiString, &types_.stringType},
        {"WideString", BaseType::WideString, &types_.wideStringType},
        {"UnicodeString", BaseType::UnicodeString, &types_.unicodeStringType},
        {"Variant", BaseType::Variant, &types_.variantType},
    };
    for (const Basic& b : basics) {
        Type* type = newType(b.base, b.name);
        // Boolean carries False and True as its enumerator names, in ordinal order 0 and 1.
        if (b.base == BaseType::Bool)
            type->enumNames = {"False", "True"};
        *b.slot = type;
        Symbol symbol;
        symbol.kind = SymbolKind::Type;
        symbol.name = b.name;
        symbol.type = type;
        system_.add(upper(b.name), std::move(symbol));
    }
    // nil, void and the failed-call type get no symbol, so a script cannot name them; they exist
    // only in types_.
    types_.nilType = newType(BaseType::Nil, "nil");
    types_.voidType = newType(BaseType::Empty, "");
    types_.failedCallType = newType(BaseType::Empty, "");

    // Other names of the same types.
    const std::pair<const char*, const Type*> aliases[] = {
        {"LongInt", types_.integerType},     {"LongWord", types_.cardinalType},   {"AnsiString", types_.stringType},
        {"NativeString", types_.stringType}, {"tbtString", types_.stringType},    {"PChar", types_.stringType},
        {"ByteBool", types_.booleanType},    {"WordBool", types_.booleanType},    {"LongBool", types_.booleanType},
        {"TVarType", types_.wordType},
    };
    // An alias is a second symbol pointing at the same Type object, so LongInt and Integer are one
    // type, not two compatible ones.
    for (const auto& [name, type] : aliases) {
        Symbol symbol;
        symbol.kind = SymbolKind::Type;
        symbol.name = name;
        symbol.type = type;
        system_.add(upper(name), std::move(symbol));
    }

    // v runs 0 then 1, giving False the ordinal 0 and True the ordinal 1.
    for (int v = 0; v < 2; ++v) {
        Symbol symbol;
        symbol.kind = SymbolKind::Constant;
        symbol.name = v ? "True" : "False";
        symbol.type = types_.booleanType;
        symbol.value = Value::boolean(v != 0);
        {
            // The key is taken before the move, because the order in which arguments are evaluated
            // is unspecified and the moved-from name could otherwise be upper-cased.
            const std::string key = upper(symbol.name);
            system_.add(key, std::move(symbol));
        }
    }

    Type* kinds = newType(BaseType::Enum, "TIFException");
    // Each error kind k becomes enumerator k of TIFException and a constant of that type whose
    // ordinal is k, in errorKindName order.
    for (int k = 0; k < errorKindCount; ++k) {
        kinds->enumNames.push_back(errorKindName(static_cast<ErrorKind>(k)));
        Symbol symbol;
        symbol.kind = SymbolKind::Constant;
        symbol.name = kinds->enumNames.back();
        symbol.type = kinds;
        symbol.value = Value::ordinal(BaseType::Enum, k);
        {
            const std::string key = upper(symbol.name);
            system_.add(key, std::move(symbol));
        }
    }
    types_.exceptionKindType = kinds;
    Symbol kindsSymbol;
    kindsSymbol.kind = SymbolKind::Type;
    kindsSymbol.name = "TIFException";
    kindsSymbol.type = kinds;
    // The type name is added after its enumerators; a Scope keeps types and values in separate
    // maps, so the two never collide.
    system_.add("TIFEXCEPTION", std::move(kindsSymbol));

    const std::pair<const char*, Builtin> builtins[] = {
        {"Length", Builtin::Length},
        {"SetLength", Builtin::SetLength},
        {"High", Builtin::High},
        {"Low", Builtin::Low},
        {"Inc", Builtin::Inc},
        {"Dec", Builtin::Dec},
        {"Ord", Builtin::Ord},
        {"Chr", Builtin::Chr},
        {"Succ", Builtin::Succ},
        {"Pred", Builtin::Pred},
        {"SizeOf", Builtin::SizeOf},
        {"Copy", Builtin::Copy},
        {"Delete", Builtin::Delete},
        {"Insert", Builtin::Insert},
        {"Exit", Builtin::Exit},
        {"Break", Builtin::Break},
        {"Continue", Builtin::Continue},
        {"GetArrayLength", Builtin::GetArrayLength},
        {"SetArrayLength", Builtin::SetArrayLength},
        {"Assigned", Builtin::Assigned},
        {"Include", Builtin::Include},
        {"Exclude", Builtin::Exclude},
    };
    // Builtins are value symbols carrying only an id; the compiler handles them by id, not through
    // a Routine.
    for (const auto& [name, id] : builtins) {
        Symbol symbol;
        symbol.kind = SymbolKind::Builtin;
        symbol.name = name;
        symbol.builtin = id;
        system_.add(upper(name), std::move(symbol));
    }
}

// Looks only among types, so a type stays findable even where a variable of the same name hides it
// in find. Unknown names give null.
const Type* Compiler::findType(const std::string& name)
{
    Symbol* s = system_.findType(upper(name));
    return s ? s->type : nullptr;
}

ClassInfo* Compiler::findClass(const std::string& name)
{
    const Type* type = findType(name);
    // A type that exists but is not a class also gives null.
    return type && type->base == BaseType::Class ? type->classInfo : nullptr;
}

bool Compiler::isDeclared(const std::string& name)
{
    return system_.find(upper(name)) != nullptr;
}

// Parses definition as the type called name; after it only the end of the text or a semicolon may
// follow. The result is null if parsing fails or the name is already taken by a type.
const Type* Compiler::declareType(const std::string& name, const std::string& definition)
{
    const Type* result = nullptr;
    try {
        withTokens(definition, [&] {
            result = parseType(name);
            if (kind() != Tok::EndOfFile && kind() != Tok::Semicolon)
                fail("Syntax error");
        });
    } catch (const CompileFailure&) {
        return nullptr;
    }
    Symbol symbol;
    symbol.kind = SymbolKind::Type;
    symbol.name = name;
    symbol.type = result;
    if (!system_.add(upper(name), std::move(symbol)))
        return nullptr;
    return result;
}

// The heading must start with procedure, function or constructor. Only a function reads ": type"
// for the result. Errors propagate to the caller, after withTokens has restored the token state.
std::shared_ptr<Signature> Compiler::parseHeading(const std::string& declaration, std::string& name, bool& isFunction)
{
    std::shared_ptr<Signature> signature;
    withTokens(declaration, [&] {
        const Tok k = kind();
        if (k != Tok::Procedure && k != Tok::Function && k != Tok::Constructor)
            fail("Syntax error");
        isFunction = k == Tok::Function;
        next();
        name = expectIdentifier();
        signature = parameterList();
        if (isFunction) {
            expect(Tok::Colon);
            signature->result = parseType();
        }
    });
    return signature;
}

// The routine has a native body, so it counts as defined. It joins program_ before the name is
// claimed; when the name is taken the caller gets null.
Routine* Compiler::declareRoutine(const std::string& declaration, NativeCall call)
{
    std::string name;
    bool isFunction = false;
    std::shared_ptr<Signature> signature;
    try {
        signature = parseHeading(declaration, name, isFunction);
    } catch (const CompileFailure&) {
        return nullptr;
    }
    auto routine = std::make_unique<Routine>();
    routine->name = name;
    routine->signature = std::move(signature);
    routine->native = std::move(call);
    routine->defined = true;
    Routine* added = program_.addRoutine(std::move(routine));
    Symbol symbol;
    symbol.kind = SymbolKind::Routine;
    symbol.name = name;
    symbol.routine = added;
    if (!system_.add(upper(name), std::move(symbol)))
        return nullptr;
    return added;
}

int Compiler::declareVariable(const std::string& name, const std::string& typeName)
{
    const Type* type = findType(typeName);
    const std::string key = upper(name);
    const Symbol* known = system_.find(key);
    // Refused cases are an unknown type name, a name that is already a global, and the name
    // Result; each gives -1.
    if (!type || (known && known->kind == SymbolKind::Global) || key == "RESULT")
        return -1;
    Symbol symbol;
    symbol.kind = SymbolKind::Global;
    symbol.name = name;
    symbol.type = type;
    // The index is the globals count before the push, so globals and globalInfo stay parallel: the
    // third variable declared gets index 2 in both.
    symbol.index = static_cast<int>(program_.globals.size());
    program_.globals.push_back(initialValue(type));
    program_.globalInfo.push_back({name, type, true});
    const int index = symbol.index;
    // The later declaration hides a library routine, constant or type of the name.
    system_.replace(key, std::move(symbol));
    return index;
}

// A constant may share its name with a type but not with another value; the result is false when
// the name is taken.
bool Compiler::declareConstant(const std::string& name, const Type* type, Value value)
{
    Symbol symbol;
    symbol.kind = SymbolKind::Constant;
    symbol.name = name;
    symbol.type = type;
    symbol.value = std::move(value);
    return system_.add(upper(name), std::move(symbol)) != nullptr;
}

// Redeclaring an existing class returns it and updates its parent only when a different, known
// parent is given; the parent != existing test keeps a class from becoming its own parent. A name
// that exists but is not a class gives null.
ClassInfo* Compiler::declareClass(const std::string& name, const std::string& parentName)
{
    ClassInfo* parent = findClass(parentName);
    if (ClassInfo* existing = findClass(name)) {
        if (parent && parent != existing)
            existing->parent = parent;
        return existing;
    }
    if (system_.find(upper(name)))
        return nullptr;
    // The ClassInfo is owned by program_.classes and points to its Type, which points back, so
    // either can be reached from the other.
    auto cls = std::make_unique<ClassInfo>();
    cls->name = name;
    cls->key = upper(name);
    cls->parent = parent;
    Type* type = newType(BaseType::Class, name);
    type->classInfo = cls.get();
    cls->type = type;
    ClassInfo* added = cls.get();
    program_.classes.push_back(std::move(cls));
    Symbol symbol;
    symbol.kind = SymbolKind::Type;
    symbol.name = name;
    symbol.type = type;
    system_.add(upper(name), std::move(symbol));
    return added;
}

// typeList holds the property type followed by any index types, with no separators. For example,
// "TControl Integer" gives type TControl with one Integer index.
bool Compiler::declareProperty(ClassInfo* cls, const std::string& name, const std::string& typeList, NativeCall read,
                               NativeCall write, bool isDefault)
{
    PropertyInfo property;
    property.name = name;
    property.key = upper(name);
    property.read = std::move(read);
    property.write = std::move(write);
    property.isDefault = isDefault;
    try {
        withTokens(typeList, [&] {
            property.type = parseType();
            while (kind() != Tok::EndOfFile)
                property.indexTypes.push_back(parseType());
        });
    } catch (const CompileFailure&) {
        return false;
    }
    cls->properties.push_back(std::move(property));
    return true;
}

// A method goes into the class's list rather than system_, with its key upper-cased for lookup.
// The returned pointer stays owned by that list.
Routine* Compiler::declareMethod(ClassInfo* cls, const std::string& declaration, NativeCall call, bool isVirtual)
{
    std::string name;
    bool isFunction = false;
    std::shared_ptr<Signature> signature;
    try {
        signature = parseHeading(declaration, name, isFunction);
    } catch (const CompileFailure&) {
        return nullptr;
    }
    auto method = std::make_unique<MethodInfo>();
    method->key = upper(name);
    method->isVirtual = isVirtual;
    method->routine = std::make_unique<Routine>();
    method->routine->name = name;
    method->routine->signature = std::move(signature);
    method->routine->native = std::move(call);
    method->routine->defined = true;
    Routine* added = method->routine.get();
    cls->methods.push_back(std::move(method));
    return added;
}

bool Compiler::declareConstructor(ClassInfo* cls, const std::string& declaration, NativeCall call)
{
    std::string name;
    bool isFunction = false;
    std::shared_ptr<Signature> signature;
    try {
        signature = parseHeading(declaration, name, isFunction);
    } catch (const CompileFailure&) {
        return false;
    }
    // A constructor's heading has no result part, so the result is set to the class's own type;
    // "constructor Create;" on TFont therefore returns a TFont.
    signature->result = cls->type;
    auto method = std::make_unique<MethodInfo>();
    method->key = upper(name);
    method->isConstructor = true;
    method->isClassMethod = true;
    method->routine = std::make_unique<Routine>();
    method->routine->name = name;
    method->routine->signature = std::move(signature);
    method->routine->native = std::move(call);
    method->routine->defined = true;
    cls->methods.push_back(std::move(method));
    return true;
}

} // namespace pascalscript
