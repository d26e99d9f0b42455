// Sends a guest file of 400 000 faulty lines (each with the sex digit 0) with a progress
// handler, as the transfer dialog does, and prints the time, the peak memory of the process
// and the size of the error text that the error window then shows.

#include "BenchDatabase.h"
#include "data/DMSQL.h"
#include "data/UDMClient.h"
#include "sysutils/Exception.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int lineCount = 400000;

QByteArray faultyLine()
{
    QByteArray line(317, ' ');
    const auto put = [&line](int position, const QByteArray& text) { line.replace(position - 1, text.size(), text); };
    put(1, "17");
    put(3, "05/03/2014");
    put(93, "0");
    put(94, "01/01/1980");
    put(307, "ID-1");
    put(317, "2");
    return line + "\r\n";
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    createBenchDatabase(folder, 0);
    const QString path = folder.filePath(QStringLiteral("ospiti.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray line = faultyLine();
    for (int i = 0; i < lineCount; ++i)
        file.write(line);
    file.close();

    TDesktopSQLModule module;
    TOrvelClient client;
    OrvelClient = &client;
    module.OnMaxProgress = [](int) {};
    module.OnProgress = [](int, bool&) {};
    const long before = peakKilobytes();
    QElapsedTimer timer;
    timer.start();
    qsizetype characters = 0;
    try {
        module.OspitiSendProvinciaFromFile(path);
    } catch (const sysutils::Exception& error) {
        characters = error.message().size();
    }
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%d faulty lines checked in %.2f s; peak memory %.0f MB (%.0f MB before); error text of %lld "
                "characters\n",
                lineCount, seconds, peakKilobytes() / 1024.0, before / 1024.0, static_cast<long long>(characters));
    OrvelClient = nullptr;
    return 0;
}
