/*
 * Reads the rest of a stream once into a string and splits it into tokens for scripts through
 * TParser. The constructor reads from the stream's position to its end and keeps that position as
 * the origin, so SourcePos and error messages give offsets in the stream. It also reads the first
 * token at once, so Token is valid right after Create. NextToken advances; TokenComponentIdent and
 * HexToBinary scan on from the current point and leave a new current token. Registration adds the
 * token kind constants and the class's members, each of which finds its parser through selfOf.
 */
#include "pascalscript/classes/ClassRegistration.h"
#include "pascalscript/classes/ObjectAccess.h"
#include "pascalscript/classes/StreamObjects.h"
#include "pascalscript/runtime/Convert.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace pascalscript {

namespace {

// Token kinds; any other token is the character itself.
constexpr char toEOF = 0;
constexpr char toSymbol = 1;
constexpr char toString = 2;
constexpr char toInteger = 3;
constexpr char toFloat = 4;
// A string with any #code above 255 gets this kind; its text holds '?' for each such character,
// and kindName reports it as "String".
constexpr char toWString = 5;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Letters and underscore may start a name and digits may only follow, so "1ab" scans as the number
// "1" and then the symbol "ab".
bool isIdentifierStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentifierPart(char c)
{
    return isIdentifierStart(c) || isDigit(c);
}

// TParser: splits the text of a stream, from its position to its end, into the tokens of the
// runtime library's form files.
class ParserObject : public ScriptObject {
public:
    // The text is owned by the parser from here on, so the stream may change or be freed without
    // affecting the tokens.
    ParserObject(std::string text, int64_t origin)
        : text_(std::move(text))
        , origin_(origin)
    {
        // The copied text counts towards the run's memory budget for as long as the parser lives.
        charged_.hold(text_.size());
        next();
    }

    char token() const { return token_; }
    const std::string& tokenText() const { return tokenText_; }
    int line() const { return line_; }
    // Just past the current token.
    int64_t sourcePos() const { return origin_ + static_cast<int64_t>(end_); }

    // Cases are tried in order: name, string, hex integer, number, then any single character. A
    // '$' or '-' not followed by a suitable digit falls through to the last case. For example
    // "$1F" gives toInteger with text "$1F", and "-x" gives the token '-' followed by the symbol
    // "x".
    char next()
    {
        skipBlanks();
        // The token starts after the blanks, so token text and componentIdent never include
        // leading spaces or line breaks.
        start_ = end_;
        tokenText_.clear();
        // At the end of the text the token stays EOF with empty text, however often next is
        // called.
        if (end_ >= text_.size()) {
            token_ = toEOF;
            return token_;
        }
        const char c = text_[end_];
        if (isIdentifierStart(c)) {
            while (end_ < text_.size() && isIdentifierPart(text_[end_]))
                ++end_;
            setToken(toSymbol, text_.substr(start_, end_ - start_));
        } else if (c == '\'' || c == '#') {
            readString();
        } else if (c == '$' && end_ + 1 < text_.size() && isHexDigit(text_[end_ + 1])) {
            ++end_;
            while (end_ < text_.size() && isHexDigit(text_[end_]))
                ++end_;
            setToken(toInteger, text_.substr(start_, end_ - start_));
        } else if (isDigit(c) || (c == '-' && end_ + 1 < text_.size() && isDigit(text_[end_ + 1]))) {
            readNumber();
        } else {
            // Any other byte is its own token kind, with itself as text: "=" gives token '=' and
            // text "=".
            ++end_;
            setToken(c, std::string(1, c));
        }
        return token_;
    }

    // The bytes written in hexadecimal up to the closing brace, which becomes the token.
    std::string hexToBinary()
    {
        // For example "0A 1B}" gives the two bytes 0x0A and 0x1B and leaves '}' as the token;
        // blanks and line breaks may sit between pairs but not inside one.
        std::string bytes;
        for (;;) {
            skipBlanks();
            if (end_ + 1 >= text_.size() || !isHexDigit(text_[end_]) || !isHexDigit(text_[end_ + 1]))
                break;
            bytes += static_cast<char>(std::stoi(text_.substr(end_, 2), nullptr, 16));
            end_ += 2;
        }
        // Whatever stopped the scan, usually the closing brace, becomes the current token.
        next();
        return bytes;
    }

