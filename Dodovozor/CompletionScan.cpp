/*
 * Reads what completion needs at the editor's caret: whether the caret's style is a string or
 * comment of the Pascal or HTML lexer, the dotted qualifier before the word being typed, and the
 * script-only lines of a template. BackwardScan finds the qualifier by walking bytes backwards
 * through Scintilla messages, crossing line ends and bracketed groups. QualifierAtCaret decides
 * for each character whether to collect it, skip it or stop. PageScriptLines works on plain text
 * lines and keeps their count.
 */
#include "Dodovozor/CompletionScan.h"

#include <QSet>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

namespace {

// Any other lexer has no styles listed, so under it nothing counts as a string or a comment.
QSet<int> StringAndCommentStyles(const QsciLexer& lexer)
{
    if (qobject_cast<const QsciLexerPascal*>(&lexer))
        return {QsciLexerPascal::Comment,        QsciLexerPascal::CommentParenthesis,
                QsciLexerPascal::CommentLine,    QsciLexerPascal::SingleQuotedString,
                QsciLexerPascal::UnclosedString, QsciLexerPascal::Character};
    if (qobject_cast<const QsciLexerHTML*>(&lexer))
        return {QsciLexerHTML::HTMLDoubleQuotedString,
                QsciLexerHTML::HTMLSingleQuotedString,
                QsciLexerHTML::HTMLComment,
                QsciLexerHTML::ASPXCComment,
                QsciLexerHTML::SGMLDoubleQuotedString,
                QsciLexerHTML::SGMLSingleQuotedString,
                QsciLexerHTML::SGMLComment,
                QsciLexerHTML::SGMLParameterComment,
                QsciLexerHTML::JavaScriptComment,
                QsciLexerHTML::JavaScriptCommentLine,
                QsciLexerHTML::JavaScriptCommentDoc,
                QsciLexerHTML::JavaScriptDoubleQuotedString,
                QsciLexerHTML::JavaScriptSingleQuotedString,
                QsciLexerHTML::JavaScriptUnclosedString,
                QsciLexerHTML::ASPJavaScriptComment,
                QsciLexerHTML::ASPJavaScriptCommentLine,
                QsciLexerHTML::ASPJavaScriptCommentDoc,
                QsciLexerHTML::ASPJavaScriptDoubleQuotedString,
                QsciLexerHTML::ASPJavaScriptSingleQuotedString,
                QsciLexerHTML::ASPJavaScriptUnclosedString,
                QsciLexerHTML::VBScriptComment,
                QsciLexerHTML::VBScriptString,
                QsciLexerHTML::VBScriptUnclosedString,
                QsciLexerHTML::ASPVBScriptComment,
                QsciLexerHTML::ASPVBScriptString,
                QsciLexerHTML::ASPVBScriptUnclosedString,
                QsciLexerHTML::PythonComment,
                QsciLexerHTML::PythonDoubleQuotedString,
                QsciLexerHTML::PythonSingleQuotedString,
                QsciLexerHTML::PythonTripleSingleQuotedString,
                QsciLexerHTML::PythonTripleDoubleQuotedString,
                QsciLexerHTML::ASPPythonComment,
                QsciLexerHTML::ASPPythonDoubleQuotedString,
                QsciLexerHTML::ASPPythonSingleQuotedString,
                QsciLexerHTML::ASPPythonTripleSingleQuotedString,
                QsciLexerHTML::ASPPythonTripleDoubleQuotedString,
                QsciLexerHTML::PHPDoubleQuotedString,
                QsciLexerHTML::PHPSingleQuotedString,
                QsciLexerHTML::PHPComment,
                QsciLexerHTML::PHPCommentLine};
    return {};
}

long Send(const QsciScintilla& editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return editor.SendScintilla(message, wParam, lParam);
}

// A backward scan over the editor's text, by byte position: identifiers are ASCII, and the
// bytes of any other character stop the scan.
class BackwardScan {
public:
    // Starts on the byte before the caret, on the caret's line. line_ is computed from position_,
    // which is declared before it and so is already set.
    explicit BackwardScan(const QsciScintilla& editor)
        : editor_(editor)
        , position_(Send(editor, QsciScintillaBase::SCI_GETCURRENTPOS) - 1)
        , line_(Send(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, position_ + 1))
    {
    }

    bool insideLine() const
    {
        return position_ >= Send(editor_, QsciScintillaBase::SCI_POSITIONFROMLINE, line_) &&
               position_ < Send(editor_, QsciScintillaBase::SCI_GETLINEENDPOSITION, line_);
    }
    char current() const { return static_cast<char>(Send(editor_, QsciScintillaBase::SCI_GETCHARAT, position_)); }
    void stepBack() { --position_; }

