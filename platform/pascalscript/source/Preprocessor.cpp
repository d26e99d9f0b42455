/*
 * Expands directives into one output text that keeps every file's byte offsets: compiled text is
 * copied, while skipped text and the directive comments are replaced by spaces of the same length
 * with line breaks kept. Run reads a file, recursing into included ones, with a stack of open
 * conditions shared across files and a working set of defines. For each file it records where
 * comments end so TextRows can place rows, and it adds SourceMap segments so output offsets lead
 * back to a file. Failures are thrown as Failure and caught in run, which stores the error.
 */
#include "pascalscript/source/Preprocessor.h"

#include <cctype>
#include <functional>
#include <vector>

namespace pascalscript {

namespace {

// The main text is read at depth 0, so included files nest at most 16 levels deep.
constexpr int maxIncludeDepth = 16;

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> result;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            result.push_back(text.substr(start, i - start));
    }
    return result;
}

struct Failure {
    PreprocessorError error;
};

class Run {
public:
    Run(const std::set<std::string>& defines, const IncludeHandler& includes, PreprocessedSource& out)
        : defines_(defines)
        , includes_(includes)
        , out_(out)
    {
    }

    void file(const std::string& text, const std::string& name, int depth)
    {
        // The file is registered before reading so segments can name its index; its rows lack
        // comment ends until setRows replaces them at the end.
        const int fileIndex = out_.map.addFile(TextRows(text, {}));
        out_.map.addSegment(static_cast<int>(out_.text.size()), fileIndex, 0);
        commentEnds_.emplace_back();
        size_t i = 0;
        const size_t n = text.size();
        while (i < n) {
            const char c = text[i];
            size_t end = i + 1;
            // Only '{$' starts a directive; '(*$' is taken as an ordinary comment below.
            if (c == '{' && i + 1 < n && text[i + 1] == '$') {
                end = text.find('}', i);
                if (end == std::string::npos) {
                    // An open comment: the compiler reports it.
                    copyOut(text, i, n);
                    break;
                }
                ++end;
                commentEnds_.back().push_back(static_cast<int>(end));
                directive(text, i, end, name, depth);
                // After an include the outer file resumes just past the directive, so a new
                // segment maps the output there.
                if (includeSpliced_) {
                    includeSpliced_ = false;
                    out_.map.addSegment(static_cast<int>(out_.text.size()), fileIndex, static_cast<int>(end));
                }
                i = end;
                continue;
            }
            // Comments and quoted strings are taken as one piece, so a '{$' inside them is never
            // read as a directive.
            const bool comment = c == '{' || (c == '(' && i + 1 < n && text[i + 1] == '*')
                                 || (c == '/' && i + 1 < n && text[i + 1] == '/');
            if (c == '{') {
                end = text.find('}', i);
                end = end == std::string::npos ? n : end + 1;
            } else if (c == '(' && i + 1 < n && text[i + 1] == '*') {
                end = text.find("*)", i + 2);
                end = end == std::string::npos ? n : end + 2;
            } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
                end = text.find_first_of("\r\n", i);
                end = end == std::string::npos ? n : end;
            } else if (c == '\'') {
                // A string stops at its closing quote or before a line break; a doubled quote
                // reads as one string ending and another starting, which copies the same bytes.
                end = i + 1;
                while (end < n && text[end] != '\'' && text[end] != '\n')
                    ++end;
                if (end < n && text[end] == '\'')
                    ++end;
            }
            if (comment)
                commentEnds_.back().push_back(static_cast<int>(end));
            copyOut(text, i, end);
            i = end;
        }
        // All comment ends are known now, so the placeholder rows are replaced; popping the list
        // puts the including file's list back on top.
        out_.map.setRows(fileIndex, TextRows(text, commentEnds_.back()));
        commentEnds_.pop_back();
    }

    // Once every file is read, so that the rows of each are known.
    void finish()
    {
        // The error points at the name of the innermost IFDEF or IFNDEF left open.
        if (!conditions_.empty())
            throw Failure{{out_.map.position(conditions_.back().outputOffset), "Define not closed"}};
    }

