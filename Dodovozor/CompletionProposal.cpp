/*
 * Shows ItemList as a Scintilla user list at the caret. When an entry is chosen, it replaces the
 * word before the caret with the InsertList text at that entry's index. OnExecute runs first and
 * can fill the lists or keep the list closed.
 */
#include "Dodovozor/CompletionProposal.h"

#include <Qsci/qsciscintilla.h>

namespace {

constexpr int listId = 1;

} // namespace

CompletionProposal::CompletionProposal(QsciScintilla* editor)
    : QObject(editor)
    , editor_(editor)
{
    connect(editor_, &QsciScintilla::userListActivated, this, &CompletionProposal::Insert);
}

void CompletionProposal::Execute()
{
    bool canExecute = true;
    if (OnExecute)
        OnExecute(canExecute);
    if (!canExecute || ItemList.isEmpty())
        return;
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETORDER, QsciScintillaBase::SC_ORDER_PERFORMSORT);
    editor_->showUserList(listId, ItemList);
}

void CompletionProposal::Insert(int id, const QString& item)
{
    // The list is sorted on showing, so the chosen entry is found by its text, not by its
    // position. An item shown twice maps to its first index.
    const qsizetype index = ItemList.indexOf(item);
    if (id != listId || index < 0 || index >= InsertList.size())
        return;
    const long caret = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long wordStart = editor_->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, caret, 1L);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSEL, wordStart, caret);
    editor_->replaceSelectedText(InsertList.at(index));
}
