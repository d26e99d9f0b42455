#pragma once

#include "pascalscript/runtime/Exec.h"

#include <memory>
#include <vector>

namespace pascalscript {

// Where an expression's value lives, for assignment and var parameters. `holder` keeps a
// dynamic array alive whose cell the address points into.
struct Place {
    Value* value = nullptr;
    Shared* holder = nullptr;
};

// A compiled expression: names resolved, types known, conversions explicit. The typed
// entry points avoid building a Value where the compiler knows the kind: evalInt for
// ordinals and currency, evalFloat for floats, evalAnsi for strings.
class Expr {
public:
    explicit Expr(const Type* type)
        : type(type)
    {
    }
    virtual ~Expr() = default;

    virtual void eval(Exec& x, Value& out) = 0;
    virtual int64_t evalInt(Exec& x)
    {
        Value v;
        eval(x, v);
        return v.i;
    }
    virtual Real evalFloat(Exec& x)
    {
        Value v;
        eval(x, v);
        return v.d;
    }
    virtual AnsiText evalAnsi(Exec& x)
    {
        Value v;
        eval(x, v);
        return std::move(v.a);
    }
    // The variable this expression names; nil when it is no variable.
    virtual Place place(Exec&) { return {}; }
    virtual bool isPlace() const { return false; }
    // A constant known at compile time.
    virtual const Value* constant() const { return nullptr; }
    // Computed from constants only, so the compiler may compute it once.
    virtual bool isConstant() const { return constant() != nullptr; }
    // A constant the reference engine works out by a call when the script runs (Low(a)):
    // never an operand it reads directly.
    virtual bool constantFromCall() const { return false; }

    const Type* type;
    // Where compiler warnings about this value point, as the reference places them: a
    // variable at its name, a literal, call or constant's name at the token after it, an
    // operator's result nowhere (offset 0).
    int offset = 0;
};

using ExprPtr = std::unique_ptr<Expr>;

// Goto travels up to the block holding its label (Exec::gotoLabel), which goes on from there.
enum class Flow { Normal, Break, Continue, Exit, Goto };

class Stmt {
public:
    virtual ~Stmt() = default;
    virtual Flow exec(Exec& x) = 0;

    // Runs the statement; an error leaving it is marked with its place unless a statement
    // inside marked it first.
    Flow run(Exec& x)
    {
        return guarded([this, &x] { return exec(x); });
    }
    // Runs the statement from the label Exec::gotoLabel within it on.
    Flow resume(Exec& x)
    {
        return guarded([this, &x] { return enter(x); });
    }
    // Whether a goto beside this statement reaches the label here: it is set in this
    // statement, or in a block, if or case statement within it.
    virtual bool holdsLabel(int) const { return false; }

    // `lastStep`: raised by the statement's last operation, which may place it at the next.
    void locate(ScriptError& error, bool lastStep = true) const;

    const Routine* routine = nullptr;
    int number = 0; // position in the routine, in order of compilation
    int offset = 0; // source offset of the statement's first token
    // Where the next statement starts. The reference engine reports an error of a simple
    // assignment's last operation there, and so do we.
    int nextOffset = -1;
    bool locatedAtNext = false;

protected:
    virtual Flow enter(Exec& x) { return exec(x); }

private:
    template <typename Part> Flow guarded(Part part)
    {
        try {
            return part();
        } catch (RunError& error) {
            locate(error.error, !error.inEarlierStep);
            throw;
        } catch (const std::bad_alloc&) {
            RunError error(ErrorKind::OutOfMemory);
            locate(error.error);
            throw error;
        }
    }
};

using StmtPtr = std::unique_ptr<Stmt>;

class Block : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        for (const StmtPtr& s : statements) {
            const Flow flow = s->run(x);
            if (flow == Flow::Goto && holdsLabel(x.gotoLabel))
                return enter(x);
            if (flow != Flow::Normal)
                return flow;
        }
        return Flow::Normal;
    }
    bool holdsLabel(int label) const override { return holder(label) < statements.size(); }

    std::vector<StmtPtr> statements;

protected:
    Flow enter(Exec& x) override
    {
        size_t k = holder(x.gotoLabel);
        Flow flow = statements[k]->resume(x);
        for (;;) {
            if (flow == Flow::Goto && holdsLabel(x.gotoLabel)) {
                k = holder(x.gotoLabel);
                flow = statements[k]->resume(x);
                continue;
            }
            if (flow != Flow::Normal || ++k == statements.size())
                return flow;
            flow = statements[k]->run(x);
        }
    }

private:
    size_t holder(int label) const
    {
        size_t k = 0;
        while (k < statements.size() && !statements[k]->holdsLabel(label))
            ++k;
        return k;
    }
};

} // namespace pascalscript
