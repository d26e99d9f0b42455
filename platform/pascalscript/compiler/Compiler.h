#pragma once

#include "pascalscript/compiler/Scope.h"
#include "pascalscript/runtime/CallNodes.h"
#include "pascalscript/runtime/Node.h"
#include "pascalscript/runtime/Program.h"
#include "pascalscript/runtime/StackGuard.h"
#include "pascalscript/source/Lexer.h"
#include "pascalscript/source/SourceMap.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pascalscript {

struct CompilerMessage {
    enum class Kind { Error, Warning, Hint };
    Kind kind = Kind::Error;
    SourcePosition position;
    std::string text;
    // False for a message about the whole script ("Cannot Import STRGET2"), which has no kind
    // or position in its text.
    bool located = true;
    // "[Error] (5:3): Unknown identifier 'b'"
    std::string fullText() const;
};

struct CompileOptions {
    bool allowNoBegin = true; // a script may end after its declarations
    // Hosts set it for scripts without a final "end."; a main block still needs its period.
    bool allowNoEnd = true;
};

// A name visible at a row of the script, for code completion.
struct VisibleName {
    std::string name;
    std::string description; // "function IntToStr(i: Int64): string"
};

// The basic types every program knows.
struct BasicTypes {
    const Type* byteType;
    const Type* shortIntType;
    const Type* wordType;
    const Type* smallIntType;
    const Type* integerType;
    const Type* cardinalType;
    const Type* int64Type;
    const Type* booleanType;
    const Type* charType;
    const Type* wideCharType;
    const Type* singleType;
    const Type* doubleType;
    const Type* extendedType;
    const Type* currencyType;
    const Type* dateTimeType;
    const Type* stringType;
    const Type* wideStringType;
    const Type* unicodeStringType;
    const Type* variantType;
    const Type* nilType;
    const Type* voidType; // of a procedure call
    // Of a library call given an argument its AnyString parameter takes only to fail when it
    // runs: it fits a variant, nothing else.
    const Type* failedCallType;
    const Type* exceptionKindType; // TIFException
};

struct CompileFailure {
    int offset;
    std::string text;
};

// Parses a script and builds its compiled form in one pass, declarations before use.
// The libraries and the host declare their types, routines, variables and classes first,
// by declaration text, as the script would spell them.
class Compiler {
public:
    explicit Compiler(Program& program);
    ~Compiler();

    const BasicTypes& types() const { return types_; }
    Program& program() { return program_; }

    // ---- declarations of the libraries and the host. Each returns false (and declares
    // nothing) when the text does not parse or names a type not known yet.
    const Type* declareType(const std::string& name, const std::string& definition);
    Routine* declareRoutine(const std::string& declaration, NativeCall call);
    // The index of the new global, or -1.
    int declareVariable(const std::string& name, const std::string& typeName);
    bool declareConstant(const std::string& name, const Type* type, Value value);
    ClassInfo* declareClass(const std::string& name, const std::string& parentName);
    bool declareProperty(ClassInfo* cls, const std::string& name, const std::string& typeList, NativeCall read,
                         NativeCall write, bool isDefault = false);
    Routine* declareMethod(ClassInfo* cls, const std::string& declaration, NativeCall call, bool isVirtual = false);
    bool declareConstructor(ClassInfo* cls, const std::string& declaration, NativeCall call);
    const Type* findType(const std::string& name);
    ClassInfo* findClass(const std::string& name);
    // A name already declared by the libraries or the host.
    bool isDeclared(const std::string& name);

    // ---- the script
    bool compile(const std::string& preprocessedText, const CompileOptions& options);
    void addError(SourcePosition position, const std::string& text);
    const std::vector<CompilerMessage>& messages() const { return messages_; }

    // Names visible at a row (from 1) after a successful or failed compile; with a
    // qualifier ("Obj.Sub"), the members of what it names.
    std::vector<VisibleName> visibleNames(int row, const std::string& qualifier);

private:
    struct RoutineContext;
    struct WithEntry;
    struct Operand;
    struct RowScope;
    struct LabelInfo;

    // ---- tokens
    const Token& tok() const { return tokens_[pos_]; }
    const Token& peek(int ahead = 1) const;
    Tok kind() const { return tok().kind; }
    void next();
    bool accept(Tok k);
    void expect(Tok k);
    std::string expectIdentifier();
    [[noreturn]] void fail(const std::string& text) const;
    [[noreturn]] void failAt(int offset, const std::string& text) const;
    [[noreturn]] void failExpected(Tok k) const;
    void note(CompilerMessage::Kind kind, int offset, const std::string& text);
    void guardDepth() const;

