// libFuzzer target: any bytes as a guest file, read line by line and checked line by line.
// A faulty line must end as an error entry, never as a crash.

#include "data/GuestFileLine.h"
#include "sysutils/Exception.h"
#include "sysutils/TextReader.h"

#include <QFile>
#include <QTemporaryFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    GuestFileLookups lookups;
    lookups.accommodationTypeName = [](int id) -> std::optional<QString> {
        return id >= 16 && id <= 20 ? std::optional<QString>(QStringLiteral("TIPO")) : std::nullopt;
    };
    lookups.comuneFromCodiceQuestura = [](const QString& code) { return code; };
    lookups.regioneFromProvincia = [](const QString& province) { return province; };
    lookups.siglaFromCodiceQuestura = [](const QString& code) { return code.left(2); };
    GuestFileLineReader reader(lookups);

    sysutils::TextReader lines(file.fileName());
    int number = 0;
    while (const std::optional<QString> line = lines.readLine()) {
        ++number;
        if (line->isEmpty())
            continue;
        try {
            reader.read(*line, number);
        } catch (const sysutils::Exception& error) {
            GuestFileErrorEntry(number, error.message(), error.kindName());
        }
    }
    return 0;
}