    [[noreturn]] void error(const std::string& message) const
    {
        char place[64];
        std::snprintf(place, sizeof place, " (at %d,%d, stream offset %.8llX)", line_,
                      static_cast<int>(end_ - lineStart_), static_cast<unsigned long long>(sourcePos()));
        raiseException(message + place);
    }

    // Character tokens name themselves, so a failed CheckToken can read "Symbol expected but =
    // found".
    static std::string kindName(char kind)
    {
        switch (kind) {
        case toEOF: return "EOF";
        case toSymbol: return "Symbol";
        case toString:
        case toWString: return "String";
        case toInteger: return "Integer";
        case toFloat: return "Float";
        default: return std::string(1, kind);
        }
    }

    // Dotted names (Form1.Button1) as one symbol.
    std::string componentIdent()
    {
        // Only a symbol can be extended; it must already be the current token.
        if (token_ != toSymbol)
            error("Wrong token type: Symbol expected");
        // Each dot must be followed by a name start: "Form1.Button1.Caption" becomes one symbol,
        // while in "A.1" the scan stops before the dot, which becomes the next token.
        while (end_ + 1 < text_.size() && text_[end_] == '.' && isIdentifierStart(text_[end_ + 1])) {
            ++end_;
            while (end_ < text_.size() && isIdentifierPart(text_[end_]))
                ++end_;
        }
        // The text is taken again from the token's start so it now covers the whole dotted name;
        // the kind stays toSymbol.
        tokenText_ = text_.substr(start_, end_ - start_);
        return tokenText_;
    }

private:
    void setToken(char kind, std::string text)
    {
        token_ = kind;
        tokenText_ = std::move(text);
    }

    // Blanks and line breaks; CR LF, CR and LF each end a line.
    void skipBlanks()
    {
        // Every byte up to and including space, control characters too, counts as blank.
        while (end_ < text_.size() && static_cast<unsigned char>(text_[end_]) <= ' ') {
            const char c = text_[end_++];
            if (c == '\r' && end_ < text_.size() && text_[end_] == '\n')
                ++end_;
            if (c == '\r' || c == '\n') {
                ++line_;
                lineStart_ = end_;
            }
        }
    }

    // Quoted runs and #code characters written next to each other make one string.
    void readString()
    {
        // For example 'It''s'#13#10'ok' becomes one token "It's", CR, LF, "ok"; a '#' with no
        // digits adds a zero byte.
        std::string value;
        bool wide = false;
        while (end_ < text_.size() && (text_[end_] == '\'' || text_[end_] == '#')) {
            if (text_[end_] == '#') {
                ++end_;
                long code = 0;
                while (end_ < text_.size() && isDigit(text_[end_]) && code <= 0xFFFF)
                    code = code * 10 + (text_[end_++] - '0');
                wide = wide || code > 255;
                value += code > 255 ? '?' : static_cast<char>(code);
                continue;
            }
            ++end_;
            for (;;) {
                // A quoted run may not cross a line break or the end of the text.
                if (end_ >= text_.size() || text_[end_] == '\r' || text_[end_] == '\n')
                    error("Unterminated string");
                if (text_[end_] == '\'') {
                    // A doubled quote inside a run stands for one quote and does not end it.
                    if (end_ + 1 < text_.size() && text_[end_ + 1] == '\'') {
                        value += '\'';
                        end_ += 2;
                        continue;
                    }
                    ++end_;
                    break;
                }
                value += text_[end_++];
            }
        }
        setToken(wide ? toWString : toString, value);
    }

