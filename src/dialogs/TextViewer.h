#pragma once
// TextViewer: a small modal window that shows one text file read-only (the support form's settings
// file and log file). A file that cannot be read leaves the window empty under "Text Viewer".
//
// Threads: main thread only.
#include <QDialog>

class QTextEdit;

class TextViewer : public QDialog
{
    Q_OBJECT
public:
    explicit TextViewer(QWidget* parent);

    /// Reads the whole file (UTF-8, byte-order mark honoured); on success the title and the
    /// window's file path become the path and the text is shown. Nothing changes on failure.
    void loadFile(const QString& path);

    QTextEdit* textEdit = nullptr;
};
