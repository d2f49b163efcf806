// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

// The compiled-in pictures, handed out as drawn for the screen's scale and the palette, and the measure
// of contrast that picks a picture's variant.
namespace pictures {

// A compiled-in PNG picture. Read with its format named: no image plugin is loaded to guess it, which
// would cost start-up time for every picture.
QPixmap read(const QString& path);

// A compiled-in picture drawn at every scale from 1 to 3 in quarter steps (":/pictures/<stem>.png",
// "<stem>@1.25x.png" ... "<stem>@3x.png") and, where drawn, its disabled state ("<stem>-disabled..."):
// Qt hands out the one drawn for the screen's scale and never scales a picture. dark asks for the
// variant drawn for dark buttons ("<stem>-dark...", "<stem>-dark-disabled..."), where there is one.
QIcon icon(const QString& stem, bool dark = false);

// WCAG 2 contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);

// Whether a palette's buttons are dark: nearer black than white, so that a picture needs a light rim
// to stand out on them.
bool darkButtons(const QPalette& palette);

// The program's icon in the sizes drawn for windows, 16 to 64 pixels.
QIcon applicationIcon();

} // namespace pictures
