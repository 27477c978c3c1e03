#pragma once

// The look of the system's own programs on Windows, shared by the editor and Setup: its native
// style, linked into the programs, and its sans-serif dialog font (Segoe UI; Tahoma where it is
// missing, as under Wine, whose default would otherwise be a thin serif). Elsewhere the platform's
// own look stays.

#include <QApplication>
#include <QFont>

namespace tacticon {

inline void UseNativeLook(QApplication& application) {
#ifdef _WIN32
    application.setStyle("windowsvista");
    QFont font = QApplication::font();
    font.setFamilies({"Segoe UI", "Tahoma", "MS Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    application.setFont(font);
#else
    (void)application;
#endif
}

} // namespace tacticon
