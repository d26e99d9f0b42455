#pragma once

#include <litehtml/litehtml.h>

#include <QByteArray>

namespace htmlview {

// Bounds that keep the parse and the layout of a page short whatever a server sends. The parser
// and the layout engine slow down without end, and finally overflow the stack, on pages that
// nest thousands of elements; tables, inline blocks and floats are laid out more than once for
// each level that holds them.

// Raises an Exception when the page's text is too large or may nest too deeply to be parsed.
// The nesting is estimated from the tags: how many elements can be open at once, counting the
// text styles that the parser reopens after an element closes them.
void CheckPageSource(const QByteArray& utf8);

// Raises an Exception when the parsed page nests too deeply or its repeatedly laid-out boxes
// nest so that the layout would take too long.
void CheckPageTree(const litehtml::element::ptr& root);

} // namespace htmlview
