#pragma once
// Hooks of the application's proxy styles that paint toolbar buttons in colours that suit the
// current light or dark scheme. GUI thread only.
#include <QStyle>

class QPainter;
class QPalette;
class QProxyStyle;
class QStyleOptionComplex;
class QWidget;

// Recolours the selection roles of a palette for a toolbar button: Accent and Highlight become
// RGB (72, 76, 99) when the palette's Window colour (current group) has an HSL lightness below 128,
// RGB (184, 192, 230) otherwise, and HighlightedText opaque white, in every colour group.
void prepareToolBarPalette(QPalette& palette);

// Paints a checked tool button that sits in a QToolBar: a rounded highlight (radius 4 px, inset half
// a pixel) in the toolbar palette's Highlight colour, then the base style's button on top without
// its own checked or pressed look. Returns true when it painted, in which case the calling style must
// not paint the control again; false (nothing painted) when any pointer is null, the control is not
// CC_ToolButton, the option is not a tool-button option (SO_ToolButton, version >= 1) in State_On,
// or the widget's parent is not a QToolBar.
bool drawCheckedToolButton(QProxyStyle* style, QStyle::ComplexControl control,
                           const QStyleOptionComplex* option, QPainter* painter,
                           const QWidget* widget);

class QStyleOption;
class QStyleOptionToolButton;

// Prepares a tool-button option of a button inside a QToolBar for a proxy style: copies the option
// into `out` with the toolbar palette (prepareToolBarPalette), ButtonText from the option's Active
// group (Disabled group when the button is disabled), and, for an enabled unchecked button that is
// pressed or hovered, a translucent Button overlay: pressed black alpha 66 (light window) or 125
// (dark window), hovered black alpha 28 (light) or white alpha 40 (dark). False (out untouched)
// for anything that is not a tool-button option of a toolbar button.
bool prepareCheckedToolButtonOption(const QStyleOption* option, const QWidget* widget,
                                    QStyleOptionToolButton* out);

// A pressed toolbar button shifts its content by 1 pixel: for PM_ButtonShiftHorizontal/Vertical of
// a sunken tool-button option of a button inside a QToolBar, writes 1 to `out` and returns true;
// otherwise returns false and leaves `out` alone.
bool toolBarButtonShift(int metric, const QStyleOption* option, const QWidget* widget, int* out);
