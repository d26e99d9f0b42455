#include "pascalscript/compiler/CompilerState.h"

// Labels and goto as the reference engine has them: a goto reaches a label of its own routine
// set in the same jump part, through any begin-end block or if statement, even into one not
// run; a loop, a try part, a case or a with statement is a part of its own.

namespace pascalscript {

void Compiler::labelSection(std::vector<LabelInfo>& labels, Scope* locals)
{
    for (;;) {
        if (!atDeclarableName())
            fail("Identifier expected");
        const Token& name = tok();
        const bool repeated = std::any_of(labels.begin(), labels.end(),
                                          [&name](const LabelInfo& l) { return l.key == name.key; });
        if (repeated || (locals && locals->findValue(name.key)))
            fail("Duplicate identifier '" + name.text + "'");
        refuseTaken(name, locals ? Constants | Routines : Types | HostVariables | Variables | Constants | Routines);
        LabelInfo label;
        label.key = name.key;
        labels.push_back(std::move(label));
        next();
        if (accept(Tok::Comma))
            continue;
        if (kind() != Tok::Semicolon)
            failExpected(Tok::Comma);
        next();
        return;
    }
}

Compiler::LabelInfo* Compiler::findLabel(const std::string& key)
{
    for (LabelInfo& label : routine_->labels)
        if (label.key == key)
            return &label;
    return nullptr;
}

// "L:" is a statement of its own, wherever one may stand.
StmtPtr Compiler::setLabel(int offset)
{
    LabelInfo& label = *findLabel(tok().key);
    next();
    if (kind() != Tok::Colon)
        failExpected(Tok::Colon);
    next();
    // Set again, the label moves: every goto goes to its last place.
    if (label.statement)
        label.statement->label = -1;
    auto statement = std::make_unique<LabelStmt>(static_cast<int>(&label - routine_->labels.data()));
    label.statement = statement.get();
    label.part = routine_->openParts.back();
    label.partClosed = false;
    label.statementOffset = tok().offset;
    return finishStatement(std::move(statement), offset);
}

StmtPtr Compiler::gotoStatement(int offset)
{
    next();
    LabelInfo* label = findLabel(tok().key);
    if (kind() != Tok::Identifier || !label)
        fail("Unknown identifier '" + tok().text + "'");
    next();
    const int index = static_cast<int>(label - routine_->labels.data());
    auto s = std::make_unique<GotoStmt>(index);
    s->intoClosedPart = label->partClosed;
    routine_->jumps.push_back({index, routine_->openParts.back()});
    StmtPtr statement = finishStatement(std::move(s), offset);
    // The reference engine's stack fails at the statement after the label.
    if (label->partClosed)
        statement->offset = label->statementOffset;
    return statement;
}

void Compiler::openJumpPart()
{
    routine_->openParts.push_back(routine_->partCount++);
}

// A goto in the part ending must have found its label in it, and a label set in it must not
// have been the aim of a goto outside.
void Compiler::closeJumpPart()
{
    const int part = routine_->openParts.back();
    for (const RoutineContext::Jump& jump : routine_->jumps) {
        const int labelPart = routine_->labels[jump.label].part;
        if ((jump.part == part) != (labelPart == part))
            fail("Invalid jump");
    }
    for (LabelInfo& label : routine_->labels)
        if (label.part == part)
            label.partClosed = true;
    routine_->openParts.pop_back();
}

void Compiler::checkLabelsSet(int offset)
{
    for (const LabelInfo& label : routine_->labels)
        if (label.part < 0)
            failAt(offset, "Label '" + label.key + "' not set");
}

} // namespace pascalscript
