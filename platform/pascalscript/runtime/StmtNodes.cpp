/*
 * Executes the statements whose work is too long to sit in the header: assigning a string
 * character, writing a host property, case statements with goto support, and with statements. Each
 * exec returns a Flow that tells the enclosing statement whether to go on, break, exit or follow a
 * goto through x.gotoLabel. Case and with statements reach their bodies through run, while a goto
 * into a case resumes through enter and holder.
 */
#include "pascalscript/runtime/StmtNodes.h"

#include "pascalscript/runtime/AccessNodes.h"
#include "pascalscript/runtime/Convert.h"
#include "pascalscript/runtime/VariantOps.h"

namespace pascalscript {

Flow CharAssignStmt::exec(Exec& x)
{
    // Both expressions are evaluated before the target's place is taken, so the pointer reflects
    // the string as it is after any side effects of those evaluations.
    const int64_t c = value->evalInt(x);
    const int64_t i = index->evalInt(x);
    Value& text = *target->place(x).value;
    if (text.type == BaseType::AnsiString) {
        // Indexes are 1-based and inclusive: for a string of length 3, only 1 to 3 are accepted,
        // and the character is written at i - 1.
        if (i < 1 || i > static_cast<int64_t>(text.a.size()))
            CharIndexExpr::outOfStringRange();
        text.a.mutableData()[i - 1] = static_cast<char>(c);
    } else {
        if (i < 1 || i > static_cast<int64_t>(text.w.size()))
            CharIndexExpr::outOfStringRange();
        text.w.mutableData()[i - 1] = static_cast<char16_t>(c);
    }
    return Flow::Normal;
}

Flow PropertyWriteStmt::exec(Exec& x)
{
    Value self;
    object->eval(x, self);
    void* instance = instanceOf(self, ErrorKind::CouldNotCallProc);
    const size_t count = indexes.size();
    // The mark lets the temporary cells be released whether the write succeeds or throws. The
    // indexes fill the first count cells and the new value sits at values[count], so with one
    // index three cells are allocated.
    const FrameStack::Mark mark = x.frames.mark();
    Value* values = x.frames.allocate(count * 2 + 1);
    try {
        value->eval(x, values[count]);
        evaluateArguments(x, indexes, values, values + count + 1);
        Value ignored;
        // The host write sees count + 1 arguments, indexes first and then the value. Its result
        // goes into a value that is thrown away.
        CallContext context(x, values, count + 1, &ignored, instance, self.object(), self.object()->classInfo());
        callNative(property->write, context);
    } catch (...) {
        x.frames.release(mark);
        throw;
    }
    x.frames.release(mark);
    return Flow::Normal;
}

Flow CaseStmt::exec(Exec& x)
{
    const Flow flow = selected(x);
    // If the chosen branch jumps to a label that lies inside this case, execution resumes there
    // rather than passing the goto outward.
    return flow == Flow::Goto && holder(x.gotoLabel) ? enter(x) : flow;
}

Flow CaseStmt::enter(Exec& x)
{
    Flow flow;
    // A resumed part may jump again to another label in this case, so this repeats until the flow
    // no longer targets one.
    do
        flow = holder(x.gotoLabel)->resume(x);
    while (flow == Flow::Goto && holder(x.gotoLabel));
    return flow;
}

Stmt* CaseStmt::holder(int label) const
{
    // Branches are searched in order and the first body holding the label is taken; the else part
    // is searched last.
    for (const Branch& branch : branches)
        if (branch.body && branch.body->holdsLabel(label))
            return branch.body.get();
    return elsePart && elsePart->holdsLabel(label) ? elsePart.get() : nullptr;
}

Flow CaseStmt::selected(Exec& x)
{
    Value selected;
    selector->eval(x, selected);
    for (Branch& branch : branches) {
        for (const Label& label : branch.labels) {
            bool match = false;
            switch (kind) {
            case CompareKind::Ansi:
                // An Empty upper bound means a single value tested for equality; otherwise the
                // range is inclusive at both ends.
                match = label.to.type == BaseType::Empty
                            ? selected.a == label.from.a
                            : selected.a.compare(label.from.a) >= 0 && selected.a.compare(label.to.a) <= 0;
                break;
            case CompareKind::Wide:
                match = label.to.type == BaseType::Empty
                            ? selected.w == label.from.w
                            : selected.w.compare(label.from.w) >= 0 && selected.w.compare(label.to.w) <= 0;
                break;
            case CompareKind::Variant: {
                // Variant selectors compare through the program's locale, so text order follows
                // that locale.
                const Locale& locale = x.program.locale;
                match = label.to.type == BaseType::Empty
                            ? variantCompare(selected, label.from, locale) == 0
                            : variantCompare(selected, label.from, locale) >= 0
                                  && variantCompare(selected, label.to, locale) <= 0;
                break;
            }
            default:
                // For ordinals the test is on the integer: a label 1..5 matches a selector of 3
                // but not 6.
                match = label.to.type == BaseType::Empty ? selected.i == label.from.i
                                                         : selected.i >= label.from.i && selected.i <= label.to.i;
                break;
            }
            // The first matching label across all branches, in declaration order, chooses the
            // branch; a branch with no body does nothing.
            if (match)
                return branch.body ? branch.body->run(x) : Flow::Normal;
        }
    }
    return elsePart ? elsePart->run(x) : Flow::Normal;
}

Flow WithStmt::exec(Exec& x)
{
    for (Target& t : targets) {
        // An expression that is not a variable is evaluated once, and the body reads that copy.
        if (t.byValue) {
            t.expr->eval(x, x.frame[t.slot]);
            continue;
        }
        const Place p = t.expr->place(x);
        // The slot holds a reference, so the body reads and writes the original variable.
        x.frame[t.slot] = Value::reference(p.value);
        // When the place lies inside shared storage, its holder is retained and kept in the next
        // slot. This keeps that storage alive while the body uses the reference.
        if (p.holder) {
            retain(p.holder);
            x.frame[t.slot + 1] = Value::shared(BaseType::DynArray, p.holder);
        }
    }
    return body ? body->run(x) : Flow::Normal;
}

} // namespace pascalscript
