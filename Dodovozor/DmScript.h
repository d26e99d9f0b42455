#pragma once

#include "pascalscript/Engine.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <memory>

class QsciScintilla;
class CompletionProposal;

namespace db {
class Connection;
}
namespace htmlview {
class THtmlViewer;
}

// The one owner of the script engine. It compiles and runs server-page scripts (made from a
// template; their Print calls make the page) and page scripts (the script of a shown page,
// compiled with the page's named objects as variables, then run procedure by procedure).
// Every compile declares, after the plug-ins: RunAdoQuery, RunQuery, ShowMessage, Print,
// the variable CodStruttura and, for a page script, one variable per named object.
// Scripts query the client database through a connection of their own, opened read-only at
// the first query.
class TScriptModule : public QObject {
    Q_OBJECT

public:
    explicit TScriptModule(QObject* owner = nullptr);
    ~TScriptModule() override;

    // Compiles a page script for the viewer; OutputText tells how it went.
    bool Compile(const QString& aScript, htmlview::THtmlViewer* aViewer);
    // Compiles and runs the script's main part, writing only to OutputText.
    void Compile_and_run(const QString& aScript);
    // Runs a procedure of the script compiled last; raises "Unknown procedure" for a name the
    // script lacks, and the engine's text of a run error.
    void CallScriptProc(const QString& aProcName);

    // The page that the template's script prints, each Print a line; empty on any failure,
    // whose reasons are then in OutputText.
    QString RunServerPage(const QString& aScript);
    static QString ServerPageToScript(const QString& aTemplate);
    static QString ConvertTemplate(const QString& aTemplate, const QString& openMarker, const QString& closeMarker,
                                   const QString& echoMarker);

    // Fills the proposal with what a script can name at the editor's caret; CanExecute is
    // false when the caret is in a string or a comment. For the text of a page script, the
    // viewer is loaded with the page the template builds, so its named objects are offered.
    void CompletitionProposal(htmlview::THtmlViewer* aViewer, QsciScintilla* aSynEdit,
                              CompletionProposal* aSynCompletionProposal, bool& CanExecute);

    // The messages of the last compile or run, one a line.
    const QStringList& OutputText() const { return FOutputText; }
    // The text the engine was last given to compile.
    const QString& ScriptText() const { return FScriptText; }

    // A run or procedure call that goes on longer, or takes more memory, stops: the server
    // page is then empty, CallScriptProc raises, and the message says why.
    static constexpr std::chrono::milliseconds DefaultRunTimeLimit{30000};
    void SetRunTimeLimit(std::chrono::milliseconds limit);
    // Far above what a form's script takes, far below what the machine has.
    static constexpr size_t DefaultRunMemoryLimit = size_t(256) << 20;
    void SetRunMemoryLimit(size_t bytes);
    // What the last run or procedure call took at most, as the engine counts it.
    int64_t RunMemoryPeak() const { return PSScript1.memoryPeak(); }
    // The last compile, run or procedure call was stopped for going on too long or taking too
    // much; the last line of OutputText says why.
    bool RunInterrupted() const;

    const QString& CodStruttura() const { return FCodStruttura; }
    void SetCodStruttura(const QString& value) { FCodStruttura = value; }

private:
    void SetUpEngine(pascalscript::Engine& engine);
    void PSScript1Compile(pascalscript::Registrar& r);
    void PSScript1Execute(pascalscript::Engine& engine);
    void PSCustomPlugin1CompileImport1(pascalscript::Registrar& r);
    void RegisterPageObjects(pascalscript::Registrar& r);
    void ScriptRunAdoQuery(pascalscript::CallContext& context);

    bool CompileScript(const QString& script);
    void AddCompilerMessages();
    void AddFirstCompilerError();
    // Why the compile was stopped, as the last line, when it was: making the globals took too much.
    void AddInterruption();
    // Runs the main part; a failure adds its line to OutputText.
    bool RunMain();
    // The engine's text of the last run's failure, or why it was stopped.
    QString RunFailureText() const;

    QStringList FOutputText;
    QStringList FPrintText;
    bool FServerPage = false;
    QPointer<htmlview::THtmlViewer> fViewer;
    QString FCodStruttura;
    QStringList FDefines;
    QString FScriptText;
    std::chrono::milliseconds FRunTimeLimit = DefaultRunTimeLimit;
    size_t FRunMemoryLimit = DefaultRunMemoryLimit;
    // Before the engine, so that data sets the scripts still hold go first.
    std::unique_ptr<db::Connection> dbConnection;
    pascalscript::Engine PSScript1;
};

extern TScriptModule* ScriptModule;
