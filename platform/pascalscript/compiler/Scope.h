#pragma once

#include "pascalscript/runtime/Routine.h"
#include "pascalscript/runtime/Type.h"
#include "pascalscript/runtime/Value.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace pascalscript {

enum class SymbolKind { Constant, Type, Global, Local, Routine, Builtin };

enum class Builtin {
    None,
    Length,
    SetLength,
    High,
    Low,
    Inc,
    Dec,
    Ord,
    Chr,
    Succ,
    Pred,
    SizeOf,
    Copy,
    Delete,
    Insert,
    Exit,
    Break,
    Continue,
    GetArrayLength,
    SetArrayLength,
    Assigned,
    Include,
    Exclude,
};

struct Symbol {
    SymbolKind kind = SymbolKind::Constant;
    std::string name; // as declared
    const Type* type = nullptr;
    Value value;             // a constant's value
    int index = -1;          // a global's index or a local's slot
    bool byReference = false; // a var parameter (its slot holds the address)
    Routine* routine = nullptr;
    Builtin builtin = Builtin::None;
    int offset = -1; // where the script declared it; -1 for the libraries
    bool used = false;
    bool isParameter = false;
};

// Names of one level (libraries, the script's globals, a routine's locals), matched
// without regard to case, in declaration order. As in the reference engine, a variable or a
// constant may take the name of a type declared before it, and a type the name of a constant:
// the variable then hides the type, the type hides the constant.
class Scope {
public:
    Symbol* find(const std::string& key)
    {
        Symbol* value = lookIn(values_, key);
        Symbol* type = lookIn(types_, key);
        if (value && type && value->kind == SymbolKind::Constant)
            return type;
        return value ? value : type;
    }
    Symbol* findType(const std::string& key) { return lookIn(types_, key); }
    Symbol* findValue(const std::string& key) { return lookIn(values_, key); }
    bool taken(const std::string& key, SymbolKind kind) const
    {
        if (kind == SymbolKind::Type)
            return types_.count(key) > 0;
        const bool mayShadowType
            = kind == SymbolKind::Global || kind == SymbolKind::Local || kind == SymbolKind::Constant;
        return values_.count(key) || (types_.count(key) && !mayShadowType);
    }
    // Nil when the name is taken at this level.
    Symbol* add(const std::string& key, Symbol symbol)
    {
        if (taken(key, symbol.kind))
            return nullptr;
        (symbol.kind == SymbolKind::Type ? types_ : values_).emplace(key, symbols_.size());
        symbols_.push_back(std::move(symbol));
        return &symbols_.back();
    }
    // The new symbol takes the value name (an enumerator declared again, a host variable
    // over a library routine); a type of the name stays a type.
    Symbol* replace(const std::string& key, Symbol symbol)
    {
        const auto found = values_.find(key);
        if (found == values_.end())
            return add(key, std::move(symbol));
        symbols_[found->second] = std::move(symbol);
        return &symbols_[found->second];
    }
    size_t size() const { return symbols_.size(); }
    Symbol& at(size_t i) { return symbols_[i]; }

private:
    Symbol* lookIn(const std::unordered_map<std::string, size_t>& map, const std::string& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &symbols_[found->second];
    }

    std::unordered_map<std::string, size_t> values_;
    std::unordered_map<std::string, size_t> types_;
    std::deque<Symbol> symbols_;
};

} // namespace pascalscript
