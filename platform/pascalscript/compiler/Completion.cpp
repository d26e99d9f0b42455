/*
 * Builds the list of names an editor can offer at a given source row, each paired with a short
 * Pascal-style declaration text. visibleNames first finds the routine scope whose source span
 * covers the row. Without a qualifier, it lists every system symbol, then each global declared on
 * or before the row, then that scope's locals. With a dotted qualifier, it resolves the first part
 * through locals, then globals, then system symbols. It follows the remaining parts with
 * memberType and lists the final type's members through addMembers. The text helpers render
 * parameter lists, routine kinds and symbol kinds for display.
 */
#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"

#include <sstream>

namespace pascalscript {

namespace {

std::string upper(std::string text)
{
    // The cast to unsigned char keeps std::toupper defined for characters with the high bit set.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string parametersText(const Signature& signature)
{
    std::string text;
    // A routine without parameters gets no empty brackets, so a parameterless function renders as
    // ": Integer" alone. Two parameters render as "(var a: Integer; b: String)", with "; " only
    // between them.
    if (!signature.params.empty()) {
        text += "(";
        for (size_t k = 0; k < signature.params.size(); ++k) {
            const Param& p = signature.params[k];
            if (k > 0)
                text += "; ";
            if (p.mode == ParamMode::Var)
                text += "var ";
            else if (p.mode == ParamMode::Const)
                text += "const ";
            else if (p.mode == ParamMode::Out)
                text += "out ";
            text += p.name + ": " + typeName(p.type);
        }
        text += ")";
    }
    if (signature.result)
        text += ": " + typeName(signature.result);
    return text;
}

std::string routineText(const std::string& name, const Signature& signature, bool constructor = false)
{
    // The constructor flag wins over the result test, so a constructor with a result type still
    // reads "constructor".
    const char* kind = constructor ? "constructor " : (signature.result ? "function " : "procedure ");
    return kind + name + parametersText(signature);
}

std::string symbolText(const Symbol& s)
{
    switch (s.kind) {
    case SymbolKind::Constant:
        return "const " + s.name + ": " + typeName(s.type);
    case SymbolKind::Type:
        return "type " + s.name;
    case SymbolKind::Global:
    case SymbolKind::Local:
        return "var " + s.name + ": " + typeName(s.type);
    case SymbolKind::Routine:
        return routineText(s.name, *s.routine->signature);
    // Builtins are always shown as a bare procedure, whatever they accept or return.
    case SymbolKind::Builtin:
        return "procedure " + s.name;
    }
    // Reached only for a kind value the switch does not list; the bare name is shown.
    return s.name;
}

// The members a value of the type offers: record fields, or a class's properties and methods
// with those of its parents.
void addMembers(const Type* type, bool onClass, std::vector<VisibleName>& out)
{
    if (!type)
        return;
    if (type->base == BaseType::Record) {
        for (const RecordField& f : type->fields)
            out.push_back({f.name, "var " + f.name + ": " + typeName(f.type)});
        return;
    }
    if (type->base != BaseType::Class || !type->classInfo)
        return;
    // Walks up the parent chain, so a class's own members come first and inherited ones follow.
    for (const ClassInfo* c = type->classInfo; c; c = c->parent) {
        // When the qualifier names the type itself, properties are left out and only class methods
        // are listed.
        if (!onClass)
            for (const PropertyInfo& p : c->properties)
                out.push_back({p.name, "property " + p.name + ": " + typeName(p.type)});
        for (const auto& m : c->methods)
            if (!onClass || m->isClassMethod)
                out.push_back({m->routine->name, routineText(m->routine->name, *m->routine->signature,
                                                             m->isConstructor)});
    }
}

// Gives the type a member access produces, so that the next part of a dotted qualifier can be
// resolved. The key arrives already uppercased by visibleNames.
const Type* memberType(const Type* type, const std::string& key)
{
    if (!type)
        return nullptr;
    if (type->base == BaseType::Record) {
        const int index = type->fieldIndex(key);
        return index < 0 ? nullptr : type->fields[index].type;
    }
    if (type->base != BaseType::Class || !type->classInfo)
        return nullptr;
    if (const PropertyInfo* p = type->classInfo->findProperty(key))
        return p->type;
    if (const MethodInfo* m = type->classInfo->findMethod(key))
        return m->isConstructor ? type : m->routine->signature->result;
    return nullptr;
}

} // namespace

std::vector<VisibleName> Compiler::visibleNames(int row, const std::string& qualifier)
{
    // The routine whose text holds the row, and the globals declared before it.
    const RowScope* local = nullptr;
    // Every scope is checked, so when several spans cover the row, the last matching one in
    // rowScopes_ wins. Scopes with no names are never chosen.
    for (const RowScope& scope : rowScopes_) {
        const int first = program_.sourceMap.position(scope.firstOffset).row;
        const int last = program_.sourceMap.position(scope.lastOffset).row;
        if (row >= first && row <= last && !scope.names.empty())
            local = &scope;
    }
    auto declaredBefore = [&](const Symbol& s) {
        // A symbol with a negative offset has no source position and counts as visible on every
        // row.
        return s.offset < 0 || program_.sourceMap.position(s.offset).row <= row;
    };

    std::vector<VisibleName> names;
    if (!qualifier.empty()) {
        std::vector<std::string> parts;
        std::stringstream split(qualifier);
        // A non-empty qualifier always yields at least one part, so parts.front() below is
        // defined. For example, "obj.Field" gives "OBJ" and "FIELD".
        for (std::string part; std::getline(split, part, '.');)
            parts.push_back(upper(part));
        const Type* type = nullptr;
        bool onClass = false;
        // Local names compare case-insensitively. If several match, the last one sets the type.
        if (local)
            for (const auto& [name, t] : local->names)
                if (upper(name) == parts.front())
                    type = t;
        if (!type) {
            // A global declared after the row is passed over, and the system table is tried for
            // the same name instead.
            Symbol* s = globals_.find(parts.front());
            if (!s || !declaredBefore(*s))
                s = system_.find(parts.front());
            // A routine is followed through its result type, so "GetItem." lists the members of
            // what GetItem returns.
            if (s && s->kind == SymbolKind::Routine)
                type = s->routine->signature->result;
            else if (s)
                type = s->type;
            // onClass holds only while the qualifier is a bare type name; any further part resets
            // it below.
            onClass = s && s->kind == SymbolKind::Type;
        }
        // Resolution stops at the first part that yields no type, and addMembers then adds
        // nothing.
        for (size_t k = 1; k < parts.size() && type; ++k) {
            type = memberType(type, parts[k]);
            onClass = false;
        }
        addMembers(type, onClass, names);
        return names;
    }

    // Names are listed in a fixed order: system, then globals, then locals. A local sharing a
    // global's name appears twice.
    for (size_t k = 0; k < system_.size(); ++k)
        names.push_back({system_.at(k).name, symbolText(system_.at(k))});
    for (size_t k = 0; k < globals_.size(); ++k)
        if (declaredBefore(globals_.at(k)))
            names.push_back({globals_.at(k).name, symbolText(globals_.at(k))});
    if (local)
        for (const auto& [name, type] : local->names)
            names.push_back({name, "var " + name + ": " + typeName(type)});
    return names;
}

} // namespace pascalscript