    void readNumber()
    {
        if (text_[end_] == '-')
            ++end_;
        auto digits = [this] {
            while (end_ < text_.size() && isDigit(text_[end_]))
                ++end_;
        };
        digits();
        char kind = toInteger;
        // A dot followed by a second dot is left alone, so "1..5" scans as the integer "1", two
        // '.' tokens and "5", not as a float.
        if (end_ < text_.size() && text_[end_] == '.' && !(end_ + 1 < text_.size() && text_[end_ + 1] == '.')) {
            kind = toFloat;
            ++end_;
            digits();
        }
        // Either a fraction or an exponent makes the token a float: "1e3" and "1." are both
        // toFloat.
        if (end_ < text_.size() && (text_[end_] == 'e' || text_[end_] == 'E')) {
            kind = toFloat;
            ++end_;
            if (end_ < text_.size() && (text_[end_] == '+' || text_[end_] == '-'))
                ++end_;
            const size_t exponent = end_;
            digits();
            // An exponent mark needs at least one digit after its optional sign: "2.5e" and "2e+"
            // raise.
            if (end_ == exponent)
                error("Invalid floating point number: " + text_.substr(start_, end_ - start_));
        }
        setToken(kind, text_.substr(start_, end_ - start_));
    }

    std::string text_;
    ChargedBytes charged_;
    int64_t origin_;
    // start_ and end_ bound the current token in text_; lineStart_ is where the current line
    // begins, used for the column in errors.
    size_t start_ = 0;
    size_t end_ = 0;
    size_t lineStart_ = 0;
    // Lines count from 1 and advance only as skipBlanks passes line breaks.
    int line_ = 1;
    char token_ = toEOF;
    std::string tokenText_;
};

// Raises "Invalid class typecast" when self is not a parser.
ParserObject& parserOf(CallContext& c)
{
    return selfOf<ParserObject>(c);
}

} // namespace

