#pragma once

// The look of the system's own programs on Windows, shared by the editor and Setup: its native
// style, linked into the programs, and its sans-serif dialog font, Segoe UI. Under Wine Qt's own
// choice is a thin serif: Wine lists neither Segoe UI nor, where its own fonts are not installed,
// Tahoma, and only maps them to a sans-serif font of the host when asked for one by name, which
// Qt's font list does not do. So the font names that sans-serif font among the first Qt finds.
// Elsewhere the platform's own look stays.

#include <QApplication>
#include <QFont>

namespace tacticon {

inline void UseNativeLook(QApplication& application) {
#ifdef _WIN32
    application.setStyle("windowsvista");
    QFont font = QApplication::font();
    font.setFamilies(
        {"Segoe UI", "Tahoma", "Microsoft Sans Serif", "Arial", "Liberation Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    application.setFont(font);
#else
    (void)application;
#endif
}

} // namespace tacticon
