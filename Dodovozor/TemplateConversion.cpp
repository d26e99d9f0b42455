/*
 * Turns a server-page template into script source. Text outside the markers becomes Print calls
 * built by WriteLiteralAsPrint, and text between an open and a close marker is copied as code.
 * Code that starts with the echo marker is wrapped in its own Print call. ServerPageToScript fixes
 * the markers as <%, %> and =. ConvertTemplate walks the template once with a position that only
 * moves forward, and an open marker with no close after it makes the rest of the template code.
 */
#include "Dodovozor/TemplateConversion.h"

#include "Dodovozor/DmScript.h"

void WriteLiteralAsPrint(QString& script, QStringView aTemplate, qsizetype first, qsizetype last)
{
    if (last < first)
        return;
    script += u"Print(";
    // quoted says whether a '...' run is open, so parts join without any operator: a'b followed by
    // a line feed gives Print('a''b'#10); and then one line break.
    bool quoted = false;
    int lineFeeds = 0;
    // A control character closes the quoted run and follows it as a character code.
    auto code = [&](QStringView text) {
        if (quoted)
            script += u'\'';
        quoted = false;
        script += text;
    };
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = aTemplate[i];
        switch (c.unicode()) {
        case u'\t':
            code(u"#9");
            break;
        case u'\n':
            code(u"#10");
            ++lineFeeds;
            break;
        case u'\r':
            code(u"#13");
            break;
        // Inside a run a quote is doubled. Outside a run it opens one and adds the doubled quote,
        // three characters in all, so a lone ' gives Print('''');.
        case u'\'':
            script += quoted ? u"''" : u"'''";
            quoted = true;
            break;
        default:
            if (!quoted)
                script += u'\'';
            quoted = true;
            script += c;
        }
    }
    if (quoted)
        script += u'\'';
    script += u");";
    for (int k = 0; k < lineFeeds; ++k)
        script += u"\r\n";
}

void WriteCodeSpan(QString& script, QStringView aTemplate, qsizetype start, qsizetype count)
{
    if (count > 0 && start >= 0 && start < aTemplate.size())
        script += aTemplate.mid(start, std::min(count, aTemplate.size() - start));
}

void WriteCodeToEnd(QString& script, QStringView aTemplate, qsizetype start)
{
    if (start >= 0 && start < aTemplate.size())
        script += aTemplate.mid(start);
}

QString TScriptModule::ServerPageToScript(const QString& aTemplate)
{
    return ConvertTemplate(aTemplate, QStringLiteral("<%"), QStringLiteral("%>"), QStringLiteral("="));
}

QString TScriptModule::ConvertTemplate(const QString& aTemplate, const QString& openMarker, const QString& closeMarker,
                                       const QString& echoMarker)
{
    QString script;
    // A capacity guess of the template plus a quarter, for quotes, codes and Print wrappers; the
    // string still grows past it if needed.
    script.reserve(aTemplate.size() + aTemplate.size() / 4 + 16);
    const QStringView text(aTemplate);
    qsizetype position = 0;
    while (true) {
        // An empty open marker would be found everywhere: the template is then all literal.
        const qsizetype open = openMarker.isEmpty() ? -1 : text.indexOf(openMarker, position);
        if (open < 0) {
            WriteLiteralAsPrint(script, text, position, text.size() - 1);
            break;
        }
        // open - 1 as last stops the literal just before the marker; a marker at the current
        // position writes nothing here.
        WriteLiteralAsPrint(script, text, position, open - 1);
        position = open + openMarker.size();
        // With <%= x %>, position lands after <%, the = is found, and Print( is written and
        // skipped. The span " x " is then copied and closed with );, giving Print( x );.
        const bool echo = !echoMarker.isEmpty() && text.mid(position).startsWith(echoMarker);
        if (echo) {
            script += u"Print(";
            position += echoMarker.size();
        }
        const qsizetype close = text.indexOf(closeMarker, position);
        if (close >= 0)
            WriteCodeSpan(script, text, position, close - position);
        else
            WriteCodeToEnd(script, text, position);
        if (echo)
            script += u");";
        // An unclosed block has already taken the rest of the template, so nothing is left to
        // scan.
        if (close < 0)
            break;
        position = close + closeMarker.size();
    }
    return script;
}
