#pragma once

#include "pascalscript/runtime/LibraryRandom.h"
#include "pascalscript/runtime/Locale.h"
#include "pascalscript/runtime/Object.h"
#include "pascalscript/runtime/Routine.h"
#include "pascalscript/runtime/Type.h"
#include "pascalscript/runtime/Value.h"
#include "pascalscript/source/SourceMap.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pascalscript {

struct GlobalVariable {
    std::string name; // as declared
    const Type* type = nullptr;
    bool host = false; // registered by the host rather than declared by the script
};

// A compiled script with everything it refers to: its types, the classes and routines of
// the libraries and the host, its global variables and its routines.
struct Program {
    std::vector<std::unique_ptr<Type>> types;
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::vector<std::unique_ptr<Routine>> routines;
    Routine* main = nullptr;

    std::vector<Value> globals;
    std::vector<GlobalVariable> globalInfo;

    // Script procedures by upper-case name, for calls by name.
    std::unordered_map<std::string, Routine*> procedures;

    // The preprocessed text's map to rows and columns.
    SourceMap sourceMap;
    Locale locale;
    // Shared by every run of the compiled script, as the runner's process shares it.
    LibraryRandom random;

    // Gives the routine the next procedure number if it has none yet.
    void number(Routine& routine) { number(routine.number); }
    void number(int& procedureNumber)
    {
        if (procedureNumber < 0)
            procedureNumber = nextNumber++;
    }
    int nextNumber = 1;

    // Hidden helpers of the reference engine (reading or writing a character of a string, nil
    // or a cast of a class, an open constructor) take procedure numbers at first use as well,
    // one per kind: they move the numbers of the routines declared after them.
    void numberHelper(const std::string& kind) { number(helperNumbers.try_emplace(kind, -1).first->second); }
    std::unordered_map<std::string, int> helperNumbers;

    // A class by upper-case name, for host routines that hand objects to scripts.
    ClassInfo* findClass(const std::string& key) const
    {
        for (const auto& c : classes)
            if (c->key == key)
                return c.get();
        return nullptr;
    }

    Type* addType(std::unique_ptr<Type> type)
    {
        types.push_back(std::move(type));
        return types.back().get();
    }
    Routine* addRoutine(std::unique_ptr<Routine> routine)
    {
        routines.push_back(std::move(routine));
        return routines.back().get();
    }
};

} // namespace pascalscript
