/*
 * Lets each test file register its class with one line, so main runs them all without keeping a
 * list of its own.
 */
#pragma once

#include <QObject>
#include <functional>
#include <vector>

// The test classes of this executable register themselves here.
std::vector<std::function<QObject*()>>& testObjects();

// The static initialiser runs before main. The function-local vector exists before any file's
// registration runs.
#define REGISTER_TEST(Class)                                                                                           \
    static const bool registered##Class = [] {                                                                         \
        testObjects().push_back([] { return new Class; });                                                             \
        return true;                                                                                                   \
    }()
