/*
 * Ties QActions to their commands and to one state routine. The update runs when the thread's
 * event dispatcher is about to block, and execute runs it again before a command.
 */
#include "widgets/ActionList.h"

#include "widgets/Failure.h"

#include <QAbstractEventDispatcher>
#include <QAction>

namespace widgets {

ActionList::ActionList(QObject* parent)
    : QObject(parent)
{
    // Without a dispatcher on this thread, the update runs only through execute or a direct call.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ActionList::update);
}

void ActionList::setUpdate(std::function<void()> update)
{
    update_ = std::move(update);
}

void ActionList::addAction(QAction* action, std::function<void()> execute)
{
    commands_.insert(action, std::move(execute));
    connect(action, &QAction::triggered, this, [this, action] { this->execute(action); });
    // Dropping a destroyed action's entry keeps deleted pointers out of the hash.
    connect(action, &QObject::destroyed, this, [this, action] { commands_.remove(action); });
}

void ActionList::update()
{
    // A failure box of the update waits in an event loop of its own, which would run the
    // update again.
    if (!update_ || updating_)
        return;
    updating_ = true;
    runGuarded(update_);
    updating_ = false;
}

void ActionList::execute(QAction* action)
{
    update();
    // A command the update just disabled or hid does not run.
    if (!action->isEnabled() || !action->isVisible())
        return;
    const auto command = commands_.value(action);
    if (command)
        runGuarded(command);
}

} // namespace widgets
