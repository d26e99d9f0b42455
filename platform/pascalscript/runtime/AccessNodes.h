/*
 * Expression nodes that read variables and their parts: constants, locals of the running frame,
 * var parameters, globals, record fields, array elements and string characters. Each node reads a
 * whole Value with eval, or one representation with evalInt, evalFloat or evalAnsi. Nodes that can
 * be assigned to also give a Place: the address of the Value plus a holder that keeps its storage
 * alive. Field and index nodes wrap a base node, read it through StructuredSource, and build their
 * Place from the base's Place, so a holder travels down a chain such as a field of a var
 * parameter's record.
 */
#pragma once

#include "pascalscript/runtime/Node.h"
#include "pascalscript/runtime/Program.h"

namespace pascalscript {

class ConstExpr : public Expr {
public:
    ConstExpr(const Type* type, Value value)
        : Expr(type)
        , value(std::move(value))
    {
    }
    void eval(Exec&, Value& out) override { out = value; }
    // Reads one member of the stored Value without checking its type; the node's type decides
    // which accessor a caller uses.
    int64_t evalInt(Exec&) override { return value.i; }
    Real evalFloat(Exec&) override { return value.d; }
    AnsiText evalAnsi(Exec&) override { return value.a; }
    const Value* constant() const override { return &value; }
    bool constantFromCall() const override { return fromCall; }

    Value value;
    // A literal or a constant's name, not a value the compiler worked out.
    bool asWritten = false;
    // Returned by constantFromCall; CopyExpr reports it when any of its operands has it set.
    bool fromCall = false;
};

// A variable of the running routine's frame.
class LocalExpr : public Expr {
public:
    LocalExpr(const Type* type, int slot)
        : Expr(type)
        , slot(slot)
    {
    }
    void eval(Exec& x, Value& out) override { out = x.frame[slot]; }
    int64_t evalInt(Exec& x) override { return x.frame[slot].i; }
    Real evalFloat(Exec& x) override { return x.frame[slot].d; }
    AnsiText evalAnsi(Exec& x) override { return x.frame[slot].a; }
    // A local lives in the frame itself, so its Place needs no holder.
    Place place(Exec& x) override { return {&x.frame[slot], nullptr}; }
    bool isPlace() const override { return true; }

    int slot;
};

// A var parameter: the slot holds the caller's variable's address, the next slot what
// keeps it alive.
class LocalRefExpr : public Expr {
public:
    LocalRefExpr(const Type* type, int slot)
        : Expr(type)
        , slot(slot)
    {
    }
    void eval(Exec& x, Value& out) override { out = *x.frame[slot].ref; }
    int64_t evalInt(Exec& x) override { return x.frame[slot].ref->i; }
    Real evalFloat(Exec& x) override { return x.frame[slot].ref->d; }
    AnsiText evalAnsi(Exec& x) override { return x.frame[slot].ref->a; }
    // The holder from the next slot goes with the place, so nodes built on it keep the caller's
    // variable alive.
    Place place(Exec& x) override { return {x.frame[slot].ref, x.frame[slot + 1].h}; }
    bool isPlace() const override { return true; }

    int slot;
};

// A variable of the program, found by index in its globals; like a local, its Place has no holder.
class GlobalExpr : public Expr {
public:
    GlobalExpr(const Type* type, int index)
        : Expr(type)
        , index(index)
    {
    }
    void eval(Exec& x, Value& out) override { out = x.program.globals[index]; }
    int64_t evalInt(Exec& x) override { return x.program.globals[index].i; }
    Real evalFloat(Exec& x) override { return x.program.globals[index].d; }
    AnsiText evalAnsi(Exec& x) override { return x.program.globals[index].a; }
    Place place(Exec& x) override { return {&x.program.globals[index], nullptr}; }
    bool isPlace() const override { return true; }

