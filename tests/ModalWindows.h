#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs the action on the next modal window of the given class once it shows, from inside the
// window's own event loop, so that a test can look at it and close it. Until such a window is
// open the action waits, a bounded number of event-loop turns: tests check that it ran.
template <typename Window> void whenModal(std::function<void(Window*)> action, int turnsLeft = 1000)
{
    QTimer::singleShot(0, [action = std::move(action), turnsLeft]() mutable {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()))
            action(window);
        else if (turnsLeft > 0)
            whenModal<Window>(std::move(action), turnsLeft - 1);
    });
}
