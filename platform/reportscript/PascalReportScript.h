#pragma once

#include "report/Script.h"

namespace reportscript {

// Runs the layout scripts of reports (language "PascalScript", or none named) in the Pascal
// script engine.
// A script reaches the report through:
//   - every named band and object of the layout as a variable of class TReportObject, with
//     the properties Name and Visible;
//   - Sender: the band or object whose before-print procedure runs;
//   - function Evaluate(const Expression: string): Variant; an expression of the layouts'
//     language, such as 'QryClienti.Arrivati';
//   - function Get(const Name: string): Variant; and
//     procedure SetVariable(const Name: string; const Value: Variant); the report's variables.
// Before-print procedures take no parameters:
//
//     procedure RigaOnBeforePrint;
//     begin
//       Riga.Visible := Evaluate('Dati.Arrivati') <> 0;
//     end;
//
//     report::setScriptEngine(&engine); // a PascalReportScriptEngine living as long as reports run
class PascalReportScriptEngine : public report::ScriptEngine {
public:
    // Compile errors and run errors of the main block raise, with the row of the script.
    std::unique_ptr<report::ReportScript> compile(const QString& language, const QString& script,
                                                  report::ScriptContext& context,
                                                  std::chrono::milliseconds timeLimit) override;
};

} // namespace reportscript
