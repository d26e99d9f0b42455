#pragma once

#include <QString>

namespace fonts {

// The windows and layouts name Windows fonts. Each one is mapped, whatever else the machine has
// installed, to a font the set-up installs: "Arial", "Times New Roman" and "Courier New" to their
// metric twins Liberation Sans, Serif and Mono; "Tahoma" to Wine's Tahoma (same metrics), or
// DejaVu Sans without it; "Segoe UI" and "Candara", which have no free twin, to DejaVu Sans.

// The family that prints for a design family; any other family is returned unchanged.
QString standIn(const QString& family);

// Makes every font that names a design family (windows, style sheets, HTML pages) use its
// stand-in. Needs the application object; called once at start-up by both programs.
void mapDesignFonts();

} // namespace fonts