// The constants are typed Char so scripts can compare them with Token and NextToken.
void registerParser(Registrar& r)
{
    const std::pair<const char*, char> kinds[] = {
        {"toEOF", toEOF}, {"toSymbol", toSymbol}, {"toString", toString}, {"toInteger", toInteger}, {"toFloat", toFloat},
    };
    for (const auto& [name, kind] : kinds)
        r.addConstant(QString::fromLatin1(name), QStringLiteral("Char"), Value::ordinal(BaseType::Char, kind));

    ClassBuilder parser = r.addClass(QStringLiteral("TParser"), QStringLiteral("TObject"));
    parser.addConstructor(QStringLiteral("constructor Create(Stream: TStream);"), [](CallContext& c) {
        // A nil stream raises rather than giving an empty parser.
        StreamObject* stream = objectArg<StreamObject>(c, 0);
        if (!stream)
            raiseException("Access violation");
        const int64_t origin = stream->position();
        // A position past the end gives an empty text rather than a negative size.
        std::string text(static_cast<size_t>(std::max<int64_t>(0, stream->size() - origin)), '\0');
        // The text is cut to what the read actually returned; a negative result leaves it empty.
        text.resize(static_cast<size_t>(std::max<int64_t>(0, stream->read(text.data(), static_cast<int64_t>(text.size())))));
        auto* object = new ParserObject(std::move(text), origin);
        c.returnValue(c.objects().wrap(c.classInfo(), static_cast<ScriptObject*>(object), true));
    });
    // For example expecting toSymbol while the token is '=' raises "Wrong token type: Symbol
    // expected but = found" with the place appended.
    parser.addMethod(QStringLiteral("procedure CheckToken(T: Char);"), [](CallContext& c) {
        ParserObject& self = parserOf(c);
        const char expected = static_cast<char>(c.intArg(0));
        if (self.token() != expected)
            self.error("Wrong token type: " + ParserObject::kindName(expected) + " expected but "
                       + ParserObject::kindName(self.token()) + " found");
    });
    parser.addMethod(QStringLiteral("procedure CheckTokenSymbol(const S: string);"), [](CallContext& c) {
        ParserObject& self = parserOf(c);
        const std::string symbol(c.ansiArg(0).view());
        // The comparison ignores case through QString; a token of any other kind raises whatever
        // its text.
        if (self.token() != toSymbol || QString::fromStdString(self.tokenText()).compare(QString::fromStdString(symbol), Qt::CaseInsensitive) != 0)
            self.error("Wrong token symbol: " + symbol + " expected but " + self.tokenText() + " found");
    });
    // The engine has no resource texts: the error names the identifier's number.
    parser.addMethod(QStringLiteral("procedure Error(const Ident: Integer);"),
                     [](CallContext& c) { parserOf(c).error(std::to_string(c.intArg(0))); });
    parser.addMethod(QStringLiteral("procedure ErrorStr(const Message: string);"),
                     [](CallContext& c) { parserOf(c).error(std::string(c.ansiArg(0).view())); });
    parser.addMethod(QStringLiteral("procedure HexToBinary(Stream: TStream);"), [](CallContext& c) {
        StreamObject* stream = objectArg<StreamObject>(c, 0);
        if (!stream)
            raiseException("Access violation");
        // The bytes are written at the stream's current position, after the parser has already
        // moved to the next token.
        const std::string bytes = parserOf(c).hexToBinary();
        stream->write(bytes.data(), static_cast<int64_t>(bytes.size()));
    });
    // The byte is returned unsigned, so character tokens above 127 read as 128 to 255 rather than
    // negative.
    parser.addMethod(QStringLiteral("function NextToken: Char;"), [](CallContext& c) { c.returnInt(static_cast<unsigned char>(parserOf(c).next())); });
    parser.addMethod(QStringLiteral("function SourcePos: LongInt;"), [](CallContext& c) { c.returnInt(parserOf(c).sourcePos()); });
    parser.addMethod(QStringLiteral("function TokenComponentIdent: string;"),
                     [](CallContext& c) { c.returnAnsi(ansi(parserOf(c).componentIdent())); });
    parser.addMethod(QStringLiteral("function TokenFloat: Extended;"), [](CallContext& c) {
        ParserObject& self = parserOf(c);
        const auto value = parseFloat(self.tokenText(), Locale());
        if (!value)
            self.error("Invalid floating point number: " + self.tokenText());
        c.returnFloat(*value);
    });
    // Accepts a decimal token or a '$' hex token and requires the whole text to be used: "$1F"
    // gives 31, while a float token such as "2.5" or a value out of range raises.
    parser.addMethod(QStringLiteral("function TokenInt: LongInt;"), [](CallContext& c) {
        const std::string& text = parserOf(c).tokenText();
        const bool hex = !text.empty() && text[0] == '$';
        size_t used = 0;
        long long value = 0;
        try {
            value = std::stoll(hex ? text.substr(1) : text, &used, hex ? 16 : 10);
        } catch (const std::exception&) {
            // A parse failure or overflow reports nothing used, which the length check below turns
            // into an error.
            used = 0;
        }
        if (text.empty() || used != text.size() - (hex ? 1 : 0))
            raiseException("\"" + text + "\" is an invalid integer");
        c.returnInt(value);
    });
    // Returns the token's text whatever its kind, so it also works for symbols, numbers and single
    // characters.
    parser.addMethod(QStringLiteral("function TokenString: string;"),
                     [](CallContext& c) { c.returnAnsi(ansi(parserOf(c).tokenText())); });
    parser.addMethod(QStringLiteral("function TokenSymbolIs(const S: string): Boolean;"), [](CallContext& c) {
        ParserObject& self = parserOf(c);
        // A token of another kind gives False here instead of raising as CheckTokenSymbol does.
        c.returnBool(self.token() == toSymbol
                     && QString::fromStdString(self.tokenText()).compare(c.stringArg(0), Qt::CaseInsensitive) == 0);
    });
    parser.addProperty(QStringLiteral("SourceLine"), QStringLiteral("Integer"), [](CallContext& c) { c.returnInt(parserOf(c).line()); });
    parser.addProperty(QStringLiteral("Token"), QStringLiteral("Char"),
                       [](CallContext& c) { c.returnInt(static_cast<unsigned char>(parserOf(c).token())); });
}

} // namespace pascalscript
