// Every script under scripts/ run through our engine with the runner's set-up, compared with
// what the reference engine's runner wrote for it (NAME.ref), or with NAME.sound where the
// reference is wrong and our engine does the sound thing (the script's header says why).
// The byte-code position of a run error is our own; the procedure number and the row and
// column are compared.

#include "ScriptRunner.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString scriptsFolder()
{
    return qEnvironmentVariable("ORVEL_SOURCE_DIR") + QStringLiteral("/tests/platform/pascalscript/scripts");
}

struct Expected {
    int exitCode = -1;
    QByteArray err;
    QByteArray out;
};

// "exit N\nstderr N\n<bytes>\nstdout N\n<bytes>"
std::optional<Expected> readExpected(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    Expected expected;
    qsizetype at = 0;
    auto line = [&]() {
        const qsizetype end = data.indexOf('\n', at);
        const QByteArray text = data.mid(at, end - at);
        at = end + 1;
        return text;
    };
    auto block = [&](const char* label) {
        const QByteArray header = line();
        const qsizetype size = header.mid(qstrlen(label) + 1).toLongLong();
        const QByteArray bytes = data.mid(at, size);
        at += size;
        return bytes;
    };
    expected.exitCode = line().mid(5).toInt();
    expected.err = block("stderr");
    ++at;
    expected.out = block("stdout");
    return expected;
}

RunnerOptions optionsOf(const QByteArray& script)
{
    RunnerOptions options;
    const QByteArray first = script.left(script.indexOf('\n')).trimmed();
    if (!first.startsWith("// args:")) {
        options.rowCol = true;
        return options;
    }
    const QList<QByteArray> words = first.mid(8).simplified().split(' ');
    for (qsizetype k = 0; k < words.size(); ++k) {
        if (words[k] == "--rowcol")
            options.rowCol = true;
        else if (words[k] == "--call" && k + 1 < words.size())
            options.procedure = words[++k].toStdString();
    }
    return options;
}

// The run error line ends with the byte-code position, which only the reference knows.
QByteArray masked(QByteArray out, int exitCode)
{
    if (exitCode != 3)
        return out;
    static const QRegularExpression position(QStringLiteral(" at (\\d+)\\.\\d+( \\(\\d+:\\d+\\))?\\n$"));
    QString text = QString::fromLatin1(out);
    text.replace(position, QStringLiteral(" at \\1.#\\2\n"));
    return text.toLatin1();
}

} // namespace

class ScriptsTest : public QObject {
    Q_OBJECT

private slots:
    void script_data();
    void script();
};

void ScriptsTest::script_data()
{
    QTest::addColumn<QString>("path");
    const QString root = scriptsFolder();
    QStringList scripts;
    QDirIterator it(root, {QStringLiteral("*.pas")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        scripts << it.next();
    scripts.sort();
    QVERIFY2(!scripts.isEmpty(), qPrintable("no scripts under " + root));
    for (const QString& path : scripts)
        QTest::newRow(qPrintable(path.mid(root.size() + 1))) << path;
}

void ScriptsTest::script()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray script = file.readAll();
    const QString base = path.left(path.size() - 4);
    std::optional<Expected> expected = readExpected(base + QStringLiteral(".sound"));
    if (!expected)
        expected = readExpected(base + QStringLiteral(".ref"));
    QVERIFY2(expected.has_value(), "no reference output kept for the script");

    const RunnerOutput actual = runScript(script, optionsOf(script));
    const QByteArray out = QByteArray::fromStdString(actual.out);
    QCOMPARE(masked(out, actual.exitCode), masked(expected->out, expected->exitCode));
    QCOMPARE(QByteArray::fromStdString(actual.err), expected->err);
    QCOMPARE(actual.exitCode, expected->exitCode);
}

QTEST_GUILESS_MAIN(ScriptsTest)
#include "tst_scripts.moc"
