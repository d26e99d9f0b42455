/*
 * Helpers that give the editors of a page's controls their tag's font, border, colour and starting
 * size. They work on any QWidget and branch on its concrete kind.
 */
#include "EditorLook.h"

#include "htmlview/TFormControlObj.h"
#include "htmlview/TProperties.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

void ApplyTagStyle(QWidget* editor, const htmlview::TProperties& Prop)
{
    editor->setFont(Prop.Font);
    // With HasBorder set, the editor's own frame is dropped. The widget is tried as a line edit,
    // then a frame, then a spin box; any other kind keeps its frame.
    if (!Prop.HasBorder)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setFrame(false);
    else if (auto* frame = qobject_cast<QFrame*>(editor))
        frame->setFrameShape(QFrame::NoFrame);
    else if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(editor))
        spinBox->setFrame(false);
}

bool HasFrame(const QWidget* editor)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->hasFrame();
    if (const auto* frame = qobject_cast<const QFrame*>(editor))
        return frame->frameShape() != QFrame::NoFrame;
    if (const auto* spinBox = qobject_cast<const QAbstractSpinBox*>(editor))
        return spinBox->hasFrame();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->hasFrame();
    // A widget of none of these kinds counts as framed.
    return true;
}

void SetEditorColor(QWidget* editor, const QColor& color)
{
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, color);
    // Both the Base and Button roles are set, so editors that fill with either role take the
    // colour. EditorColor reads back only Base.
    palette.setColor(QPalette::Button, color);
    editor->setPalette(palette);
}

QColor EditorColor(const QWidget* editor)
{
    return editor->palette().color(QPalette::Base);
}

int ScrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int BoundedExtent(qint64 pixels)
{
    // The clamp happens in 64 bits before narrowing: -5 gives 0, and anything above
    // MaxControlExtent gives MaxControlExtent.
    return static_cast<int>(std::clamp<qint64>(pixels, 0, htmlview::MaxControlExtent));
}

int StartWidth(const htmlview::TFormControlObj& control, QWidget* editor, int placeholder,
               const std::function<qint64()>& natural)
{
    if (control.PercentWidth) {
        // Only x is changed, far to the left off the page; y is kept until the layout sizes and
        // places the editor.
        editor->move(-4000, editor->y());
        return placeholder;
    }
    // A tag width under 10 counts as unset: FWidth 8 uses natural(), and FWidth 120 gives 120.
    return BoundedExtent(control.FWidth >= 10 ? control.FWidth : natural());
}

void GroupAlone(QAbstractButton* button)
{
    // The group is a child of the button, so it is deleted with it. Being non-exclusive, the group
    // lets the button be unchecked freely.
    auto* group = new QButtonGroup(button);
    group->setExclusive(false);
    group->addButton(button);
}
