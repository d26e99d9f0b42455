#pragma once

#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/CallNodes.h"
#include "pascalscript/runtime/OperatorNodes.h"
#include "pascalscript/runtime/Node.h"

namespace pascalscript {

class EmptyStmt : public Stmt {
public:
    Flow exec(Exec&) override { return Flow::Normal; }
};

class ExprStmt : public Stmt {
public:
    explicit ExprStmt(ExprPtr expr)
        : expr(std::move(expr))
    {
    }
    Flow exec(Exec& x) override
    {
        Value ignored;
        expr->eval(x, ignored);
        return Flow::Normal;
    }
    ExprPtr expr;
};

// Ordinal (and currency) variables of the frame: the hot path of loops.
class AssignLocalIntStmt : public Stmt {
public:
    AssignLocalIntStmt(int slot, ExprPtr value)
        : slot(slot)
        , value(std::move(value))
    {
    }
    Flow exec(Exec& x) override
    {
        x.frame[slot].i = value->evalInt(x);
        return Flow::Normal;
    }
    int slot;
    ExprPtr value;
};

class AssignLocalFloatStmt : public Stmt {
public:
    AssignLocalFloatStmt(int slot, ExprPtr value)
        : slot(slot)
        , value(std::move(value))
    {
    }
    Flow exec(Exec& x) override
    {
        x.frame[slot].d = value->evalFloat(x);
        return Flow::Normal;
    }
    int slot;
    ExprPtr value;
};

// Any other assignment to a variable: the value first, then the variable's place.
class AssignStmt : public Stmt {
public:
    AssignStmt(ExprPtr target, ExprPtr value, bool inPlace)
        : target(std::move(target))
        , value(std::move(value))
        , inPlace(inPlace)
    {
    }
    Flow exec(Exec& x) override
    {
        Value v;
        value->eval(x, v);
        const Place p = target->place(x);
        if (inPlace)
            assignInPlace(*p.value, v);
        else
            *p.value = std::move(v);
        return Flow::Normal;
    }
    ExprPtr target;
    ExprPtr value;
    bool inPlace; // records and static arrays keep their cells
};

// s := s + a + b: appends to the string's own buffer.
class AppendStmt : public Stmt {
public:
    AppendStmt(ExprPtr target, std::vector<ExprPtr> parts)
        : target(std::move(target))
        , parts(std::move(parts))
    {
    }
    Flow exec(Exec& x) override
    {
        if (parts.size() == 1) {
            AnsiText part = parts.front()->evalAnsi(x);
            target->place(x).value->a.append(part);
            return Flow::Normal;
        }
        std::vector<AnsiText> values;
        values.reserve(parts.size());
        for (ExprPtr& p : parts)
            values.push_back(p->evalAnsi(x));
        AnsiText& text = target->place(x).value->a;
        for (const AnsiText& v : values)
            text.append(v);
        return Flow::Normal;
    }
    ExprPtr target;
    std::vector<ExprPtr> parts;
};

// s[i] := c
class CharAssignStmt : public Stmt {
public:
    CharAssignStmt(ExprPtr target, ExprPtr index, ExprPtr value)
        : target(std::move(target))
        , index(std::move(index))
        , value(std::move(value))
    {
    }
    Flow exec(Exec& x) override;
    ExprPtr target;
    ExprPtr index;
    ExprPtr value;
};

class PropertyWriteStmt : public Stmt {
public:
    PropertyWriteStmt(ExprPtr object, const PropertyInfo* property, std::vector<Argument> indexes, ExprPtr value)
        : object(std::move(object))
        , property(property)
        , indexes(std::move(indexes))
        , value(std::move(value))
    {
    }
    Flow exec(Exec& x) override;
    ExprPtr object;
    const PropertyInfo* property;
    std::vector<Argument> indexes; // the value is passed after them
    ExprPtr value;
};

// A goto may enter either part, whatever the condition.
class IfStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        if (condition->evalInt(x))
            return thenPart ? thenPart->run(x) : Flow::Normal;
        return elsePart ? elsePart->run(x) : Flow::Normal;
    }
    bool holdsLabel(int label) const override
    {
        return (thenPart && thenPart->holdsLabel(label)) || (elsePart && elsePart->holdsLabel(label));
    }
    ExprPtr condition;
    StmtPtr thenPart;
    StmtPtr elsePart;

protected:
    Flow enter(Exec& x) override
    {
        return (thenPart && thenPart->holdsLabel(x.gotoLabel) ? thenPart : elsePart)->resume(x);
    }
};

class WhileStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        while (condition->evalInt(x)) {
            x.limit.check();
            const Flow flow = body ? body->run(x) : Flow::Normal;
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
        }
        return Flow::Normal;
    }
    ExprPtr condition;
    StmtPtr body;
};

class RepeatStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        do {
            x.limit.check();
            const Flow flow = body->run(x);
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
        } while (!condition->evalInt(x));
        return Flow::Normal;
    }
    ExprPtr condition;
    StmtPtr body;
};

