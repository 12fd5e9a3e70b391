#pragma once
// Helpers for recurring widget chores of dialogs, settings pages and the main window: window
// geometry remembered per object name, centring, word-wrapped tool tips, combo box sizing, keeping
// hidden widgets' space, tidying menus and aligning grid layouts.
//
// Threads: GUI thread only.
#include <QRect>
#include <QString>

#include <vector>

class QComboBox;
class QFont;
class QGridLayout;
class QLayout;
class QWidget;

/// Widgets left alone by the recursive helpers: sorted by pointer value (searched by binary search).
using ExcludedWidgets = std::vector<const QWidget*>;

// ---- geometry persistence (QSettings of the application, group = the widget's objectName) ----
/// Restores the "geometry" key; false when it is missing.
bool restoreWidgetGeometry(QWidget* w);
void saveWidgetGeometry(QWidget* w);
/// restoreWidgetGeometry, else centres w on its screen once the event loop turns; then adjustSize.
void restoreGeometryOrCenter(QWidget* w);

// ---- placement ----
/// Centres w in its screen's available area; nothing when w has no parent object or no screen.
void centerOnScreen(QWidget* w);
/// Centres window's frame over reference's frame.
void centerOver(QWidget* reference, QWidget* window);
/// Gives the window's frame the size of r (less the menu-bar strip when allowForMenuBar), moving it
/// first to the top-left of its screen's available area when moveToOrigin.
void fitFrameToRect(QWidget* window, QRect r, bool allowForMenuBar, bool moveToOrigin);

// ---- tool tips ----
QString richTextToolTip(const QString& text);
/// A plain (tag-free) tool tip becomes rich text, so that Qt word-wraps it.
void wrapToolTip(QWidget* w);
/// wrapToolTip on every descendant of root (not on root itself).
void wrapToolTipsRecursively(QWidget* root);

// ---- combo boxes ----
int comboArrowWidth(QWidget* combo);
/// Minimum width: arrow + widest item text + the width of "m".
void fitComboBoxToContents(QComboBox* combo);
void setComboBoxPadding(QWidget* combo);

// ---- layouts and visibility ----
void setRetainSizeWhenHidden(QWidget* w, bool retain, bool hide);
/// Widest size hint of the widgets in column 0 (0 when none).
int firstColumnWidth(QGridLayout* layout);
/// Both layouts' column 0 get the larger firstColumnWidth as minimum width.
void equalizeFirstColumnWidths(QGridLayout* a, QGridLayout* b);
/// Does nothing on this platform (callers pass a label and the field beside it).
void adjustWidgetPair(QWidget* label, QWidget* field);
void activateLayoutRecursively(QLayout* layout);
/// Children first, then root's own layout.
void activateLayoutsRecursively(QWidget* root);
/// w and every descendant not excluded get their current size as fixed size.
void freezeSizesRecursively(QWidget* w, const ExcludedWidgets* excluded);
/// w and every descendant not excluded and not a NumericEditWidget lose their fixed size.
void releaseSizesRecursively(QWidget* w, const ExcludedWidgets* excluded);
void setFontRecursively(QWidget* w, const QFont& font, const ExcludedWidgets* excluded);

// ---- menus ----
/// Removes (and deletes) leading separators, runs of separators and a trailing separator.
void removeRedundantSeparators(QWidget* w);

// ---- native window tweaks: nothing to do on this platform ----
void disableWindowAnimation(QWidget* w);
void resetCursorRects(QWidget* w);
void disableResizeAnimation();
