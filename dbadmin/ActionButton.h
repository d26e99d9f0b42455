#pragma once

class QAbstractButton;
class QAction;

// Lets a button stand for an action: the action's text, icon, hint and enabling, and a
// click that triggers it.
void BindButtonToAction(QAbstractButton* button, QAction* action);
