#include "views/document/DocumentSaveUi.h"

#include "Engine/session/FileSession.h"

#include <QFileDialog>

namespace {
DocumentSaveUi* installed = nullptr;
} // namespace

QString DocumentSaveUi::getSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                        const QString& filters, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, startPath, filters, selectedFilter);
}

bool DocumentSaveUi::saveFile(QWidget* parent, FileSession* session, const std::string& utf8Path, bool cancelable,
                              bool& canceled)
{
    (void)parent;
    (void)cancelable;
    canceled = false;
    return session->renderToFile(utf8Path, nullptr, true);
}

bool DocumentSaveUi::saveProject(QWidget* parent, FileSession* session, const std::string& utf8Path, bool copyMedia,
                                 bool& canceled)
{
    (void)parent;
    canceled = false;
    return session->saveProject(utf8Path, nullptr, copyMedia);
}

void DocumentSaveUi::documentSaved(TarveloView* view, const QString& path, bool renamed)
{
    (void)view;
    (void)path;
    (void)renamed;
}

DocumentSaveUi& DocumentSaveUi::instance()
{
    static DocumentSaveUi builtIn;
    return installed != nullptr ? *installed : builtIn;
}

DocumentSaveUi* DocumentSaveUi::install(DocumentSaveUi* ui)
{
    DocumentSaveUi* before = installed;
    installed = ui;
    return before;
}

QString DocumentSaveUi::chooseMidiFile(QWidget* parent, const QString& startPath, const QString& filters)
{
    return getSaveFileName(parent, QObject::tr("Save"), startPath, filters, nullptr);
}

bool DocumentSaveUi::chooseProjectTarget(QWidget* parent, FileSession* session, const QString& startPath,
                                         QString& path, bool& copyMedia)
{
    (void)session;
    const QString filter = QObject::tr("Lumarel Project (*.lmproj)");
    QString selected = filter;
    path = getSaveFileName(parent, QObject::tr("Save Project As"), startPath, filter, &selected);
    copyMedia = false;
    return !path.isEmpty();
}
