// libFuzzer target: any bytes as a report template, read and, when it reads, laid out without
// data. A faulty template must end as an error, never as a crash.

#include "report/Report.h"
#include "sysutils/Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    report::Report report;
    try {
        report.loadFromText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                            QStringLiteral("Fuzz.fr3"));
        report.prepare();
    } catch (const sysutils::Exception&) {
    }
    return 0;
}