    int index;
};

// The value of a structured expression, read in place when it is a variable.
class StructuredSource {
public:
    explicit StructuredSource(Expr& base)
        : base_(base)
    {
    }
    // For a variable this returns a reference to its own Value, so a field or element is read
    // without copying the whole record or array. Otherwise it evaluates into temp_, and that
    // reference lives only as long as this object.
    const Value& get(Exec& x)
    {
        if (base_.isPlace())
            return *base_.place(x).value;
        base_.eval(x, temp_);
        return temp_;
    }

private:
    Expr& base_;
    Value temp_;
};

class FieldExpr : public Expr {
public:
    FieldExpr(const Type* type, ExprPtr base, int index)
        : Expr(type)
        , base(std::move(base))
        , index(index)
    {
    }
    void eval(Exec& x, Value& out) override
    {
        StructuredSource source(*base);
        out = source.get(x).aggregate()->cells[index];
    }
    int64_t evalInt(Exec& x) override
    {
        StructuredSource source(*base);
        return source.get(x).aggregate()->cells[index].i;
    }
    // An empty Place from the base stays empty; otherwise the field's address keeps the base's
    // holder.
    Place place(Exec& x) override
    {
        const Place p = base->place(x);
        if (!p.value)
            return {};
        return {&p.value->aggregate()->cells[index], p.holder};
    }
    // Assignable only when the base is: a field of a variable can be written, a field of a
    // computed record cannot.
    bool isPlace() const override { return base->isPlace(); }

    ExprPtr base;
    int index;
};

// An element of a static array (bounds low..high) or of a dynamic array (from 0).
class IndexExpr : public Expr {
public:
    IndexExpr(const Type* type, ExprPtr base, ExprPtr index, bool dynamic, int64_t low)
        : Expr(type)
        , base(std::move(base))
        , index(std::move(index))
        , dynamic(dynamic)
        , low(low)
    {
    }
    // The index is computed first: computing it may resize or free the array.
    void eval(Exec& x, Value& out) override
    {
        const int64_t i = index->evalInt(x);
        StructuredSource source(*base);
        const Value& array = source.get(x);
        // A nil array, which is how an empty dynamic array is held, raises the same OutOfRange as
        // an index past the end.
        out = array.aggregate() ? cell(*array.aggregate(), i) : outOfRange();
    }
    int64_t evalInt(Exec& x) override
    {
        const int64_t i = index->evalInt(x);
        StructuredSource source(*base);
        const Value& array = source.get(x);
        return (array.aggregate() ? cell(*array.aggregate(), i) : outOfRange()).i;
    }
    Place place(Exec& x) override
    {
        const int64_t i = index->evalInt(x);
        Place p = base->place(x);
        if (!p.value)
            return {};
        Aggregate* cells = p.value->aggregate();
        if (!cells)
            outOfRange();
        Value& element = cell(*cells, i);
        // An element of a dynamic array lives in the array's own Aggregate, which becomes the
        // holder; a static array's element shares the base's holder.
        return {&element, dynamic ? cells : p.holder};
    }
    bool isPlace() const override { return base->isPlace(); }

    ExprPtr base;
    ExprPtr index;
    bool dynamic;
    int64_t low;

private:
    // Shifts the index by the lower bound: for bounds 5..7, i = 6 gives k = 1, and i = 8 gives k =
    // 3, past the three cells, so OutOfRange.
    Value& cell(Aggregate& cells, int64_t i) const
    {
        const int64_t k = i - low;
        if (k < 0 || k >= static_cast<int64_t>(cells.cells.size()))
            outOfRange();
        return cells.cells[static_cast<size_t>(k)];
    }
    [[noreturn]] static Value& outOfRange() { throw RunError(ErrorKind::OutOfRange); }
};

// A character of a string, from 1.
class CharIndexExpr : public Expr {
public:
    CharIndexExpr(const Type* type, ExprPtr base, ExprPtr index)
        : Expr(type)
        , base(std::move(base))
        , index(std::move(index))
    {
    }
    void eval(Exec& x, Value& out) override { out = Value::ordinal(type->base, evalInt(x)); }
    int64_t evalInt(Exec& x) override
    {
        const int64_t i = index->evalInt(x);
        StructuredSource source(*base);
        const Value& text = source.get(x);
        // An AnsiString reads bytes and returns them unsigned, so characters above 127 are not
        // negative; any other text is read from its wide units. For 'abc', i = 3 gives 'c' and i =
        // 0 is an error.
        if (text.type == BaseType::AnsiString) {
            if (i < 1 || i > static_cast<int64_t>(text.a.size()))
                outOfStringRange();
            return static_cast<unsigned char>(text.a[static_cast<size_t>(i - 1)]);
        }
        if (i < 1 || i > static_cast<int64_t>(text.w.size()))
            outOfStringRange();
        return text.w[static_cast<size_t>(i - 1)];
    }
    [[noreturn]] static void outOfStringRange() { throw RunError(ErrorKind::CustomError, "Out of string range"); }

    ExprPtr base;
    ExprPtr index;
};

} // namespace pascalscript
