#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Answers the next modal window of the given class that opens while this object lives: the
// action runs from inside the window's own event loop, so that a test can look at a window
// that a command opens and close it. answered() tells whether it ran.
template <typename Window> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Window*)> action)
        : state_(std::make_shared<State>())
    {
        state_->action = std::move(action);
        watch(state_);
    }
    ~ModalAnswer() { state_->active = false; }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool answered() const { return state_->answered; }

private:
    struct State {
        std::function<void(Window*)> action;
        bool active = true;
        bool answered = false;
    };

    // Looks once per turn of whichever event loop runs.
    static void watch(const std::shared_ptr<State>& state)
    {
        QTimer::singleShot(0, [state] {
            if (!state->active)
                return;
            if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
                state->active = false;
                state->answered = true;
                state->action(window);
            } else {
                watch(state);
            }
        });
    }

    std::shared_ptr<State> state_;
};
