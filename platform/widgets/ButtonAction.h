#pragma once

class QAbstractButton;
class QAction;

namespace widgets {

// Lets a push button stand for an action: the action's text, image, hints, enabling and
// visibility, and a click that triggers it. (Tool buttons take the action itself.)
//
//     widgets::bindButtonToAction(ui->btApply, ui->acApply);
void bindButtonToAction(QAbstractButton* button, QAction* action);

} // namespace widgets
