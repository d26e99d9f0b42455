#pragma once

#include "pascalscript/runtime/Real.h"
#include "pascalscript/runtime/Text.h"
#include "pascalscript/runtime/Type.h"

#include <bitset>
#include <cstring>
#include <cstdint>
#include <vector>

namespace pascalscript {

struct Routine;
class ObjectBox;

// Base of the values kept on the heap and shared by reference count.
struct Shared {
    int refs = 1;
    virtual ~Shared() = default;
};

inline void retain(Shared* shared)
{
    if (shared)
        ++shared->refs;
}
inline void release(Shared* shared)
{
    if (shared && --shared->refs == 0)
        delete shared;
}

struct Aggregate;
struct SetBits;

// A runtime value: one small tagged cell. Integers of every width keep their value in
// `i` already wrapped to the width of their type; floats in `d`; currency as a count of
// ten-thousandths in `i`; booleans, chars and enumerations as their ordinal in `i`.
class Value {
public:
    Value()
        : type(BaseType::Empty)
        , i(0)
    {
    }
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() { clear(); }

    static Value ordinal(BaseType t, int64_t value)
    {
        Value v;
        v.type = t;
        v.i = value;
        return v;
    }
    static Value boolean(bool value) { return ordinal(BaseType::Bool, value ? 1 : 0); }
    static Value floating(BaseType t, Real value)
    {
        Value v;
        v.type = t;
        v.d = value;
        return v;
    }
    static Value currency(int64_t tenThousandths) { return ordinal(BaseType::Currency, tenThousandths); }
    static Value ansiString(AnsiText text)
    {
        Value v;
        v.type = BaseType::AnsiString;
        new (&v.a) AnsiText(std::move(text));
        return v;
    }
    static Value wideString(WideText text, BaseType t = BaseType::WideString)
    {
        Value v;
        v.type = t;
        new (&v.w) WideText(std::move(text));
        return v;
    }
    // Takes over one reference of the shared part.
    static Value shared(BaseType t, Shared* part)
    {
        Value v;
        v.type = t;
        v.h = part;
        return v;
    }
    static Value null() { return ordinal(BaseType::Null, 0); }
    static Value procedure(const Routine* routine)
    {
        Value v;
        v.type = BaseType::Procedure;
        v.proc = routine;
        return v;
    }
    static Value reference(Value* target)
    {
        Value v;
        v.type = BaseType::Ref;
        v.ref = target;
        return v;
    }

    void clear();

    Aggregate* aggregate() const;
    SetBits* setBits() const;
    ObjectBox* object() const { return reinterpret_cast<ObjectBox*>(h); }
    // A var parameter's target, or the value itself.
    Value& deref() { return type == BaseType::Ref ? *ref : *this; }

    BaseType type;
    union {
        int64_t i;
        Real d;
        AnsiText a;
        WideText w;
        Shared* h;
        const Routine* proc;
        Value* ref;
    };

private:
    // Numbers, ordinals and pointers: the bytes of the widest of them.
    void copyPlain(const Value& other) { std::memcpy(static_cast<void*>(&d), &other.d, sizeof d); }
};

// The cells of a record, a static array or a dynamic array. Records and static arrays are
// values: each variable owns its cells and assignment copies them. Dynamic arrays are shared
// until resized.
struct Aggregate : Shared {
    std::vector<Value> cells;
    // Room for `count` cells, charged to the run's memory budget before it is taken.
    void reserve(size_t count) { charged.reserve(cells, count); }

private:
    ChargedBytes charged;
};

// An immutable set of up to 256 ordinal values.
struct SetBits : Shared {
    // Each set counts on the run's memory budget: an array of sets holds one a cell.
    SetBits() { charged.hold(sizeof(SetBits)); }
    std::bitset<256> bits;

private:
    ChargedBytes charged;
};

inline Aggregate* Value::aggregate() const
{
    return static_cast<Aggregate*>(h);
}

inline SetBits* Value::setBits() const
{
    return static_cast<SetBits*>(h);
}

// Copies the cells of a record or static array into a variable of the same type, keeping
// the variable's own cells (var parameters may point into them).
void assignInPlace(Value& target, const Value& source);

} // namespace pascalscript
