#pragma once
// Message boxes that show their text as written. Qt's own static message-box functions guess
// whether a text is markup, and a file name or a system's reason inside the text can make the
// guess: a name holding "<b>" turns the rest of the text bold and drops its line breaks, so the
// reason runs into the name. Boxes whose text carries such outside words use these instead; the
// box is otherwise the one QMessageBox::warning or ::information shows (modal, same buttons).
//
// Threads: main thread only.
#include <QMessageBox>

class QString;
class QWidget;

namespace PlainTextMessageBox {

/// A warning box with `text` as plain text; the button pressed (Cancel when the box was closed
/// without one, as QMessageBox::warning answers).
QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

/// The same with the information icon.
QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace PlainTextMessageBox
