// Loads a capacity-style form of 500 controls into the HTML viewer with the program's form
// controls, lays it out and paints the whole page, and prints the times (target: under 0.3 s).
// Then builds a page of 2000 radio buttons of one name and clicks through them.

#include "FormControlFactory.h"
#include "htmlview/TFormControlObj.h"
#include "htmlview/THtmlViewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// Rows of five controls each: a number, a drop-down, a check box, a date, and a radio button (two
// rows make a group) or, every tenth row, a text area.
QString formOf(int rows)
{
    QString html = QStringLiteral("<html><body><h1>Consistenza</h1><form><table border=1 width=100%>");
    for (int row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr><td>Riga %1</td><td><input name=n%1 size=5 value=%1></td>"
                               "<td><select name=s%1><option value=A>Albergo<option value=B selected>B&amp;B"
                               "<option value=C>Campeggio</select></td>"
                               "<td><input type=checkbox name=c%1 checked> servizio</td>"
                               "<td><input type=datetime name=d%1 value=2024-03-15></td><td>")
                    .arg(row);
        html += row % 10 == 0 ? QStringLiteral("<textarea name=t%1 rows=2 cols=20>Nota</textarea>").arg(row)
                              : QStringLiteral("<input type=radio name=r%1 value=%2> scelta").arg(row / 2).arg(row);
        html += QStringLiteral("</td></tr>");
    }
    return html + QStringLiteral("</table><input type=submit value=Invia></form></body></html>");
}

// Loads, lays out and paints the form of the given rows; prints the times.
void measure(int rows)
{
    const QString html = formOf(rows);
    htmlview::THtmlViewer viewer;
    viewer.ControlFactory = AddFormControl;
    viewer.resize(1000, 700);
    viewer.show();
    QElapsedTimer timer;
    timer.start();
    viewer.LoadFromString(html);
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    const qint64 paintStart = timer.nsecsElapsed();
    QImage page(viewer.PagePanelWidget()->size(), QImage::Format_RGB32);
    viewer.PagePanelWidget()->render(&page);
    const double paintSeconds = (timer.nsecsElapsed() - paintStart) / 1e9;
    std::printf("%5zu controls: loaded and laid out in %.3f s, page of %dx%d painted in %.3f s, %.3f s in all%s\n",
                viewer.SectionList().FormControlList.size(), loadSeconds, page.width(), page.height(), paintSeconds,
                loadSeconds + paintSeconds, rows == 100 ? " (target: under 0.3 s)" : "");
}

// A page whose radio buttons all share one name, the middle one checked; prints the time of the
// build and of one click.
void measureRadioGroup(int radios)
{
    QString html = QStringLiteral("<form>");
    for (int i = 0; i < radios; ++i)
        html += QStringLiteral("<input type=radio name=%1 value=%2%3>")
                    .arg(i % 2 ? QStringLiteral("Scelta") : QStringLiteral("SCELTA"))
                    .arg(i)
                    .arg(i == radios / 2 ? QStringLiteral(" checked") : QString());
    html += QStringLiteral("</form>");
    htmlview::THtmlViewer viewer;
    viewer.ControlFactory = AddFormControl;
    viewer.resize(1000, 700);
    QElapsedTimer timer;
    timer.start();
    viewer.LoadFromString(html);
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    const auto& controls = viewer.SectionList().FormControlList;
    constexpr int clicks = 200;
    const qint64 clickStart = timer.nsecsElapsed();
    for (int i = 0; i < clicks; ++i)
        static_cast<QAbstractButton*>(controls[size_t(i * 7919) % controls.size()]->TheControl())->click();
    const double clickMilliseconds = (timer.nsecsElapsed() - clickStart) / 1e6 / clicks;
    std::printf("%5d radios of one name: page built in %.3f s, a click in %.3f ms\n", radios, loadSeconds,
                clickMilliseconds);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    measure(100);
    std::printf("For comparison, ten times as many:\n");
    measure(1000);
    measureRadioGroup(2000);
    return 0;
}
