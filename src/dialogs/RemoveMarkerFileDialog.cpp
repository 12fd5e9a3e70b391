#include "dialogs/RemoveMarkerFileDialog.h"

#include "core/IOPaths.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace RemoveMarkerFileDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("RemoveMarkerFileDialog", text);
}
} // namespace RemoveMarkerFileDialogDetail

RemoveMarkerFileDialog::RemoveMarkerFileDialog(QWidget* parent, const QString& path)
    : QDialog(parent)
{
    using RemoveMarkerFileDialogDetail::tr;
    setObjectName(QStringLiteral("RemoveMarkerDialog"));
    setWindowTitle(tr("Remove File / Marker List Entry"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_msgLabel = new QLabel(tr("What would you like to do with this file?"), this);
    m_msgLabel->setObjectName(QStringLiteral("m_msgLabel"));
    m_fileName = new QLabel(tr("filename"), this);
    m_fileName->setObjectName(QStringLiteral("m_fileName"));
    grid->addWidget(m_msgLabel, 0, 0);
    grid->addWidget(m_fileName, 1, 0);
    verticalLayout->addLayout(grid);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);

    // The label is rich text for the bold name; folder and name are escaped so that a name with
    // "<" or "&" shows as it is.
    const QFileInfo info(path);
    m_fileName->setText(QStringLiteral("%1<b>%2</b>")
                            .arg(IO::withTrailingSlash(IO::normalizeSlashes(info.absolutePath())).toHtmlEscaped(),
                                 info.fileName().toHtmlEscaped()));

    buttonBox->clear();
    removeEntryButton = buttonBox->addButton(tr("Remove list entry only"), QDialogButtonBox::ActionRole);
    deleteFileButton = buttonBox->addButton(tr("Delete file on disk"), QDialogButtonBox::DestructiveRole);
    standardCancelButton = buttonBox->addButton(QDialogButtonBox::Cancel);
    removeEntryButton->setAutoDefault(false);
    deleteFileButton->setAutoDefault(false);
    standardCancelButton->setDefault(true);

    disconnect(buttonBox, &QDialogButtonBox::accepted, this, nullptr);
    disconnect(buttonBox, &QDialogButtonBox::rejected, this, nullptr);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &RemoveMarkerFileDialog::onButtonClicked);
}

RemoveMarkerFileDialog::~RemoveMarkerFileDialog() = default;

void RemoveMarkerFileDialog::onButtonClicked(QAbstractButton* button)
{
    if (button == removeEntryButton) {
        choice = 1;
        accept();
    } else if (button == deleteFileButton) {
        choice = 2;
        accept();
    } else if (button == standardCancelButton) {
        choice = 0;
        reject();
    }
}
