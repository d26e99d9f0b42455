#pragma once

#include "pascalscript/source/SourceMap.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace pascalscript {

// Gives the text of an included file by the name written in {$I name}; nothing when the
// file cannot be had. `from` is the name of the including file ('' for the main text).
using IncludeHandler = std::function<std::optional<std::string>(const std::string& name, const std::string& from)>;

struct PreprocessorError {
    SourcePosition position;
    std::string text;
};

struct PreprocessedSource {
    std::string text;
    SourceMap map;
    std::optional<PreprocessorError> error;
};

// Conditional compilation ({$DEFINE}, {$UNDEF}, {$IFDEF}, {$IFNDEF}, {$ELSE}, {$ENDIF})
// and included files ({$I name}, {$INCLUDE name}). Directive names and defines are read
// without regard to case; any other directive is an error.
class Preprocessor {
public:
    void setDefines(const std::set<std::string>& upperCaseDefines) { initialDefines_ = upperCaseDefines; }
    void setIncludeHandler(IncludeHandler handler) { includeHandler_ = std::move(handler); }

    PreprocessedSource run(const std::string& text) const;

private:
    std::set<std::string> initialDefines_;
    IncludeHandler includeHandler_;
};

} // namespace pascalscript
