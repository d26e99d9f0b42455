#pragma once

#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/Node.h"

namespace pascalscript {

// Length of a string or an array; High gives it minus one for arrays, the length for strings.
class LengthExpr : public Expr {
public:
    LengthExpr(const Type* type, ExprPtr operand, int64_t adjust)
        : Expr(type)
        , operand(std::move(operand))
        , adjust(adjust)
    {
    }
    void eval(Exec& x, Value& out) override { out = Value::ordinal(type->base, evalInt(x)); }
    int64_t evalInt(Exec& x) override
    {
        Value v;
        operand->eval(x, v);
        int64_t n = 0;
        switch (v.type) {
        case BaseType::AnsiString:
            n = static_cast<int64_t>(v.a.size());
            break;
        case BaseType::WideString:
        case BaseType::UnicodeString:
            n = static_cast<int64_t>(v.w.size());
            break;
        case BaseType::Char:
        case BaseType::WChar:
            n = 1;
            break;
        default:
            n = v.aggregate() ? static_cast<int64_t>(v.aggregate()->cells.size()) : 0;
            break;
        }
        return n + adjust;
    }
    ExprPtr operand;
    int64_t adjust;
};

// SetLength of a string or a dynamic array (new cells take the element's zero value).
class SetLengthStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        const int64_t n = length->evalInt(x);
        Value& target = *variable->place(x).value;
        const size_t size = n < 0 ? 0 : static_cast<size_t>(n);
        if (target.type == BaseType::AnsiString) {
            target.a.resize(size, '\0');
        } else if (target.type == BaseType::WideString || target.type == BaseType::UnicodeString) {
            target.w.resize(size, u'\0');
        } else {
            resizeArray(target, size);
        }
        return Flow::Normal;
    }
    void resizeArray(Value& target, size_t size) const;

    ExprPtr variable;
    ExprPtr length;
    const Type* element = nullptr;
};

class CopyExpr : public Expr {
public:
    CopyExpr(const Type* type, ExprPtr text, ExprPtr index, ExprPtr count)
        : Expr(type)
        , text(std::move(text))
        , index(std::move(index))
        , count(std::move(count))
    {
    }
    void eval(Exec& x, Value& out) override;
    bool isConstant() const override { return text->isConstant() && index->isConstant() && count->isConstant(); }
    bool constantFromCall() const override
    {
        return text->constantFromCall() || index->constantFromCall() || count->constantFromCall();
    }
    ExprPtr text;
    ExprPtr index;
    ExprPtr count;
};

// The reference engine's string routines given a character yield a character: the first of
// the text they work out, #0 when it is empty.
class CharacterTextExpr : public Expr {
public:
    explicit CharacterTextExpr(ExprPtr text)
        : Expr(text->type)
        , text(std::move(text))
    {
    }
    void eval(Exec& x, Value& out) override;
    bool isConstant() const override { return text->isConstant(); }
    ExprPtr text;
};

class DeleteStmt : public Stmt {
public:
    Flow exec(Exec& x) override;
    ExprPtr variable;
    ExprPtr index;
    ExprPtr count;
};

class InsertStmt : public Stmt {
public:
    Flow exec(Exec& x) override;
    ExprPtr source;
    ExprPtr variable;
    ExprPtr index;
};

// Inc and Dec of an ordinal variable, wrapping to its width.
class StepStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        Value& v = *variable->place(x).value;
        v.i = wrapTo(v.type, v.i + delta);
        return Flow::Normal;
    }
    ExprPtr variable;
    int64_t delta = 1;
};

// Assigned: an object reference that is not nil, a string that is not empty.
class AssignedExpr : public Expr {
public:
    AssignedExpr(const Type* type, ExprPtr operand)
        : Expr(type)
        , operand(std::move(operand))
    {
    }
    void eval(Exec& x, Value& out) override { out = Value::ordinal(type->base, evalInt(x)); }
    int64_t evalInt(Exec& x) override
    {
        Value v;
        operand->eval(x, v);
        if (v.type == BaseType::AnsiString)
            return !v.a.empty();
        if (isString(v.type))
            return v.w.size() > 0;
        return v.h != nullptr;
    }
    ExprPtr operand;
};

// A built-in routine called with an argument it cannot take where the compiler lets it pass:
// an error when the call runs.
class CannotCallStmt : public Stmt {
public:
    Flow exec(Exec&) override { throw RunError(ErrorKind::CouldNotCallProc); }
};

class CannotCallExpr : public Expr {
public:
    explicit CannotCallExpr(const Type* type, ErrorKind kind = ErrorKind::CouldNotCallProc)
        : Expr(type)
        , kind_(kind)
    {
    }
    void eval(Exec&, Value&) override { throw RunError(kind_); }

private:
    ErrorKind kind_;
};

// Include and Exclude of an element of a set variable.
class SetElementStmt : public Stmt {
public:
    Flow exec(Exec& x) override;
    ExprPtr variable;
    ExprPtr element;
    bool include = true;
    bool valid = true; // false: the types do not fit, an error when it runs
};

} // namespace pascalscript
