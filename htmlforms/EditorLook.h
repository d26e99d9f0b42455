#pragma once

#include <QColor>
#include <QWidget>

namespace htmlview {
struct TProperties;
}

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
