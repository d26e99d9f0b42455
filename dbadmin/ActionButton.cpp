/*
 * Copies the action's text, icon, tooltip and enabling onto the button, keeps the enabling in
 * step, and makes a click trigger the action.
 */
#include "dbadmin/ActionButton.h"

#include <QAbstractButton>
#include <QAction>

void BindButtonToAction(QAbstractButton* button, QAction* action)
{
    button->setText(action->text());
    button->setIcon(action->icon());
    button->setToolTip(action->toolTip());
    button->setEnabled(action->isEnabled());
    // Only the enabling follows later changes; the text, icon and tooltip are copied once.
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}