    // ---- declarations (Compiler.cpp)
    void compileProgram(const CompileOptions& options);
    bool importsResolved();
    void requireDeclaration() const;
    bool atDeclarableName() const;
    void constSection();
    void typeSection();
    void varSection(bool global);
    void routineDeclaration();
    // `owner`: the key of the routine declared, whose name its parameters may not take.
    std::shared_ptr<Signature> parameterList(const std::string& owner = {});
    const Type* parseType(const std::string& name = {});
    const Type* typeByName(const Token& token);
    bool namesType(const Token& token);
    Type* newType(BaseType base, const std::string& name);
    void declare(Scope& scope, const std::string& key, Symbol symbol, int offset);
    // The earlier names a new declaration may not take; each kind of declaration looks at
    // its own sets, as the reference engine does. "Result" is never free.
    enum NameSet : unsigned { Types = 1, HostVariables = 2, Variables = 4, Constants = 8, Routines = 16 };
    bool nameTaken(const std::string& key, unsigned sets);
    void refuseTaken(const Token& name, unsigned sets);
    Symbol* lookup(const std::string& key);
    void finishRoutine(RoutineContext& context);
    void beginRowScope(int offset);
    void endRowScope(int offset);

    // ---- statements (CompileStmt.cpp)
    StmtPtr statement();
    StmtPtr finishStatement(StmtPtr s, int offset);
    StmtPtr closeNested(StmtPtr s);
    StmtPtr designatorStatement(Operand op);
    [[noreturn]] void valueStatement(ExprPtr value);
    StmtPtr assignmentOrCall();
    StmtPtr assignment(std::unique_ptr<Expr> target);
    StmtPtr propertyAssignment(Operand& target);
    StmtPtr ifStatement();
    StmtPtr whileStatement();
    StmtPtr repeatStatement();
    StmtPtr forStatement();
    StmtPtr caseStatement();
    StmtPtr tryStatement();
    StmtPtr withStatement();
    std::unique_ptr<Block> statementList(std::initializer_list<Tok> ends);
    int newTempSlot(const Type* type);

    // ---- labels and goto (CompileJumps.cpp)
    void labelSection(std::vector<LabelInfo>& labels, Scope* locals);
    LabelInfo* findLabel(const std::string& key);
    StmtPtr setLabel(int offset);
    StmtPtr gotoStatement(int offset);
    // Loops, try parts, case and with statements are parts a goto may not leave or enter.
    void openJumpPart();
    void closeJumpPart();
    void checkLabelsSet(int offset);

    // ---- expressions (CompileExpr.cpp)
    ExprPtr rootExpression();
    ExprPtr condition();
    ExprPtr argument(); // one argument of a call
    // `first`: the leftmost operand, when a statement has read it already.
    ExprPtr expression(ExprPtr first = nullptr);
    ExprPtr relation(ExprPtr first = nullptr); // an expression without the checks of a whole one
    ExprPtr simpleExpression(ExprPtr first = nullptr);
    ExprPtr term(ExprPtr first = nullptr);
    bool atOperator() const; // the token continues an expression
    ExprPtr signedTerm(bool leading);
    // After an operator or `not`: a factor, or a signed term.
    ExprPtr operand();
    ExprPtr factor();
    Operand parenthesized();
    Operand designator();
    Operand identifierOperand(const Token& name);
    void postfix(Operand& operand);
    void memberAccess(Operand& operand);
    void indexAccess(Operand& operand);
    ExprPtr valueOf(Operand& operand);
    ExprPtr callRoutine(Routine* routine);
    struct ArgumentNotes {
        const Type* firstType = nullptr; // of the first argument as written
        bool failsWhenRun = false;       // an AnyString parameter was given what is no text
    };
    std::vector<Argument> arguments(const Signature& signature, bool parenthesesRequired,
                                    ArgumentNotes* notes = nullptr);
    ExprPtr methodCall(ExprPtr object, const MethodInfo* method);
    ExprPtr constantExpr(const Type* type, Value value);
    // A literal or a constant's name just read.
    ExprPtr writtenConstant(const Type* type, Value value);
    void refuseMember();
    void refuseInConstant(const Token& name);
    ExprPtr stringLiteral(const Token& t);
    ExprPtr setConstructor();
    ExprPtr binary(Tok op, ExprPtr left, ExprPtr right);
    ExprPtr arithmetic(Tok op, ExprPtr left, ExprPtr right);
    ExprPtr comparison(Tok op, ExprPtr left, ExprPtr right);
    void atLeftWidth(ExprPtr& left, ExprPtr& right, bool comparing);
    ExprPtr concatenation(ExprPtr left, ExprPtr right);
    // `promote`: unsigned values turn signed first.
    ExprPtr unaryMinus(ExprPtr operand, bool promote);
    ExprPtr logicalNot(ExprPtr operand);
    void warnConstantOperand(bool isOr, const Expr& left, const Expr& right);
    ExprPtr typeCast(const Type* type, ExprPtr value);
    ExprPtr withBase(const WithEntry& entry);
    ExprPtr procedureAddress();
    ExprPtr inExpression(ExprPtr element, ExprPtr set);
    ExprPtr isExpression(ExprPtr object);
    ExprPtr asExpression(ExprPtr object);
    ClassInfo* classNamed();
    void numberBuiltin(Builtin builtin);
    Value constantValue(ExprPtr expr, const char* failure = "Constant expression expected");
    ExprPtr fold(ExprPtr expr);