    // Over blanks and, at the start of a line, on to the end of the line before.
    void skipBackBlanks()
    {
        while (true) {
            // Past the line's start, the scan moves to the last byte of the line before. An empty
            // line has its end equal to its start, so the loop steps on again.
            if (position_ < Send(editor_, QsciScintillaBase::SCI_POSITIONFROMLINE, line_)) {
                if (line_ == 0)
                    return;
                --line_;
                position_ = Send(editor_, QsciScintillaBase::SCI_GETLINEENDPOSITION, line_) - 1;
            } else if (isBlank(current())) {
                --position_;
            } else {
                return;
            }
        }
    }

    // From a closing bracket to the character before its opening one, on whatever line.
    bool skipBracketed()
    {
        // -1 means no matching bracket. Only a partner before position_ is followed, and a refusal
        // ends the qualifier.
        const long opening = Send(editor_, QsciScintillaBase::SCI_BRACEMATCH, position_);
        if (opening < 0 || opening >= position_)
            return false;
        position_ = opening - 1;
        line_ = Send(editor_, QsciScintillaBase::SCI_LINEFROMPOSITION, opening);
        skipBackBlanks();
        return true;
    }

    static bool isBlank(char c) { return c == ' ' || c == '\t'; }

private:
    const QsciScintilla& editor_;
    long position_;
    long line_;
};

bool IsIdentifierCharacter(char c)
{
    // ASCII only: a byte of a multibyte UTF-8 character, negative as a char, is none of these and
    // ends the qualifier.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool IsCaretInStringOrComment(QsciScintilla& editor, bool& pageScriptText)
{
    pageScriptText = true;
    const QsciLexer* lexer = editor.lexer();
    if (!lexer)
        return false;
    // Styles are set when text is drawn; the caret's may not be yet.
    Send(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    long position = Send(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
    // At the end of the text there is no character at the caret, so the style of the last one is
    // used. An empty text keeps position 0.
    if (position > 0 && position >= Send(editor, QsciScintillaBase::SCI_GETLENGTH))
        --position;
    const int style = static_cast<int>(Send(editor, QsciScintillaBase::SCI_GETSTYLEAT, position));
    pageScriptText = lexer->paper(style) == QColor(255, 255, 0);
    return StringAndCommentStyles(*lexer).contains(style);
}

QString QualifierAtCaret(QsciScintilla& editor)
{
    BackwardScan scan(editor);
    QString qualifier;
    // dotPassed means a dot has been crossed, so identifier bytes now belong to the qualifier
    // rather than to the word being typed. blankPassed means a blank separates the scan from the
    // last identifier, so a further identifier ends the path.
    bool dotPassed = false;
    bool blankPassed = false;
    while (scan.insideLine()) {
        const char c = scan.current();
        // A closing bracket is jumped together with its contents, so "a(x).b" gives "a".
        if (c == ')' || c == ']' || c == '}') {
            if (!scan.skipBracketed())
                break;
        } else if (c == '.') {
            // For "Obj.Sub.Te", the word "Te" is not collected and the first dot adds nothing.
            // "Sub" is then prepended, the second dot makes ".Sub", and the result is "Obj.Sub".
            if (!qualifier.isEmpty())
                qualifier.prepend(u'.');
            scan.stepBack();
            scan.skipBackBlanks();
            dotPassed = true;
            blankPassed = false;
        } else if (IsIdentifierCharacter(c) && !blankPassed) {
            if (dotPassed)
                qualifier.prepend(QLatin1Char(c));
            scan.stepBack();
        } else if (BackwardScan::isBlank(c)) {
            // For "a b.c", this gives "b": the scan then meets "a" with blankPassed set and stops.
            blankPassed = true;
            scan.skipBackBlanks();
        } else {
            break;
        }
    }
    return qualifier;
}

QStringList PageScriptLines(const QStringList& lines)
{
    QStringList script;
    script.reserve(lines.size());
    bool inside = false;
    for (const QString& line : lines) {
        if (!inside) {
            // Only a tag with a blank after "script" opens a script. A tag whose ">" is not on the
            // same line keeps the whole line.
            const qsizetype tag = line.indexOf(QLatin1String("<script "));
            if (tag < 0) {
                script.append(QString());
                continue;
            }
            // For example, "<script type=x>a := 1;" gives "a := 1;".
            const qsizetype tagEnd = line.indexOf(u'>', tag);
            script.append(tagEnd < 0 ? line : line.mid(tagEnd + 1));
            inside = true;
        } else {
            const qsizetype closing = line.indexOf(QLatin1String("</script>"));
            if (closing >= 0) {
                script.append(line.left(closing));
                inside = false;
            } else {
                script.append(line);
            }
        }
    }
    return script;
}