// for v := a to b: the limit is read again before every round, as the reference engine
// does; the variable ends one past it.
class ForStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        const int64_t start = from->evalInt(x);
        Value* v = variable->place(x).value;
        v->i = start;
        for (;;) {
            const int64_t limit = to->evalInt(x);
            v = variable->place(x).value;
            if (down ? v->i < limit : v->i > limit)
                break;
            x.limit.check();
            const Flow flow = body ? body->run(x) : Flow::Normal;
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
            v = variable->place(x).value;
            // At the end of the type's range the next value would wrap around.
            const bool last = down ? v->i <= variable->type->ordinalLow() : v->i >= variable->type->ordinalHigh();
            v->i = wrapTo(v->type, down ? v->i - 1 : v->i + 1);
            if (last)
                break;
        }
        return Flow::Normal;
    }
    ExprPtr variable;
    ExprPtr from;
    ExprPtr to;
    bool down = false;
    StmtPtr body;
};

class CaseStmt : public Stmt {
public:
    struct Label {
        Value from;
        Value to; // Empty for a single value
    };
    struct Branch {
        std::vector<Label> labels;
        StmtPtr body;
    };
    Flow exec(Exec& x) override;
    bool holdsLabel(int label) const override { return holder(label) != nullptr; }

    ExprPtr selector;
    CompareKind kind = CompareKind::Ordinal;
    std::vector<Branch> branches;
    StmtPtr elsePart;

protected:
    // A goto in one branch may go on in another.
    Flow enter(Exec& x) override;

private:
    Stmt* holder(int label) const;
    Flow selected(Exec& x);
};

// ExceptionPos in the parts of a try statement, as the reference engine reads it.
constexpr int positionInFinally = -1;
constexpr int positionInHandler = -2;

// Keeps a try statement's entry in Exec::tryFrames while the statement runs.
class TryFrame {
public:
    TryFrame(Exec& x, const Stmt& statement, int position)
        : x_(x)
    {
        Exec::TryState frame;
        frame.procedureNumber = statement.routine ? statement.routine->number : 0;
        frame.position = position;
        x.tryFrames.push_back(std::move(frame));
    }
    ~TryFrame() { x_.tryFrames.pop_back(); }
    TryFrame(const TryFrame&) = delete;
    TryFrame& operator=(const TryFrame&) = delete;

private:
    Exec& x_;
};

class TryFinallyStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        TryFrame frame(x, *this, positionInFinally);
        Flow flow;
        try {
            flow = body->run(x);
        } catch (const RunStopped&) {
            // A stopped run goes on stopping: an Exit or Break in the finally part cannot end it.
            finallyPart->run(x);
            throw;
        } catch (...) {
            const Flow after = finallyPart->run(x);
            if (after != Flow::Normal)
                return after;
            throw;
        }
        const Flow after = finallyPart->run(x);
        return after != Flow::Normal ? after : flow;
    }
    StmtPtr body;
    StmtPtr finallyPart;
};

class TryExceptStmt : public Stmt {
public:
    Flow exec(Exec& x) override
    {
        // In the body the reference reads a code offset; the statement's number stands in.
        TryFrame frame(x, *this, number);
        try {
            return body->run(x);
        } catch (RunError& error) {
            x.tryFrames.back().handled = error.error;
            x.tryFrames.back().position = positionInHandler;
            x.lastHandled = error.error;
            return handler->run(x);
        }
    }
    StmtPtr body;
    StmtPtr handler;
};

// "L:" before a statement. A label set again is kept only at its last place.
class LabelStmt : public Stmt {
public:
    explicit LabelStmt(int label)
        : label(label)
    {
    }
    Flow exec(Exec&) override { return Flow::Normal; }
    bool holdsLabel(int l) const override { return l == label; }
    int label;
};

class GotoStmt : public Stmt {
public:
    explicit GotoStmt(int label)
        : label(label)
    {
    }
    Flow exec(Exec& x) override
    {
        // A jump back into a loop, try, case or with statement left: the reference engine
        // compiles it, and its stack is wrong when the jump is made.
        if (intoClosedPart)
            throw RunError(ErrorKind::OutOfStackRange);
        x.gotoLabel = label;
        return Flow::Goto;
    }
    int label;
    bool intoClosedPart = false;
};

class FlowStmt : public Stmt {
public:
    explicit FlowStmt(Flow flow)
        : flow(flow)
    {
    }
    Flow exec(Exec&) override { return flow; }
    Flow flow;
};

// with a, b do: the places of a and b are taken once into hidden frameSlots of the frame.
class WithStmt : public Stmt {
public:
    struct Target {
        ExprPtr expr;
        int slot;       // the address (a reference), the next slot the holder
        bool byValue;   // not a variable: the value itself is kept in the slot
    };
    Flow exec(Exec& x) override;
    std::vector<Target> targets;
    StmtPtr body;
};

} // namespace pascalscript
