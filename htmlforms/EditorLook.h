#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace htmlview {
class TFormControlObj;
struct TProperties;
} // namespace htmlview

// How the editors of the page's controls take the look of their tag.

// The tag's font; and no border of the editor's own when the style draws one.
void ApplyTagStyle(QWidget* editor, const htmlview::TProperties& Prop);
// Whether the editor draws a border of its own.
bool HasFrame(const QWidget* editor);
void SetEditorColor(QWidget* editor, const QColor& color);
// The colour the editor's text area is filled with.
QColor EditorColor(const QWidget* editor);
int ScrollBarWidth();
// A control's width or height, at most MaxControlExtent.
int BoundedExtent(qint64 pixels);
// Puts the button in a group of its own: a button without a group makes Qt search every widget
// of its parent, the whole page, each time it is unchecked.
void GroupAlone(QAbstractButton* button);
// The width an editor starts the layout with: the placeholder when the tag gives the width in
// percent (the layout sets it, the editor waits off the page meanwhile), the tag's width from 10
// pixels on, else the natural width, computed only then; at most MaxControlExtent.
int StartWidth(const htmlview::TFormControlObj& control, QWidget* editor, int placeholder,
               const std::function<qint64()>& natural);