    // ---- type rules (Conversions.cpp)
    // The value as the type, for assignment and value parameters; nil when incompatible.
    ExprPtr convert(ExprPtr value, const Type* target);
    ExprPtr convertOrMismatch(ExprPtr value, const Type* target);
    bool isOpenArrayOf(const Type* parameter, const Type* argument) const;
    bool takesOnlyWhenRun(const Type* parameter, const Type* argument) const;
    // A string, a character or a variant.
    static bool isTextual(BaseType t) { return isString(t) || isCharacter(t) || t == BaseType::Variant; }
    bool sameType(const Type* a, const Type* b) const;
    ExprPtr toFloat(ExprPtr e, const Type* floatType);
    ExprPtr negatedInTarget(ExprPtr& value, const Type* target);
    ExprPtr toAnsi(ExprPtr e);
    ExprPtr toWide(ExprPtr e);
    ExprPtr toVariant(ExprPtr e);
    ExprPtr fromVariant(ExprPtr e, const Type* target);
    ExprPtr typeMismatch(const Type* placeholderType);
    // The value as the type by a conversion that compiles and fails when it runs.
    ExprPtr refusedAtRun(ExprPtr value, const Type* target, ErrorKind error);
    // An operator's operands that do not fit fail at once, at the token after them.
    [[noreturn]] void operatorMismatch() const;
    void deferTypeMismatch();
    void raisePending();

    // ---- built-in routines (CompileBuiltins.cpp)
    ExprPtr builtinCall(Builtin builtin, int nameOffset, bool asStatement, StmtPtr* statementOut);

    // ---- registration helpers (Registration.cpp)
    std::shared_ptr<Signature> parseHeading(const std::string& declaration, std::string& name, bool& isFunction);
    void withTokens(const std::string& text, const std::function<void()>& body);
    void declareBasics();

    Program& program_;
    BasicTypes types_{};
    Scope system_;  // libraries and host
    Scope globals_; // the script's own declarations
    RoutineContext* routine_ = nullptr;
    std::vector<WithEntry> withs_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    std::vector<CompilerMessage> messages_;
    std::optional<std::string> pendingError_;
    std::optional<std::string> foldFailure_; // a constant division by zero met
    bool ordinalMismatch_ = false; // the pending error is a constant enumerator's Ord
    bool typeBoundMismatch_ = false; // the pending error is High, Low or SizeOf of a type
    bool ordinalTypeBound_ = false;  // of an enumeration or Boolean, which Ord takes
    int statementNumber_ = 0;
    int depth_ = 0;
    StackGuard stackGuard_;
    ObjectRegistry constantObjects_;
    RunLimit constantLimit_; // none: constants hold no loops
    std::unique_ptr<Exec> constantExec_;
    std::vector<RowScope> rowScopes_;
    std::vector<LabelInfo> mainLabels_; // the global label section's, for the main block
    bool registering_ = false;
    bool inConstSection_ = false; // constant declarations hold no sets and draw no warnings
    std::map<Builtin, int> builtinNumbers_;
};

} // namespace pascalscript
