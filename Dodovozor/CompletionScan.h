#pragma once

#include <QString>
#include <QStringList>

class QsciScintilla;

// What code completion reads of a template editor at its caret.

// Whether the caret is in a string constant or a comment, by the style the editor's lexer
// gives the character at the caret. pageScriptText tells whether that style's background is
// yellow, the mark of page-script text; without a lexer the caret is in neither and the text
// counts as page script.
bool IsCaretInStringOrComment(QsciScintilla& editor, bool& pageScriptText);

// The dotted path before the word at the caret ("Obj.Sub" for "Obj.Sub.Te"): bracketed parts
// are skipped with the editor's brace matching, blanks around dots and line ends before them
// are passed over; a blank before an identifier ends the path.
QString QualifierAtCaret(QsciScintilla& editor);

// The page-script text of a template, line by line: what lies outside script elements
// becomes empty, so that every line stays on its row. The opening line keeps what follows the
// tag's ">", the closing line what precedes "</script>".
QStringList PageScriptLines(const QStringList& lines);
