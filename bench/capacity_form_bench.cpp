// The capacity form view on a large form: a template whose server page prints rows of named
// controls and whose page script touches each of them in "DesktopLoad". Prints the time to load
// it (server page, parse, page script compile and run, layout), to submit it, to write and read
// its data file, and to restore the values (target: each under 1 s for 2000 controls); then the
// time to restore a group of check boxes that share one name.

#include "BenchFigures.h"
#include "CapacityValues.h"
#include "Dodovozor/DmScript.h"
#include "FViewHtml.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Rows of a number, a check box, a drop-down and a note, each control with an id; the page
// script sets every number.
QString templateOf(int rows)
{
    QString text =
        QStringLiteral("<% var i: Integer; begin %><html><body><h1>Consistenza</h1><form><table>\r\n"
                       "<% for i := 1 to %1 do Print('<tr><td>Riga ' + IntToStr(i) + '</td>"
                       "<td><input id=\"n' + IntToStr(i) + '\" name=\"n' + IntToStr(i) + '\" value=\"0\"></td>"
                       "<td><input type=\"checkbox\" name=\"c' + IntToStr(i) + '\" checked></td>"
                       "<td><select name=\"s' + IntToStr(i) + '\"><option value=\"A\">Albergo"
                       "<option value=\"B\" selected>B&amp;B</select></td>"
                       "<td><textarea name=\"t' + IntToStr(i) + '\">Nota</textarea></td></tr>'); %>\r\n"
                       "</table></form><script>procedure DesktopLoad;\r\nbegin\r\n")
            .arg(rows);
    for (int row = 1; row <= rows; ++row)
        text += QStringLiteral("  n%1.Text := '%1';\r\n").arg(row);
    return text + QStringLiteral("end;\r\n</script></body></html><% end. %>");
}

void measure(int rows)
{
    TFrmHtmlView* view = nullptr;
    const std::unique_ptr<QDialog> window = TFrmHtmlView::CreateForm(view);
    window->show();
    QString values;
    view->SetOnPostData([&values](const QString& aValues) { values = aValues; });
    auto* send = view->findChild<QAction*>(QStringLiteral("dxBarButton5"));
    const QString text = templateOf(rows);
    const double load = medianSeconds(3, [&] { view->LoadTemplate(text); });
    const double submit = medianSeconds(3, [&] { send->trigger(); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("consistenza.ohd"));
    const double write = medianSeconds(3, [&] { SaveValuesFile(path, values); });
    QStringList lines;
    const double read = medianSeconds(3, [&] { lines = LoadValuesFile(path); });
    const double restore = medianSeconds(3, [&] { view->RestorePostData(lines); });
    std::printf("%5d controls: loaded in %.3f s, submitted in %.3f s, data file of %lld lines written in %.3f s, "
                "read in %.3f s, restored in %.3f s\n",
                rows * 4, load, submit, static_cast<long long>(lines.size()), write, read, restore);
    std::fflush(stdout);
}

// A form of many check boxes of one name, each with its own value, all saved as checked: each
// saved line of the name reaches every box of it.
void measureCheckBoxGroup(int boxes)
{
    TFrmHtmlView* view = nullptr;
    const std::unique_ptr<QDialog> window = TFrmHtmlView::CreateForm(view);
    window->show();
    QString boxesHtml;
    QStringList lines;
    for (int box = 1; box <= boxes; ++box) {
        boxesHtml += QStringLiteral("<input type=\"checkbox\" name=\"servizi\" value=\"s%1\"> %1\r\n").arg(box);
        lines << QStringLiteral("servizi=s%1").arg(box);
    }
    const QString text =
        QStringLiteral("<% begin %><html><body><form>\r\n%1</form></body></html><% end. %>").arg(boxesHtml);
    view->LoadTemplate(text);
    const double restore = medianSeconds(3, [&] { view->RestorePostData(lines); });
    std::printf("%5d check boxes of one name: restored in %.3f s\n", boxes, restore);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TScriptModule module;
    ScriptModule = &module;
    for (int rows : {50, 500})
        measure(rows);
    for (int boxes : {500, 2000})
        measureCheckBoxGroup(boxes);
    ScriptModule = nullptr;
    return 0;
}
