/*
 * Holds back user input for as long as an InputGate object lives: the constructor installs it as
 * an event filter on the whole application and the destructor removes it. eventFilter swallows the
 * event types isUserInput lists unless the receiver is the open object or lies below it in the
 * parent chain.
 */
#include "rpc/InputGate.h"

#include <QCoreApplication>
#include <QEvent>

namespace rpc {

namespace {

bool isUserInput(QEvent::Type type)
{
    // Only these types are held back; paint, timer, socket and other events pass.
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

InputGate::InputGate(QObject* open)
    : open_(open)
{
    // Without an application object there is nothing to filter.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

InputGate::~InputGate()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool InputGate::eventFilter(QObject* receiver, QEvent* event)
{
    // A window hands its input on to the widget it is for, which is judged in turn.
    if (!isUserInput(event->type()) || receiver->isWindowType())
        return false;
    // A child of the open object passes, such as a label inside the cancel button; with open_ null
    // the walk never matches and all input is dropped.
    for (const QObject* object = receiver; object; object = object->parent()) {
        if (object == open_)
            return false;
    }
    // True consumes the event: it is never delivered, not queued for later.
    return true;
}

} // namespace rpc
