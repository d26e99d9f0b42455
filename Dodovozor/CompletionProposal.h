#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QsciScintilla;

// The completion list of a script editor: ItemList is what the list shows, InsertList at the
// same index what choosing the item puts in place of the word before the caret.
class CompletionProposal : public QObject {
    Q_OBJECT

public:
    explicit CompletionProposal(QsciScintilla* editor);

    // Asked before the list opens: fills the lists, or answers false to keep it closed.
    std::function<void(bool& CanExecute)> OnExecute;
    // Opens the list at the caret.
    void Execute();

    QStringList ItemList;
    QStringList InsertList;

private:
    void Insert(int id, const QString& item);

    QsciScintilla* editor_;
};
