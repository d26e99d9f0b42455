#pragma once

#include "pascalscript/runtime/Real.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pascalscript {

enum class Tok {
    EndOfFile,
    Identifier,
    Integer,
    Real,
    String, // quoted text and #nn codes, joined
    // symbols
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Assign,
    Colon,
    Semicolon,
    Comma,
    Period,
    DotDot,
    LParen,
    RParen,
    LBracket,
    RBracket,
    At,
    Caret,
    // reserved words
    And,
    Array,
    As,
    Begin,
    Case,
    Class,
    Const,
    Constructor,
    Destructor,
    Div,
    Do,
    Downto,
    Else,
    End,
    Except,
    Export,
    External,
    Finally,
    For,
    Forward,
    Function,
    Goto,
    If,
    Implementation,
    In,
    Interface,
    Is,
    Label,
    Mod,
    Nil,
    Not,
    Of,
    Or,
    Out,
    Private,
    Procedure,
    Program,
    Property,
    Protected,
    Public,
    Published,
    Record,
    Repeat,
    Set,
    Shl,
    Shr,
    Then,
    To,
    Try,
    Type,
    Unit,
    Until,
    Uses,
    Var,
    While,
    With,
    Xor,
    // reserved, of no use in scripts: Inherited, Virtual, Override, Initialization, Finalization
    Reserved,
    // errors found while reading
    BadString,
    BadComment,
    BadChar,
};

struct Token {
    Tok kind = Tok::EndOfFile;
    int offset = 0;
    int end = 0;
    std::string text; // identifier as written, string value, number text
    std::u16string wide; // string value with codes above 255 kept (isWide)
    bool isWide = false;
    std::string key;  // identifier in upper case
    int64_t integer = 0;
    bool integerOverflow = false;
    Real real = 0;
};

// Splits preprocessed text into tokens; comments and blanks are skipped.
std::vector<Token> tokenize(const std::string& text);

// The spelling of a token kind in messages ("BEGIN", ";").
const char* tokenSpelling(Tok kind);

} // namespace pascalscript
