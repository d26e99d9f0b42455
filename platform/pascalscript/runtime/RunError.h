#pragma once

#include <exception>
#include <string>

namespace pascalscript {

struct Routine;

// The kinds of run-time error, in the order of the script type TIFException.
enum class ErrorKind {
    NoError,
    CannotImport,
    InvalidType,
    InternalError,
    InvalidHeader,
    InvalidOpcode,
    InvalidOpcodeParameter,
    NoMainProc,
    OutOfGlobalVarsRange,
    OutOfProcRange,
    OutOfRange,
    OutOfStackRange,
    TypeMismatch,
    UnexpectedEof,
    VersionError,
    DivideByZero,
    MathError,
    CouldNotCallProc,
    OutOfRecordRange,
    OutOfMemory,
    Exception,
    NullPointerException,
    NullVariantError,
    InterfaceNotSupported,
    CustomError,
};
inline constexpr int errorKindCount = static_cast<int>(ErrorKind::CustomError) + 1;

// The script's text of an error of a kind with its parameter (ExceptionToString).
std::string errorText(ErrorKind kind, const std::string& param);
const char* errorKindName(ErrorKind kind); // erCustomError...

// An error in flight through a running script: raised by the engine, by a host routine or
// by the script itself. Where it happened is filled in by the innermost statement it
// leaves.
struct ScriptError {
    ErrorKind kind = ErrorKind::NoError;
    std::string param; // the message, as bytes
    const Routine* routine = nullptr;
    int procedureNumber = -1;
    int position = -1;     // the statement's number in its routine
    int sourceOffset = -1; // in the preprocessed text
    bool located = false;

    std::string text() const { return errorText(kind, param); }
};

class RunError : public std::exception {
public:
    RunError(ErrorKind kind, std::string param = {})
    {
        error.kind = kind;
        error.param = std::move(param);
    }
    explicit RunError(ScriptError e)
        : error(std::move(e))
    {
    }
    const char* what() const noexcept override { return "script run error"; }

    ScriptError error;
    // Raised by an earlier step of a chain worked out in its target (EarlierStepsExpr).
    bool inEarlierStep = false;
};

// What ExceptionParam holds after the floating-point unit's and the divisions' errors.
inline constexpr const char* invalidFloatOperation = "Invalid floating point operation";
inline constexpr const char* integerDivisionByZero = "Division by zero";
inline constexpr const char* floatDivisionByZero = "Floating point division by zero";
inline constexpr const char* floatOverflow = "Floating point overflow";

// An exception with a message, as library routines raise (text "Exception: message").
[[noreturn]] void raiseException(const std::string& message);
[[noreturn]] void raiseError(ErrorKind kind, const std::string& param = {});

} // namespace pascalscript
