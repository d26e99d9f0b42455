// Converts, compiles and runs a server-page template of about 1 MB with 10 000 blocks, and
// prints the median times of each step and of the whole page.

#include "BenchFigures.h"
#include "Dodovozor/DmScript.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Each step is timed as the median of five runs.
constexpr int runs = 5;
// Each pair is one echo block and one code block. The loop writes 10 000 blocks, and the opening
// and closing blocks bring the count to 10 002.
constexpr int blockPairs = 5000;

// Table rows of literal HTML with an echo block and a code block each.
QString benchTemplate()
{
    // The opening block declares the variables and starts the script's begin, which the closing
    // "end." block ends. The rows' blocks run inside that pair.
    QString text = QStringLiteral("<% var i: Integer; Totale: Integer; begin %><html><body><table>\r\n");
    for (int k = 0; k < blockPairs; ++k) {
        // Each row puts literal HTML with quotes and a tab around an echo block, then adds a code
        // block. Conversion has to carry both kinds of text.
        text += QStringLiteral("<tr class=\"riga\"><td style=\"width: 120px\">Camera n. </td><td>'Vista mare'</td>"
                               "<td>\t<%= IntToStr(i) %></td><td>posti letto disponibili in alta stagione</td></tr>\r\n"
                               "<% i := i + 1; Totale := Totale + i; %>");
    }
    text += QStringLiteral("</table></body></html><% end. %>");
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString pageTemplate = benchTemplate();
    TScriptModule module;

    QString script;
    const double convertSeconds =
        medianSeconds(runs, [&] { script = TScriptModule::ServerPageToScript(pageTemplate); });
    // This compiles and runs the script from the last conversion, so conversion time is not
    // counted here.
    const double compileSeconds = medianSeconds(runs, [&] { module.Compile_and_run(script); });
    QString page;
    // RunServerPage does all three steps on the template, giving the time of the whole page.
    const double pageSeconds = medianSeconds(runs, [&] { page = module.RunServerPage(pageTemplate); });
    // The last message must be exactly this text, spelled as written here. Otherwise every message
    // is printed and the bench fails with 1.
    if (module.OutputText().last() != QLatin1String("Succesfully executed")) {
        std::printf("the page failed: %s\n", qPrintable(module.OutputText().join(QLatin1Char('\n'))));
        return 1;
    }
    std::printf("template of %lld characters with %d blocks, script of %lld characters, page of %lld characters\n",
                static_cast<long long>(pageTemplate.size()), 2 * blockPairs + 2, static_cast<long long>(script.size()),
                static_cast<long long>(page.size()));
    std::printf("converted in %.3f s, compiled and run in %.3f s (median of %d)\n", convertSeconds, compileSeconds,
                runs);
    std::printf("page converted, compiled and run in %.3f s (median of %d; target: under 0.2 s)\n", pageSeconds, runs);
    return 0;
}
