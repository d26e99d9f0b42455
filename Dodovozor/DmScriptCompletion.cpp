/*
 * Fills a completion list from a separate engine. That engine compiles only the page-script lines
 * of the edited template and is asked for the names visible at the caret's row under the qualifier
 * typed before the word.
 */
#include "Dodovozor/CompletionProposal.h"
#include "Dodovozor/CompletionScan.h"
#include "Dodovozor/DmScript.h"

#include "htmlview/THtmlViewer.h"

#include <QScopeGuard>
#include <Qsci/qsciscintilla.h>

namespace {

// The engine's own entries for a script's main part, which a script cannot name.
bool IsMainPart(const QString& name)
{
    return name == QLatin1String("Main Proc") || name == QLatin1String("Master proc");
}

QStringList EditorLines(const QsciScintilla& editor)
{
    // Lines are split on "\n" and a trailing "\r" is dropped, so CRLF text gives the same rows as
    // LF text.
    QStringList lines = editor.text().split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

void TScriptModule::CompletitionProposal(htmlview::THtmlViewer* aViewer, QsciScintilla* aSynEdit,
                                         CompletionProposal* aSynCompletionProposal, bool& CanExecute)
{
    // Compiles on its own: the module's compiled script stays as it is.
    pascalscript::Engine extension;
    // Building the page here must neither keep nor compile the page's script.
    const auto savedScript = std::exchange(aViewer->OnScript, nullptr);
    const auto savedParseEnd = std::exchange(aViewer->OnParseEnd, nullptr);
    // Restores the viewer's handlers on every return, the early one included.
    const auto restoreHandlers = qScopeGuard([&] {
        aViewer->OnScript = savedScript;
        aViewer->OnParseEnd = savedParseEnd;
    });
    fViewer = aViewer;

    bool pageScriptText = true;
    const bool inStringOrComment = IsCaretInStringOrComment(*aSynEdit, pageScriptText);
    CanExecute = !inStringOrComment;
    if (inStringOrComment)
        return;
    if (pageScriptText)
        aViewer->LoadFromString(RunServerPage(aSynEdit->text()));
    // This must come after RunServerPage, which sets FServerPage. For page-script text it has to
    // be false again, so the extension engine declares the viewer's objects.
    FServerPage = !pageScriptText;

    SetUpEngine(extension);
    const QString qualifier = QualifierAtCaret(*aSynEdit);
    extension.compile(PageScriptLines(EditorLines(*aSynEdit)).join(u'\n').toUtf8());
    int line = 0;
    int index = 0;
    aSynEdit->getCursorPosition(&line, &index);

    QStringList items;
    QStringList inserts;
    // The engine counts rows from 1 and getCursorPosition from 0. The kept lines stay on their
    // rows, so the two match.
    for (const pascalscript::VisibleName& visible : extension.visibleNames(line + 1, qualifier)) {
        const QString name = QString::fromStdString(visible.name);
        if (IsMainPart(name))
            continue;
        // The list shows each name's description; choosing an entry inserts the bare name.
        items.append(QString::fromStdString(visible.description));
        inserts.append(name);
    }
    aSynCompletionProposal->ItemList = items;
    aSynCompletionProposal->InsertList = inserts;
}
