/*
 * Copies the action's text, icon, tips, enabled state and visibility onto the button now and on
 * each changed signal, and triggers the action on every click; both connections have the button as
 * context, so they end with the button.
 */
#include "widgets/ButtonAction.h"

#include <QAbstractButton>
#include <QAction>

namespace widgets {

void bindButtonToAction(QAbstractButton* button, QAction* action)
{
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setToolTip(action->toolTip());
        button->setStatusTip(action->statusTip());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

} // namespace widgets
