/*
 * Turns preprocessed script text into a flat token list in one forward pass. tokenize builds a
 * Reader whose cursor moves through skip, for blanks and comments, and then next, which picks
 * number, text or symbol by the first character and looks identifiers up by their upper-cased
 * form. Errors become tokens: an unclosed string or comment ends the list, while a stray character
 * does not. Every list ends with an EndOfFile token.
 */
#include "pascalscript/source/Lexer.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace pascalscript {

namespace {

// Keys are upper case because next looks words up by the upper-cased key; the table is built once,
// on the first call. The last five words all map to Tok::Reserved, so none of them can serve as an
// identifier.
const std::unordered_map<std::string, Tok>& reservedWords()
{
    static const std::unordered_map<std::string, Tok> words = {
        {"AND", Tok::And},
        {"ARRAY", Tok::Array},
        {"AS", Tok::As},
        {"BEGIN", Tok::Begin},
        {"CASE", Tok::Case},
        {"CLASS", Tok::Class},
        {"CONST", Tok::Const},
        {"CONSTRUCTOR", Tok::Constructor},
        {"DESTRUCTOR", Tok::Destructor},
        {"DIV", Tok::Div},
        {"DO", Tok::Do},
        {"DOWNTO", Tok::Downto},
        {"ELSE", Tok::Else},
        {"END", Tok::End},
        {"EXCEPT", Tok::Except},
        {"EXPORT", Tok::Export},
        {"EXTERNAL", Tok::External},
        {"FINALLY", Tok::Finally},
        {"FOR", Tok::For},
        {"FORWARD", Tok::Forward},
        {"FUNCTION", Tok::Function},
        {"GOTO", Tok::Goto},
        {"IF", Tok::If},
        {"IMPLEMENTATION", Tok::Implementation},
        {"IN", Tok::In},
        {"INTERFACE", Tok::Interface},
        {"IS", Tok::Is},
        {"LABEL", Tok::Label},
        {"MOD", Tok::Mod},
        {"NIL", Tok::Nil},
        {"NOT", Tok::Not},
        {"OF", Tok::Of},
        {"OR", Tok::Or},
        {"OUT", Tok::Out},
        {"PRIVATE", Tok::Private},
        {"PROCEDURE", Tok::Procedure},
        {"PROGRAM", Tok::Program},
        {"PROPERTY", Tok::Property},
        {"PROTECTED", Tok::Protected},
        {"PUBLIC", Tok::Public},
        {"PUBLISHED", Tok::Published},
        {"RECORD", Tok::Record},
        {"REPEAT", Tok::Repeat},
        {"SET", Tok::Set},
        {"SHL", Tok::Shl},
        {"SHR", Tok::Shr},
        {"THEN", Tok::Then},
        {"TO", Tok::To},
        {"TRY", Tok::Try},
        {"TYPE", Tok::Type},
        {"UNIT", Tok::Unit},
        {"UNTIL", Tok::Until},
        {"USES", Tok::Uses},
        {"VAR", Tok::Var},
        {"WHILE", Tok::While},
        {"WITH", Tok::With},
        {"XOR", Tok::Xor},
        {"INHERITED", Tok::Reserved},
        {"VIRTUAL", Tok::Reserved},
        {"OVERRIDE", Tok::Reserved},
        {"INITIALIZATION", Tok::Reserved},
        {"FINALIZATION", Tok::Reserved},
    };
    return words;
}

bool identStart(char c)
{
    // The cast keeps bytes above 127 from reaching isalpha as negative values, which the C library
    // does not accept.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool identChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Holds a reference to the text, not a copy, so the text must outlive the Reader; the cursor i_
// only moves forward.
class Reader {
public:
    explicit Reader(const std::string& text)
        : s_(text)
    {
    }

    // A BadString or BadComment token is kept and then ends the loop; the EndOfFile added after it
    // has offset and end both at the text's length.
    std::vector<Token> all()
    {
        std::vector<Token> tokens;
        for (;;) {
            Token t = next();
            const bool stop = t.kind == Tok::EndOfFile || t.kind == Tok::BadString || t.kind == Tok::BadComment;
            tokens.push_back(std::move(t));
            if (stop)
                break;
        }
        if (tokens.back().kind != Tok::EndOfFile) {
            Token eof;
            eof.offset = eof.end = static_cast<int>(s_.size());
            tokens.push_back(eof);
        }
        return tokens;
    }

private:
    // Reading past the end yields '\0', which matches none of the tests below, so lookahead needs
    // no bounds checks.
    char at(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    // Skips blanks and comments; false for a comment left open.
    bool skip(size_t& openComment)
    {
        for (;;) {
            // Every byte up to the space, control characters included, counts as a blank.
            while (i_ < s_.size() && static_cast<unsigned char>(s_[i_]) <= ' ')
                ++i_;
            if (at(i_) == '{') {
                // Braces do not nest: the first '}' closes the comment, so '{ a { b } c }' leaves
                // 'c }' to be read as tokens.
                const size_t end = s_.find('}', i_);
                if (end == std::string::npos) {
                    openComment = i_;
                    return false;
                }
                i_ = end + 1;
            } else if (at(i_) == '(' && at(i_ + 1) == '*') {
                const size_t end = s_.find("*)", i_ + 2);
                if (end == std::string::npos) {
                    openComment = i_;
                    return false;
                }
                i_ = end + 2;
            } else if (at(i_) == '/' && at(i_ + 1) == '/') {
                // The line break itself is left for the blank loop on the next pass; a comment on
                // the last line runs to the end of the text.
                const size_t end = s_.find_first_of("\r\n", i_);
                i_ = end == std::string::npos ? s_.size() : end;
            } else {
                return true;
            }
        }
    }

    Token next()
    {
        Token t;
        size_t openComment = 0;
        // An unclosed comment gives an empty BadComment token at the comment's first character,
        // not at the cursor.
        if (!skip(openComment)) {
            t.kind = Tok::BadComment;
            t.offset = t.end = static_cast<int>(openComment);
            return t;
        }
        t.offset = static_cast<int>(i_);
        if (i_ >= s_.size()) {
            t.kind = Tok::EndOfFile;
            t.end = t.offset;
            return t;
        }
        const char c = s_[i_];
        if (identStart(c)) {
            const size_t start = i_;
            while (identChar(at(i_)))
                ++i_;
            t.text = s_.substr(start, i_ - start);
            // text keeps the spelling as written; key is the upper-cased form matched against
            // reservedWords, so 'begin' and 'Begin' both give Tok::Begin.
            t.key = t.text;
            for (char& k : t.key)
                k = static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
            const auto& words = reservedWords();
            const auto found = words.find(t.key);
            t.kind = found == words.end() ? Tok::Identifier : found->second;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
            number(t);
        } else if (c == '\'' || c == '#') {
            text(t);
        } else {
            symbol(t);
        }
        t.end = static_cast<int>(i_);
        return t;
    }

    // A $ without digits is the number 0.
    void number(Token& t)
    {
        const size_t start = i_;
        if (s_[i_] == '$') {
            ++i_;
            uint64_t value = 0;
            while (std::isxdigit(static_cast<unsigned char>(at(i_)))) {
                const char d = s_[i_++];
                const int digit = std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : (std::toupper(d) - 'A' + 10);
                // Testing the top four bits before the shift flags a 17th significant digit; 16
                // hex digits fit without the flag, so $FFFFFFFFFFFFFFFF gives the integer -1.
                // After an overflow only the low 64 bits are kept.
                if (value >> 60)
                    t.integerOverflow = true;
                value = value * 16 + digit;
            }
            t.kind = Tok::Integer;
            t.integer = static_cast<int64_t>(value);
            t.text = s_.substr(start, i_ - start);
            return;
        }
        while (std::isdigit(static_cast<unsigned char>(at(i_))))
            ++i_;
        bool real = false;
        // A '.' counts only when a digit follows, so '1..5' reads as Integer 1, DotDot, Integer 5,
        // and '1.' as 1 then Period.
        if (at(i_) == '.' && std::isdigit(static_cast<unsigned char>(at(i_ + 1)))) {
            real = true;
            ++i_;
            while (std::isdigit(static_cast<unsigned char>(at(i_))))
                ++i_;
        }
        // An exponent needs a digit after 'e' or after its sign; in '2e' the 'e' is left to start
        // an identifier.
        if ((at(i_) == 'e' || at(i_) == 'E')
            && (std::isdigit(static_cast<unsigned char>(at(i_ + 1)))
                || ((at(i_ + 1) == '+' || at(i_ + 1) == '-') && std::isdigit(static_cast<unsigned char>(at(i_ + 2)))))) {
            real = true;
            i_ += 2;
            while (std::isdigit(static_cast<unsigned char>(at(i_))))
                ++i_;
        }
        t.text = s_.substr(start, i_ - start);
        if (real) {
            t.kind = Tok::Real;
            t.real = std::strtold(t.text.c_str(), nullptr);
            return;
        }
        t.kind = Tok::Integer;
        uint64_t value = 0;
        for (char d : t.text) {
            const uint64_t digit = static_cast<uint64_t>(d - '0');
            // Checks before multiplying whether value*10+digit would pass UINT64_MAX: for
            // 18446744073709551616 the last step has value 1844674407370955161 against a limit of
            // 1844674407370955160, so the value is pinned at UINT64_MAX and the flag set.
            if (value > (UINT64_MAX - digit) / 10) {
                t.integerOverflow = true;
                value = UINT64_MAX;
                break;
            }
            value = value * 10 + digit;
        }
        // A value that fits 64 unsigned bits but not int64_t is flagged too; 9223372036854775808
        // then converts to a negative integer.
        if (value > static_cast<uint64_t>(INT64_MAX))
            t.integerOverflow = true;
        t.integer = static_cast<int64_t>(value);
    }

    // 'quoted''text'#13#10'more': one string token.
    void text(Token& t)
    {
        // The parts must touch: a blank ends the token, so 'a' #13 gives two String tokens.
        t.kind = Tok::String;
        for (;;) {
            if (at(i_) == '\'') {
                ++i_;
                for (;;) {
                    // A string cannot span lines; a line break or the end of the text makes a
                    // BadString, with text holding what was read so far.
                    if (i_ >= s_.size() || s_[i_] == '\n' || s_[i_] == '\r') {
                        t.kind = Tok::BadString;
                        return;
                    }
                    if (s_[i_] == '\'') {
                        // Two quotes in a row stand for one quote and keep the string open.
                        if (at(i_ + 1) == '\'') {
                            t.text.push_back('\'');
                            t.wide.push_back(u'\'');
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    // Each byte goes into wide as its unsigned value, so a byte above 127 becomes
                    // the UTF-16 unit with the same number.
                    t.wide.push_back(static_cast<unsigned char>(s_[i_]));
                    t.text.push_back(s_[i_++]);
                }
            } else if (at(i_) == '#') {
                ++i_;
                uint64_t code = 0;
                const size_t start = i_;
                if (at(i_) == '$') {
                    ++i_;
                    while (std::isxdigit(static_cast<unsigned char>(at(i_)))) {
                        const char d = s_[i_++];
                        // Each step keeps only 24 bits, so a long run of digits cannot overflow;
                        // only the low-order digits count.
                        code = (code * 16 + (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : std::toupper(d) - 'A' + 10)) & 0xFFFFFF;
                    }
                } else {
                    while (std::isdigit(static_cast<unsigned char>(at(i_))))
                        code = (code * 10 + (s_[i_++] - '0')) & 0xFFFFFF;
                }
                // A # without digits stands for a character the reference cannot name: '?'.
                if (i_ == start || (i_ == start + 1 && s_[start] == '$'))
                    code = '?';
                // The narrow text gets the low byte and wide the low 16 bits: #300 puts byte 44
                // into text and 300 into wide, and marks the token wide.
                t.text.push_back(static_cast<char>(code & 0xFF));
                t.wide.push_back(static_cast<char16_t>(code & 0xFFFF));
                if (code > 255)
                    t.isWide = true;
                continue;
            } else {
                return;
            }
        }
    }

    void symbol(Token& t)
    {
        // Consumes the first character; a two-character symbol takes the second only when it
        // completes one, so '<>' is NotEqual and '< >' is Less then Greater.
        const char c = s_[i_++];
        switch (c) {
        case '+': t.kind = Tok::Plus; return;
        case '-': t.kind = Tok::Minus; return;
        case '*': t.kind = Tok::Star; return;
        case '/': t.kind = Tok::Slash; return;
        case '=': t.kind = Tok::Equal; return;
        case ';': t.kind = Tok::Semicolon; return;
        case ',': t.kind = Tok::Comma; return;
        case '(': t.kind = Tok::LParen; return;
        case ')': t.kind = Tok::RParen; return;
        case '[': t.kind = Tok::LBracket; return;
        case ']': t.kind = Tok::RBracket; return;
        case '@': t.kind = Tok::At; return;
        case '^': t.kind = Tok::Caret; return;
        case '<':
            if (at(i_) == '=') { ++i_; t.kind = Tok::LessEqual; }
            else if (at(i_) == '>') { ++i_; t.kind = Tok::NotEqual; }
            else t.kind = Tok::Less;
            return;
        case '>':
            if (at(i_) == '=') { ++i_; t.kind = Tok::GreaterEqual; }
            else t.kind = Tok::Greater;
            return;
        case ':':
            if (at(i_) == '=') { ++i_; t.kind = Tok::Assign; }
            else t.kind = Tok::Colon;
            return;
        case '.':
            if (at(i_) == '.') { ++i_; t.kind = Tok::DotDot; }
            else t.kind = Tok::Period;
            return;
        // Any other character, such as a lone '}' or '!', becomes a BadChar holding that
        // character; all() keeps reading after it.
        default:
            t.kind = Tok::BadChar;
            t.text = std::string(1, c);
            return;
        }
    }

    const std::string& s_;
    size_t i_ = 0;
};

} // namespace

std::vector<Token> tokenize(const std::string& text)
{
    return Reader(text).all();
}

// Only the kinds listed have a spelling; every other kind gives an empty string.
const char* tokenSpelling(Tok kind)
{
    switch (kind) {
    case Tok::Semicolon: return ";";
    case Tok::Colon: return ":";
    case Tok::Comma: return ",";
    case Tok::Period: return ".";
    case Tok::Equal: return "=";
    case Tok::Assign: return ":=";
    case Tok::LParen: return "(";
    case Tok::RParen: return ")";
    case Tok::LBracket: return "[";
    case Tok::RBracket: return "]";
    case Tok::Begin: return "BEGIN";
    case Tok::End: return "END";
    case Tok::Then: return "THEN";
    case Tok::Do: return "DO";
    case Tok::Of: return "OF";
    case Tok::To: return "TO";
    case Tok::Until: return "UNTIL";
    default: return "";
    }
}

} // namespace pascalscript
