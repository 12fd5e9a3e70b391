#include "Engine/filestore/ClipboardManager.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>

namespace ClipboardManagerDetail {
const char* const audioTypes[] = {"audio/wav", "audio/x-wav"};
}

bool ClipboardManager::hasAudio(QString* identity)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    for (const char* type : ClipboardManagerDetail::audioTypes) {
        if (!data->hasFormat(QString::fromLatin1(type)))
            continue;
        if (identity)
            *identity = QString::fromLatin1(
                QCryptographicHash::hash(data->data(QString::fromLatin1(type)), QCryptographicHash::Sha1).toHex());
        return true;
    }
    return false;
}
