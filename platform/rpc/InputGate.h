#pragma once

#include <QObject>
#include <QPointer>

namespace rpc {

// While it lives, user input (keys, mouse, wheel, touch, shortcuts, drops) reaches only the
// open object and its children, such as a button that cancels the wait; all other input is
// dropped. Windows keep painting, and input given meanwhile does not run once the wait ends.
class InputGate : public QObject {
public:
    explicit InputGate(QObject* open);
    ~InputGate() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QPointer<QObject> open_;
};

} // namespace rpc
