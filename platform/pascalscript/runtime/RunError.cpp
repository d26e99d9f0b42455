/*
 * Maps each ErrorKind to the script-visible message text and to its er-prefixed identifier, and
 * provides the two helpers that throw RunError. errorText builds the message from the kind. Only
 * CannotImport, CouldNotCallProc, Exception and CustomError use the parameter, along with the
 * fallback after the switch. errorKindName reads a table that must follow the enum's declared
 * order. Both raise helpers throw, so callers never see them return.
 */
#include "pascalscript/runtime/RunError.h"

namespace pascalscript {

// Each kind has a fixed text, and kinds not listed with a parameter ignore param entirely.
std::string errorText(ErrorKind kind, const std::string& param)
{
    switch (kind) {
    case ErrorKind::NoError:
        return "No Error";
    case ErrorKind::CannotImport:
        return "Cannot Import " + param;
    case ErrorKind::InvalidType:
        return "Invalid Type";
    case ErrorKind::InternalError:
        return "Internal error";
    case ErrorKind::InvalidHeader:
        return "Invalid Header";
    case ErrorKind::InvalidOpcode:
        return "Invalid Opcode";
    case ErrorKind::InvalidOpcodeParameter:
        return "Invalid Opcode Parameter";
    case ErrorKind::NoMainProc:
        return "no Main Proc";
    case ErrorKind::OutOfGlobalVarsRange:
        return "Out of Global Vars range";
    case ErrorKind::OutOfProcRange:
        return "Out of Proc Range";
    case ErrorKind::OutOfRange:
        return "Out Of Range";
    case ErrorKind::OutOfStackRange:
        return "Out Of Stack Range";
    case ErrorKind::TypeMismatch:
        return "Type Mismatch";
    case ErrorKind::UnexpectedEof:
        return "Unexpected End Of File";
    case ErrorKind::VersionError:
        return "Version error";
    case ErrorKind::DivideByZero:
        return "divide by Zero";
    case ErrorKind::MathError:
        return "Math error";
    case ErrorKind::CouldNotCallProc:
        // An empty parameter gives the bare text; a param of "Foo" gives "Could not call proc
        // (Foo)".
        return param.empty() ? "Could not call proc" : "Could not call proc (" + param + ")";
    case ErrorKind::OutOfRecordRange:
        return "Out of Record Fields Range";
    case ErrorKind::OutOfMemory:
        return "Out Of Memory";
    case ErrorKind::Exception:
        return "Exception: " + param;
    case ErrorKind::NullPointerException:
        return "Null Pointer Exception";
    case ErrorKind::NullVariantError:
        return "Null variant error";
    case ErrorKind::InterfaceNotSupported:
        return "Interface not supported";
    case ErrorKind::CustomError:
        // For a custom error, the parameter is the whole message and no prefix is added.
        return param;
    }
    // This is reached only for a value outside the declared enumerators, such as an integer cast
    // to ErrorKind; the parameter is returned as the text.
    return param;
}

const char* errorKindName(ErrorKind kind)
{
    // The table is indexed by the enum's integer value, so its entries must stay in the same order
    // as ErrorKind. Adding a kind means adding its name at the matching position, and
    // errorKindCount sizes the array to match.
    static const char* const names[errorKindCount] = {
        "erNoError",
        "erCannotImport",
        "erInvalidType",
        "erInternalError",
        "erInvalidHeader",
        "erInvalidOpcode",
        "erInvalidOpcodeParameter",
        "erNoMainProc",
        "erOutOfGlobalVarsRange",
        "erOutOfProcRange",
        "erOutOfRange",
        "erOutOfStackRange",
        "erTypeMismatch",
        "erUnexpectedEof",
        "erVersionError",
        "erDivideByZero",
        "erMathError",
        "erCouldNotCallProc",
        "erOutofRecordRange",
        "erOutOfMemory",
        "erException",
        "erNullPointerException",
        "erNullVariantError",
        "erInterfaceNotSupported",
        "erCustomError",
    };
    // kind must be one of the declared enumerators; any other value indexes outside the table.
    return names[static_cast<int>(kind)];
}

void raiseException(const std::string& message)
{
    // Using the Exception kind makes errorText prefix the message with "Exception: ".
    throw RunError(ErrorKind::Exception, message);
}

void raiseError(ErrorKind kind, const std::string& param)
{
    // The parameter defaults to empty, which errorText treats as no detail for kinds that use it.
    throw RunError(kind, param);
}

} // namespace pascalscript