private:
    // One entry per open IFDEF or IFNDEF; since the stack is shared, a condition opened in an
    // included file can be closed by the file that included it.
    struct Condition {
        bool active;         // this branch is compiled
        bool parentActive;   // the enclosing text is compiled
        bool seenElse = false;
        int outputOffset; // of the directive's name
    };

    // The comments before the offset are all known by then. It reads the whole text: only
    // for a failure, once.
    SourcePosition positionOf(const std::string& text, size_t offset) const
    {
        return TextRows(text, commentEnds_.back()).position(static_cast<int>(offset));
    }

    bool active() const { return conditions_.empty() || conditions_.back().active; }

    // Copies text that is compiled, blanks what is not (keeping line breaks).
    void copyOut(const std::string& text, size_t from, size_t to)
    {
        if (active()) {
            out_.text.append(text, from, to - from);
            return;
        }
        blank(text, from, to);
    }
    void blank(const std::string& text, size_t from, size_t to)
    {
        for (size_t k = from; k < to; ++k)
            out_.text.push_back(text[k] == '\n' || text[k] == '\r' ? text[k] : ' ');
    }

    void directive(const std::string& text, size_t start, size_t end, const std::string& fileName, int depth)
    {
        const std::string body = text.substr(start + 2, end - start - 3);
        size_t nameEnd = 0;
        while (nameEnd < body.size() && (std::isalnum(static_cast<unsigned char>(body[nameEnd])) || body[nameEnd] == '_'))
            ++nameEnd;
        const std::string name = upper(body.substr(0, nameEnd));
        const std::vector<std::string> params = words(body.substr(nameEnd));
        const auto at = [&] { return positionOf(text, start + 2); };
        // Within one file the offsets of the output and of the text agree.
        const int outputOffset = static_cast<int>(out_.text.size() + 2);
        // Taken before the directive acts, so a DEFINE, UNDEF or include in skipped text is
        // ignored after its parameters are checked.
        const bool wasActive = active();
        blank(text, start, end);

        auto oneParam = [&]() -> std::string {
            if (params.size() > 1)
                throw Failure{{at(), "Too many parameters"}};
            return params.empty() ? std::string() : upper(params.front());
        };

        if (name == "DEFINE" || name == "UNDEF") {
            const std::string define = oneParam();
            if (!wasActive)
                return;
            if (name == "DEFINE")
                defines_.insert(define);
            else
                defines_.erase(define);
        } else if (name == "IFDEF" || name == "IFNDEF") {
            const std::string define = oneParam();
            const bool defined = defines_.count(define) > 0;
            // In skipped text both flags start false, so the branch and its ELSE stay skipped:
            // with A undefined, in {$IFDEF A}{$IFDEF B}{$ELSE}{$ENDIF}{$ENDIF} the inner ELSE
            // gives false && true, still false.
            conditions_.push_back(
                {wasActive && (name == "IFDEF" ? defined : !defined), wasActive, false, outputOffset});
        } else if (name == "ELSE") {
            if (conditions_.empty())
                throw Failure{{at(), "No IFDEF for ELSE"}};
            Condition& condition = conditions_.back();
            if (condition.seenElse)
                throw Failure{{at(), "Can't use ELSE twice"}};
            condition.seenElse = true;
            // The ELSE branch is compiled only if the enclosing text is and the IFDEF branch was
            // not.
            condition.active = condition.parentActive && !condition.active;
        } else if (name == "ENDIF") {
            if (conditions_.empty())
                throw Failure{{at(), "No IFDEF for ENDIF"}};
            conditions_.pop_back();
        } else if (name == "I" || name == "INCLUDE") {
            if (!wasActive)
                return;
            // The name is the raw rest of the body, not the split words, so a name may hold inner
            // spaces.
            include(body.substr(nameEnd), fileName, depth, at);
        } else {
            throw Failure{{at(), "Unknown compiler directives"}};
        }
    }

    void include(std::string name, const std::string& from, int depth, const std::function<SourcePosition()>& at)
    {
        while (!name.empty() && isBlank(name.front()))
            name.erase(name.begin());
        while (!name.empty() && isBlank(name.back()))
            name.pop_back();
        if (name.empty() || depth >= maxIncludeDepth)
            throw Failure{{at(), "Too many nested include files while processing '" + name + "' from '" + from + "'"}};
        std::optional<std::string> content = includes_ ? includes_(name, from) : std::nullopt;
        if (!content)
            throw Failure{{at(), "Unable to find file '" + name + "' used from '" + from + "'"}};
        // Reads the included file straight into the same output; includeSpliced_ then tells the
        // outer loop to start a new segment.
        file(*content, name, depth + 1);
        includeSpliced_ = true;
    }

    // A copy of the initial defines, so DEFINE and UNDEF leave the Preprocessor unchanged and run
    // can stay const.
    std::set<std::string> defines_;
    const IncludeHandler& includes_;
    PreprocessedSource& out_;
    std::vector<Condition> conditions_;
    std::vector<std::vector<int>> commentEnds_; // of each file being read, innermost last
    bool includeSpliced_ = false;
};

} // namespace

// The result is returned even on failure, holding the output up to the error, with error set.
PreprocessedSource Preprocessor::run(const std::string& text) const
{
    PreprocessedSource result;
    Run run(initialDefines_, includeHandler_, result);
    try {
        run.file(text, std::string(), 0);
        run.finish();
    } catch (const Failure& failure) {
        result.error = failure.error;
    }
    return result;
}

} // namespace pascalscript
