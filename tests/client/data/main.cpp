/*
 * Runs each registered test object in turn with the same arguments, deleting each one afterwards,
 * and exits with 1 if any of them reported a failure.
 */
#include <QCoreApplication>
#include <QtTest>

#include "tests.h"

#include <memory>

std::vector<std::function<QObject*()>>& testObjects()
{
    static std::vector<std::function<QObject*()>> objects;
    return objects;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (const auto& make : testObjects()) {
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
