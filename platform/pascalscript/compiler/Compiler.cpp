/*
 * Compiles preprocessed script text into the shared Program by recursive descent over a token
 * list, with tokens_ and pos_ as the read cursor. compile tokenizes, then compileProgram reads
 * declaration sections in any order, checks forward declarations and reads the main block. Each
 * syntax or semantic error throws CompileFailure from failAt; compile catches it and turns it into
 * messages_, while hints are added along the way. Names resolve through routine-local scopes, then
 * globals_, then system_; routine_ points at the routine being compiled and is reset to null when
 * it ends or fails. The constructor declares the basics before any script is read.
 */
#include "pascalscript/compiler/Compiler.h"

#include "pascalscript/compiler/CompilerState.h"

#include <algorithm>
#include <unordered_set>

namespace pascalscript {

namespace {

// Deeper nesting than this in a script's text (operators of one chain count as levels) is
// refused rather than recursed into.
constexpr int maxNesting = 4000;
// The largest static array a script may declare, in cells.
constexpr int64_t maxStaticCells = int64_t(1) << 24;

std::string upper(std::string text)
{
    // Each byte is uppercased separately through an unsigned char cast, so bytes above 127 do not
    // reach toupper as negative values; "Result" becomes "RESULT", the form used for scope keys.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string CompilerMessage::fullText() const
{
    // Unlocated messages, such as the one from importsResolved, are the bare text; an error at row
    // 3, column 5 with text "x" reads "[Error] (3:5): x".
    if (!located)
        return text;
    const char* label = kind == Kind::Error ? "[Error]" : (kind == Kind::Warning ? "[Warning]" : "[Hint]");
    return std::string(label) + " (" + std::to_string(position.row) + ":" + std::to_string(position.col)
           + "): " + text;
}

Compiler::Compiler(Program& program)
    : program_(program)
{
    // The constant executor works on the same program_ and is built before declareBasics runs.
    constantExec_ = std::make_unique<Exec>(program_, constantObjects_, constantLimit_);
    declareBasics();
}

Compiler::~Compiler() = default;

// ---- tokens and messages

const Token& Compiler::peek(int ahead) const
{
    // Reads past the end clamp to the last token, so tokens_ must hold at least one token; peek(5)
    // on the final token returns that token again.
    const size_t at = std::min(pos_ + static_cast<size_t>(ahead), tokens_.size() - 1);
    return tokens_[at];
}

void Compiler::next()
{
    // The cursor never moves beyond the last token, so loops at the end keep seeing that token and
    // must stop on its kind.
    if (pos_ + 1 < tokens_.size())
        ++pos_;
}

bool Compiler::accept(Tok k)
{
    if (kind() != k)
        return false;
    next();
    return true;
}

void Compiler::expect(Tok k)
{
    // failExpected throws, so expect returns only after consuming a token of kind k.
    if (!accept(k))
        failExpected(k);
}

std::string Compiler::expectIdentifier()
{
    if (kind() != Tok::Identifier)
        fail("Identifier expected");
    std::string name = tok().text;
    next();
    return name;
}

void Compiler::fail(const std::string& text) const
{
    // Reports at the current token's offset and never returns.
    failAt(tok().offset, text);
}

void Compiler::failAt(int offset, const std::string& text) const
{
    throw CompileFailure{offset, text};
}

void Compiler::failExpected(Tok k) const
{
    // Each case calls fail, which throws, so no case falls through into the next.
    switch (k) {
    case Tok::Semicolon:
        fail("Semicolon (';') expected");
    case Tok::Colon:
        fail("colon (':') expected");
    case Tok::Comma:
        fail("comma (',') expected");
    case Tok::Period:
        fail("period ('.') expected");
    case Tok::Equal:
        fail("is ('=') expected");
    case Tok::Assign:
        fail("Assignment expected");
    case Tok::LParen:
        fail("Opening parenthesis expected");
    case Tok::RParen:
        fail("Closing parenthesis expected");
    case Tok::LBracket:
        fail("Opening square bracket ('[') expected");
    case Tok::RBracket:
        fail("Closing square bracket (']') expected");
    case Tok::Identifier:
        fail("Identifier expected");
    case Tok::DotDot:
        fail("'..' expected");
    default:
        fail(std::string("'") + tokenSpelling(k) + "' expected");
    }
}

void Compiler::note(CompilerMessage::Kind kind, int offset, const std::string& text)
{
    CompilerMessage message;
    message.kind = kind;
    // The offset is turned into a row and column here, when the message is made.
    message.position = program_.sourceMap.position(offset);
    message.text = text;
    messages_.push_back(std::move(message));
}

void Compiler::addError(SourcePosition position, const std::string& text)
{
    // Unlike note, the position is already resolved, which lets compile report failures at the end
    // of the text as (1:1).
    messages_.push_back({CompilerMessage::Kind::Error, position, text});
}

void Compiler::guardDepth() const
{
    // Two limits: the counted nesting depth and the native stack room, whichever runs out first.
    if (depth_ > maxNesting || !stackGuard_.roomLeft())
        fail("Too deeply nested");
}

// ---- the script

bool Compiler::compile(const std::string& preprocessedText, const CompileOptions& options)
{
    tokens_ = tokenize(preprocessedText);
    // The cursor restarts at the first token, but messages_ is not cleared here.
    pos_ = 0;
    const int endOffset = static_cast<int>(preprocessedText.size());
    try {
        compileProgram(options);
        // A script that parsed without error can still fail here when it uses a routine that
        // cannot be imported.
        return importsResolved();
    } catch (const CompileFailure& failure) {
        // The routine context lives on the stack of the routine that threw, so the pointer must
        // not outlive the unwinding.
        routine_ = nullptr;
        // Messages at the end of the text read (1:1), as the reference engine writes them.
        const SourcePosition at
            = failure.offset >= endOffset ? SourcePosition{1, 1} : program_.sourceMap.position(failure.offset);
        // For a 120-character text, a failure at offset 120 or beyond is shown at (1:1), and any
        // other offset is resolved through the source map.
        const Token& current = tokens_[std::min(pos_, tokens_.size() - 1)];
        // The reader's own message is added only when the failure is at the current token itself,
        // not at an earlier offset passed to failAt.
        const bool atCurrent = failure.offset == current.offset;
        // The reader's own message on a token it could not read comes first.
        if (current.kind == Tok::BadString && atCurrent)
            addError(at, "String error");
        else if (current.kind == Tok::BadComment && atCurrent)
            addError(at, "Comment error");
        else if (current.kind == Tok::BadChar && atCurrent)
            addError(at, "Syntax error");
        // An empty failure text, as thrown by fail({}) for a bad character, leaves only the
        // reader's message.
        if (!failure.text.empty())
            addError(at, failure.text);
        return false;
    }
}

// The reference compiles a call of a routine it cannot run, then fails to load the script,
// naming the first such routine the script used.
bool Compiler::importsResolved()
{
    // Keeps the lowest-numbered routine that is not importable and has a number of 0 or more; with
    // such routines numbered 5 and 3, routine 3 is named.
    const Routine* first = nullptr;
    auto consider = [&first](const Routine& routine) {
        if (!routine.importable && routine.number >= 0 && (!first || routine.number < first->number))
            first = &routine;
    };
    for (const auto& routine : program_.routines)
        consider(*routine);
    for (const auto& cls : program_.classes)
        for (const auto& method : cls->methods)
            consider(*method->routine);
    if (!first)
        return true;
    // The message has no position, so fullText gives just "Cannot Import " and the name in
    // capitals.
    CompilerMessage message{CompilerMessage::Kind::Error, SourcePosition{}, "Cannot Import " + upper(first->name)};
    message.located = false;
    messages_.push_back(std::move(message));
    return false;
}

void Compiler::compileProgram(const CompileOptions& options)
{
    // The main routine is created and numbered 0 before any declaration, so every routine declared
    // later is added after it.
    auto mainRoutine = std::make_unique<Routine>();
    mainRoutine->name = "Main Proc";
    mainRoutine->signature = std::make_shared<Signature>();
    mainRoutine->number = 0;
    program_.main = program_.addRoutine(std::move(mainRoutine));

    if (accept(Tok::Program)) {
        expectIdentifier();
        expect(Tok::Semicolon);
    }
    // The runner knows no units.
    if (kind() == Tok::Uses) {
        next();
        fail(kind() == Tok::Identifier ? "Unknown identifier ''" : "Identifier expected");
    }
    // Sections may come in any order and repeat; the first token that starts none of them ends the
    // declarations.
    for (;;) {
        switch (kind()) {
        case Tok::Const:
            next();
            constSection();
            continue;
        case Tok::Type:
            next();
            typeSection();
            continue;
        case Tok::Var:
            next();
            varSection(true);
            continue;
        case Tok::Label:
            next();
            labelSection(mainLabels_, nullptr);
            continue;
        case Tok::Procedure:
        case Tok::Function:
            routineDeclaration();
            continue;
        default:
            break;
        }
        break;
    }
    // Every forward declaration needs its body.
    for (size_t i = 0; i < globals_.size(); ++i) {
        Symbol& s = globals_.at(i);
        if (s.kind == SymbolKind::Routine && !s.routine->defined)
            failAt(s.routine->declarationOffset, "Unsatisfied Forward " + s.routine->name);
    }

    RoutineContext context;
    context.routine = program_.main;
    context.isMain = true;
    // The labels declared at top level move into the main context and are checked when the main
    // block ends.
    context.labels = std::move(mainLabels_);
    routine_ = &context;
    statementNumber_ = 0;
    const int mainOffset = tok().offset;
    // With allowNoBegin, an empty declaration tail or a lone "end." gives the main routine an
    // empty body.
    if (kind() == Tok::EndOfFile && options.allowNoBegin) {
        program_.main->body = std::make_unique<Block>();
    } else if (kind() == Tok::End && options.allowNoBegin) {
        // No main part, but the final "end.".
        next();
        // The period is checked but not consumed; nothing after it is read.
        if (kind() != Tok::Period)
            failExpected(Tok::Period);
        program_.main->body = std::make_unique<Block>();
    } else {
        // A character no token starts with ends the declarations with the reader's message alone.
        if (kind() == Tok::BadChar)
            fail({});
        if (kind() != Tok::Begin)
            fail("'BEGIN' expected");
        // The main block's completion scope opens at the begin token and closes after its end;
        // endRowScope adds no names for main.
        beginRowScope(mainOffset);
        next();
        program_.main->body = statementList({Tok::End});
        program_.main->endOffset = tok().offset;
        expect(Tok::End);
        endRowScope(tok().offset);
        // Whatever follows the final "end." is not read.
        if (kind() != Tok::Period)
            failExpected(Tok::Period);
    }
    // checkLabelsSet gets offset 0 for the main block and the offset after the final semicolon for
    // a routine.
    checkLabelsSet(0);
    program_.main->defined = true;
    routine_ = nullptr;
}

void Compiler::declare(Scope& scope, const std::string& key, Symbol symbol, int offset)
{
    // The name is copied before the symbol is moved into the scope, because the error text still
    // needs it.
    symbol.offset = offset;
    const std::string name = symbol.name;
    if (!scope.add(key, std::move(symbol)))
        failAt(offset, "Duplicate identifier '" + name + "'");
}

bool Compiler::nameTaken(const std::string& key, unsigned sets)
{
    // "RESULT" counts as taken in every set, so no constant, variable, type, parameter or routine
    // may use it.
    if (key == "RESULT")
        return true;
    // Apart from types, a name counts as taken only when the symbol found has the matching kind;
    // with sets equal to Constants, a global variable X does not take X but a global constant X
    // does.
    auto holds = [&key](Scope& scope, SymbolKind kind) {
        const Symbol* s = scope.findValue(key);
        return s && s->kind == kind;
    };
    return ((sets & Types) && (globals_.findType(key) || system_.findType(key)))
           || ((sets & HostVariables) && holds(system_, SymbolKind::Global))
           || ((sets & Variables) && holds(globals_, SymbolKind::Global))
           || ((sets & Constants) && (holds(system_, SymbolKind::Constant) || holds(globals_, SymbolKind::Constant)))
           || ((sets & Routines) && holds(globals_, SymbolKind::Routine));
}

void Compiler::refuseTaken(const Token& name, unsigned sets)
{
    if (nameTaken(name.key, sets))
        failAt(name.offset, "Duplicate identifier '" + name.text + "'");
}

Symbol* Compiler::lookup(const std::string& key)
{
    // Locals are searched only inside a routine other than main, so a local hides a global, which
    // hides a system name.
    if (routine_ && !routine_->isMain)
        if (Symbol* s = routine_->locals.find(key))
            return s;
    if (Symbol* s = globals_.find(key))
        return s;
    return system_.find(key);
}

// A section keyword names at least one thing.
void Compiler::requireDeclaration() const
{
    if (kind() != Tok::Identifier)
        fail("Identifier expected");
}

void Compiler::constSection()
{
    // A const keyword must be followed by at least one identifier.
    requireDeclaration();
    while (kind() == Tok::Identifier) {
        const Token name = tok();
        // Types are not in the refused sets, so a constant may share a type's name.
        refuseTaken(name, HostVariables | Variables | Constants | Routines);
        next();
        expect(Tok::Equal);
        inConstSection_ = true;
        ExprPtr value = rootExpression();
        inConstSection_ = false;
        raisePending();
        Symbol symbol;
        symbol.kind = SymbolKind::Constant;
        symbol.name = name.text;
        // The type is read before value is moved into constantValue, which needs it moved.
        symbol.type = value->type;
        symbol.value = constantValue(std::move(value));
        declare(globals_, name.key, std::move(symbol), name.offset);
        expect(Tok::Semicolon);
    }
}

void Compiler::typeSection()
{
    requireDeclaration();
    while (kind() == Tok::Identifier) {
        const Token name = tok();
        // Constants are not in the refused sets, so a type may share a constant's name.
        refuseTaken(name, Types | HostVariables | Variables | Routines);
        next();
        expect(Tok::Equal);
        // Passing the name makes parseType build a named type, or a named alias of an existing
        // type.
        const Type* type = parseType(name.text);
        Symbol symbol;
        symbol.kind = SymbolKind::Type;
        symbol.name = name.text;
        symbol.type = type;
        declare(globals_, name.key, std::move(symbol), name.offset);
        expect(Tok::Semicolon);
    }
}

void Compiler::varSection(bool global)
{
    // A global may not take the name of a host variable; a local that of a parameter, another
    // local, a constant or a routine (its own among them).
    const unsigned sets = global ? HostVariables | Variables | Constants | Routines : Constants | Routines;
    requireDeclaration();
    while (kind() == Tok::Identifier) {
        std::vector<Token> names;
        std::unordered_set<std::string> keys;
        // Names are checked as they come, so a duplicate is reported at its own place.
        for (;;) {
            if (kind() != Tok::Identifier)
                fail("Identifier expected");
            const Token& n = tok();
            // repeated catches a name listed twice in the same list; for locals, the scope check
            // also catches parameters, Result and earlier locals.
            const bool repeated = !keys.insert(n.key).second;
            if (repeated || (!global && routine_->locals.findValue(n.key)))
                failAt(n.offset, "Duplicate identifier '" + n.text + "'");
            refuseTaken(n, sets);
            names.push_back(n);
            next();
            if (!accept(Tok::Comma))
                break;
        }
        expect(Tok::Colon);
        const Type* type = parseType();
        for (const Token& n : names) {
            Symbol symbol;
            symbol.name = n.text;
            symbol.type = type;
            if (global) {
                symbol.kind = SymbolKind::Global;
                // A global's index is its place in program_.globals; globals and globalInfo grow
                // together, so the same index serves both.
                symbol.index = static_cast<int>(program_.globals.size());
                program_.globals.push_back(initialValue(type));
                program_.globalInfo.push_back({n.text, type, false});
                declare(globals_, n.key, std::move(symbol), n.offset);
            } else {
                symbol.kind = SymbolKind::Local;
                // A local takes the next free slot after the parameters, result and earlier
                // locals.
                symbol.index = static_cast<int>(routine_->routine->slotTypes.size());
                routine_->routine->slotTypes.push_back(type);
                declare(routine_->locals, n.key, std::move(symbol), n.offset);
            }
        }
        expect(Tok::Semicolon);
    }
}

std::shared_ptr<Signature> Compiler::parameterList(const std::string& owner)
{
    // With a non-empty owner, the routine's own key and "RESULT" are refused as parameter names;
    // procedure types pass no owner.
    auto signature = std::make_shared<Signature>();
    // The names of the groups before; those of one group are not compared with each other.
    std::unordered_set<std::string> seen;
    // No parentheses and "()" both give an empty signature.
    if (!accept(Tok::LParen))
        return signature;
    if (accept(Tok::RParen))
        return signature;
    for (;;) {
        ParamMode mode = ParamMode::Value;
        if (accept(Tok::Var))
            mode = ParamMode::Var;
        else if (accept(Tok::Const))
            mode = ParamMode::Const;
        else if (accept(Tok::Out))
            mode = ParamMode::Out;
        std::vector<Token> names;
        for (;;) {
            if (kind() != Tok::Identifier)
                fail("Identifier expected");
            const std::string& key = tok().key;
            if (!owner.empty() && (key == owner || key == "RESULT"))
                fail("Duplicate identifier '" + tok().text + "'");
            if (seen.count(key))
                fail("Duplicate identifier '" + tok().text + "'");
            names.push_back(tok());
            next();
            if (!accept(Tok::Comma))
                break;
        }
        // The names of a group join seen only after the whole group is read, so a repeat within
        // one group is not caught here.
        for (const Token& n : names)
            seen.insert(n.key);
        expect(Tok::Colon);
        const Type* type = nullptr;
        // "array of T" in a parameter gives an unnamed open array type; every other form goes
        // through parseType.
        if (kind() == Tok::Array && peek().kind == Tok::Of) {
            next();
            next();
            const Type* element = parseType();
            Type* open = newType(BaseType::DynArray, "");
            open->element = element;
            type = open;
        } else {
            type = parseType();
        }
        for (const Token& n : names)
            signature->params.push_back({n.text, type, mode});
        // Groups are separated by semicolons; anything but ")" after a group is reported as a
        // missing semicolon.
        if (accept(Tok::Semicolon))
            continue;
        if (kind() != Tok::RParen)
            failExpected(Tok::Semicolon);
        next();
        break;
    }
    return signature;
}

Type* Compiler::newType(BaseType base, const std::string& name)
{
    // The program owns every type made here, and the pointer returned stays valid for as long as
    // the program does.
    auto type = std::make_unique<Type>();
    type->base = base;
    type->name = name;
    return program_.addType(std::move(type));
}

const Type* Compiler::typeByName(const Token& token)
{
    // Types are found even where a variable of the same name hides them.
    Symbol* s = nullptr;
    // findType is used, so a local or global variable with the same name does not hide the type.
    if (routine_ && !routine_->isMain)
        s = routine_->locals.findType(token.key);
    if (!s)
        s = globals_.findType(token.key);
    if (!s)
        s = system_.findType(token.key);
    if (!s)
        failAt(token.offset, "Unknown type '" + token.text + "'");
    return s->type;
}

bool Compiler::namesType(const Token& token)
{
    if (routine_ && !routine_->isMain && routine_->locals.findType(token.key))
        return true;
    return globals_.findType(token.key) || system_.findType(token.key);
}

const Type* Compiler::parseType(const std::string& name)
{
    // The Leave guard lowers depth_ on every exit, whether by return or by a thrown failure.
    ++depth_;
    guardDepth();
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};

    switch (kind()) {
    case Tok::Identifier: {
        const Token t = tok();
        next();
        const Type* found = typeByName(t);
        // Without a name, the existing type itself is returned and no new type is made.
        if (name.empty())
            return found;
        // A new name for a known type: the same type under its own name.
        Type* alias = newType(found->base, name);
        *alias = *found;
        alias->name = name;
        alias->original = found->original ? found->original : found;
        return alias;
    }
    case Tok::LParen: {
        next();
        // Each enum value becomes a constant with ordinals counting from 0; while registering_ is
        // set, the values go into system_ instead of globals_.
        Type* type = newType(BaseType::Enum, name);
        int64_t ordinal = 0;
        for (;;) {
            if (kind() != Tok::Identifier)
                fail("Identifier expected");
            const Token item = tok();
            next();
            type->enumNames.push_back(item.text);
            Symbol symbol;
            symbol.kind = SymbolKind::Constant;
            symbol.name = item.text;
            symbol.type = type;
            symbol.value = Value::ordinal(BaseType::Enum, ordinal++);
            // Values of the same name replace earlier ones, as the reference engine allows.
            Scope& scope = registering_ ? system_ : globals_;
            symbol.offset = item.offset;
            scope.replace(item.key, std::move(symbol));
            if (!accept(Tok::Comma))
                break;
        }
        expect(Tok::RParen);
        // The count is checked only after the list is read, so 257 names fail at the closing
        // parenthesis.
        if (type->enumNames.size() > 256)
            fail("Invalid Type");
        return type;
    }
    case Tok::Set: {
        next();
        expect(Tok::Of);
        const Type* element = parseType();
        // The element must be ordinal with every value between 0 and 255; a set of an enum with
        // 300 values, or of a range reaching -1, is refused.
        if (!isOrdinal(element->base) || element->ordinalHigh() > 255 || element->ordinalLow() < 0)
            fail("Invalid Type");
        Type* type = newType(BaseType::Set, name);
        type->element = element;
        return type;
    }
    case Tok::Record: {
        next();
        Type* type = newType(BaseType::Record, name);
        // A repeated field name is reported with empty quotes.
        std::unordered_set<std::string> keys; // of the fields so far
        // Fields, each group ended by a semicolon, up to the end: a record has one at least.
        do {
            std::vector<Token> names;
            for (;;) {
                if (kind() != Tok::Identifier)
                    fail("Identifier expected");
                const Token field = tok();
                next();
                if (!keys.insert(field.key).second)
                    fail("Duplicate identifier ''");
                names.push_back(field);
                if (!accept(Tok::Comma))
                    break;
            }
            expect(Tok::Colon);
            const Type* fieldType = parseType();
            for (const Token& n : names)
                type->fields.push_back({n.text, n.key, fieldType});
            expect(Tok::Semicolon);
        } while (kind() != Tok::End);
        next();
        return type;
    }
    case Tok::Array: {
        next();
        if (accept(Tok::LBracket)) {
            const int boundsOffset = tok().offset;
            // An index type in place of bounds (array[TSeason]) is not understood.
            if (kind() == Tok::Identifier && namesType(tok()))
                failAt(boundsOffset, "Unknown identifier ''");
            ExprPtr lowExpr = rootExpression();
            raisePending();
            const Value low = constantValue(std::move(lowExpr));
            expect(Tok::DotDot);
            ExprPtr highExpr = rootExpression();
            raisePending();
            const Value high = constantValue(std::move(highExpr));
            expect(Tok::RBracket);
            expect(Tok::Of);
            const Type* element = parseType();
            Type* type = newType(BaseType::StaticArray, name);
            type->element = element;
            type->low = low.i;
            type->high = high.i;
            // Bounds far apart are compared without working out their count, which would overflow.
            const bool empty = type->high < type->low;
            // Bounds of 1 and 0 give an allowed empty array, while 5 and 2 fail. Bounds of 0 and
            // 16777215 (2^24 cells) pass, but 0 and 16777216 fail. The unsigned difference still
            // counts correctly when low is negative: -1 to 1 gives 2.
            if (empty ? type->high != type->low - 1
                      : static_cast<uint64_t>(type->high) - static_cast<uint64_t>(type->low) >=
                            static_cast<uint64_t>(maxStaticCells))
                failAt(boundsOffset, "Invalid Type");
            return type;
        }
        // Without brackets the array is dynamic and has no bounds.
        expect(Tok::Of);
        const Type* element = parseType();
        Type* type = newType(BaseType::DynArray, name);
        type->element = element;
        return type;
    }
    case Tok::Procedure:
    case Tok::Function: {
        const bool isFunction = kind() == Tok::Function;
        next();
        std::shared_ptr<Signature> signature = parameterList();
        if (isFunction) {
            expect(Tok::Colon);
            signature->result = parseType();
        }
        // Any identifier after "of" is consumed and not checked, and the type is the same as
        // without it.
        if (accept(Tok::Of))
            expectIdentifier(); // "of object": events are not assigned by scripts
        Type* type = newType(BaseType::Procedure, name);
        type->signature = std::move(signature);
        return type;
    }
    default:
        // fail throws, so no value is returned on this path.
        fail("Identifier expected");
    }
}

void Compiler::routineDeclaration()
{
    const bool isFunction = kind() == Tok::Function;
    const int headingOffset = tok().offset;
    next();
    if (kind() != Tok::Identifier)
        fail("Identifier expected");
    const Token name = tok();
    Symbol* existing = globals_.findValue(name.key);
    // A routine name is reused without a duplicate error only when it was declared forward and has
    // no body yet.
    const bool forwarded = existing && existing->kind == SymbolKind::Routine && !existing->routine->defined;
    // The reference names a routine's duplicate in capitals.
    if (!forwarded && nameTaken(name.key, Types | HostVariables | Variables | Constants | Routines))
        fail("Duplicate identifier '" + name.key + "'");
    next();
    // The "Unsatisfied Forward" error for this routine points at this offset, just after its name.
    const int afterName = tok().offset;
    std::shared_ptr<Signature> signature = parameterList(name.key);
    if (isFunction) {
        expect(Tok::Colon);
        signature->result = parseType();
    }
    expect(Tok::Semicolon);

    Routine* routine = nullptr;
    if (forwarded) {
        routine = existing->routine;
        // A body heading with no parameters and no result keeps the signature from the forward
        // declaration; any other heading replaces it.
        if (!signature->params.empty() || signature->result)
            routine->signature = signature;
    } else {
        auto fresh = std::make_unique<Routine>();
        fresh->name = name.text;
        fresh->signature = signature;
        fresh->declarationOffset = afterName;
        routine = program_.addRoutine(std::move(fresh));
        program_.number(*routine);
        Symbol symbol;
        symbol.kind = SymbolKind::Routine;
        symbol.name = name.text;
        symbol.routine = routine;
        declare(globals_, name.key, std::move(symbol), name.offset);
        // Routines are also indexed by their uppercase key in program_.procedures.
        program_.procedures[name.key] = routine;
    }

    if (accept(Tok::Forward)) {
        // A forward declaration stops here: the routine stays undefined until a body follows.
        expect(Tok::Semicolon);
        return;
    }

    RoutineContext context;
    context.routine = routine;
    routine_ = &context;
    statementNumber_ = 0;
    // Slots are rebuilt from the signature in force, since a forward heading may have been
    // replaced above.
    routine->slotTypes.clear();
    routine->paramSlots.clear();
    beginRowScope(headingOffset);
    const Signature& sig = *routine->signature;
    // A by-value parameter takes one slot of its type, and a by-reference one takes two untyped
    // slots; "(a: Integer; var b: String): Integer" gives a slot 0, b slots 1 and 2, and Result
    // slot 3.
    for (const Param& p : sig.params) {
        Symbol symbol;
        symbol.kind = SymbolKind::Local;
        symbol.name = p.name;
        symbol.type = p.type;
        symbol.byReference = p.byReference();
        symbol.isParameter = true;
        symbol.index = static_cast<int>(routine->slotTypes.size());
        routine->paramSlots.push_back(symbol.index);
        routine->slotTypes.push_back(p.byReference() ? nullptr : p.type);
        if (p.byReference())
            routine->slotTypes.push_back(nullptr);
        context.locals.add(upper(p.name), std::move(symbol));
    }
    if (sig.result) {
        Symbol symbol;
        symbol.kind = SymbolKind::Local;
        symbol.name = "Result";
        symbol.type = sig.result;
        symbol.index = static_cast<int>(routine->slotTypes.size());
        routine->resultSlot = symbol.index;
        routine->slotTypes.push_back(sig.result);
        context.result = context.locals.add("RESULT", std::move(symbol));
        context.resultOffset = name.offset;
    }
    try {
        // var and label sections may come in any order and repeat before begin.
        for (;;) {
            if (accept(Tok::Var))
                varSection(false);
            else if (accept(Tok::Label))
                labelSection(context.labels, &context.locals);
            else
                break;
        }
        if (kind() != Tok::Begin)
            fail("'BEGIN' expected");
        next();
        routine->body = statementList({Tok::End});
        routine->endOffset = tok().offset;
        expect(Tok::End);
    } catch (const CompileFailure&) {
        // Completion still knows the locals of a routine being written.
        endRowScope(tokens_.back().offset);
        routine_ = nullptr;
        throw;
    }
    endRowScope(tok().offset);
    expect(Tok::Semicolon);
    // Labels are checked only once the closing semicolon has been read.
    checkLabelsSet(tok().offset);
    routine->defined = true;
    // Hints about unused locals come only from a routine that compiled without error.
    finishRoutine(context);
    routine_ = nullptr;
}

void Compiler::finishRoutine(RoutineContext& context)
{
    for (size_t i = 0; i < context.locals.size(); ++i) {
        Symbol& s = context.locals.at(i);
        // Parameters and Result are skipped here; Result is reported separately below.
        if (s.isParameter || &s == context.result || s.used)
            continue;
        note(CompilerMessage::Kind::Hint, s.offset, "Variable '" + upper(s.name) + "' never used");
    }
    if (context.result && !context.result->used)
        note(CompilerMessage::Kind::Hint, context.resultOffset, "Variable 'Result' never used");
}

int Compiler::newTempSlot(const Type* type)
{
    // Takes two slots, the second untyped, and returns the first; with 4 slots in use it returns 4
    // and leaves 6.
    Routine* r = routine_->routine;
    const int slot = static_cast<int>(r->slotTypes.size());
    r->slotTypes.push_back(type);
    r->slotTypes.push_back(nullptr);
    return slot;
}

// ---- rows for code completion

void Compiler::beginRowScope(int offset)
{
    // Each scope opened here must be closed by endRowScope, which always works on the newest
    // scope.
    RowScope scope;
    scope.firstOffset = offset;
    rowScopes_.push_back(std::move(scope));
}

void Compiler::endRowScope(int offset)
{
    RowScope& scope = rowScopes_.back();
    scope.lastOffset = offset;
    // Names are recorded only for routines other than main, as they stand when the scope closes.
    if (routine_ && !routine_->isMain)
        for (size_t i = 0; i < routine_->locals.size(); ++i) {
            const Symbol& s = routine_->locals.at(i);
            scope.names.emplace_back(s.name, s.type);
        }
}

} // namespace pascalscript
