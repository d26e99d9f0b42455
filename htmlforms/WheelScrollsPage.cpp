/*
 * Installs a filter, owned by the editor, that swallows wheel events reaching an unfocused editor
 * and resends them to the viewport of its nearest enclosing scroll area, so the page scrolls
 * instead.
 */
#include "WheelScrollsPage.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class WheelToPage : public QObject {
public:
    explicit WheelToPage(QWidget* editor)
        : QObject(editor)
        , editor_(editor)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A focused editor takes the wheel as usual, and every other kind of event passes through
        // untouched.
        if (event->type() != QEvent::Wheel || editor_->hasFocus())
            return false;
        if (QAbstractScrollArea* page = enclosingScrollArea())
            QCoreApplication::sendEvent(page->viewport(), event);
        // The event is consumed even when no scroll area encloses the editor, so an unfocused
        // editor never reacts to the wheel.
        return true;
    }

private:
    QAbstractScrollArea* enclosingScrollArea() const
    {
        for (QWidget* widget = editor_->parentWidget(); widget; widget = widget->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
                return area;
        return nullptr;
    }

    QWidget* editor_;
};

} // namespace

void ScrollPageUnlessFocused(QWidget* editor)
{
    if (editor->focusPolicy() == Qt::WheelFocus)
        editor->setFocusPolicy(Qt::StrongFocus);
    auto* filter = new WheelToPage(editor);
    editor->installEventFilter(filter);
    // A scroll-area editor receives wheel events on its viewport, so the same filter watches that
    // too.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(editor))
        area->viewport()->installEventFilter(filter);
}
