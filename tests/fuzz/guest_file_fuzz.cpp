// libFuzzer target: any bytes as a guest file, read line by line and checked line by line.
// A faulty line must end as an error entry, never as a crash.

#include "FuzzInput.h"
#include "data/GuestFileLine.h"
#include "sysutils/Exception.h"
#include "sysutils/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFile file(fuzzBytes(data, size));
    GuestFileLookups lookups;
    lookups.accommodationTypeName = [](int id) -> std::optional<QString> {
        return id >= 16 && id <= 20 ? std::optional<QString>(QStringLiteral("TIPO")) : std::nullopt;
    };
    lookups.comuneFromCodiceQuestura = [](const QString& code) { return code; };
    lookups.regioneFromProvincia = [](const QString& province) { return province; };
    lookups.siglaFromCodiceQuestura = [](const QString& code) { return code.left(2); };
    GuestFileLineReader reader(lookups);

    GuestFileErrors errors;
    sysutils::TextReader lines(file.path());
    int number = 0;
    while (const std::optional<QString> line = lines.readLine()) {
        ++number;
        if (line->isEmpty())
            continue;
        try {
            reader.read(*line, number);
        } catch (const sysutils::Exception& error) {
            errors.add(number, error.message(), error.kindName());
        }
    }
    errors.text();
    return 0;
}
