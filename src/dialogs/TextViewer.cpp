#include "dialogs/TextViewer.h"

#include "core/IOFileContents.h"

#include <QCoreApplication>
#include <QTextEdit>
#include <QVBoxLayout>

TextViewer::TextViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TextViewer"));
    setWindowTitle(QCoreApplication::translate("TextViewer", "Text Viewer"));
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) &
                   ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(textEdit);
    resize(760, 520);
}

void TextViewer::loadFile(const QString& path)
{
    QString text;
    if (!IO::readTextFile(path, text))
        return;
    setWindowTitle(path);
    setWindowFilePath(path);
    textEdit->setPlainText(text);
}
