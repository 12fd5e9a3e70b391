#include "dialogs/export/ExportFormParts.h"

#include "dialogs/SettingsCheckBox.h"
#include "dialogs/options/OSXHelpButton.h"
#include "dialogs/customize/FormNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using FormNaming::named;

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("ExportDialogBase", source);
}

} // namespace

ExportOutputFileGroup ExportOutputFileGroup::build(QWidget* parent, const QString& title)
{
    ExportOutputFileGroup g;
    g.box = named(new QGroupBox(title, parent), "m_outputFileGroupBox");
    auto* grid = new QGridLayout(g.box);
    grid->setSpacing(5);
    grid->setContentsMargins(9, 6, 9, 9);
    g.folderLabel = named(new QLabel(text("Output Folder:"), g.box), "label_OutputFolder");
    g.folder = named(new QComboBox(g.box), "m_outputFolderControl");
    g.folder->setEditable(true);
    g.folder->setInsertPolicy(QComboBox::NoInsert);
    g.folder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g.selectFolder = named(new QPushButton(QStringLiteral("..."), g.box), "m_selectOutputFolderControl");
    g.selectFolder->setMaximumWidth(30);
    grid->addWidget(g.folderLabel, 0, 0);
    grid->addWidget(g.folder, 0, 1);
    grid->addWidget(g.selectFolder, 0, 2);
    auto* folderOptions = new QHBoxLayout();
    folderOptions->setSpacing(20);
    g.useRecordingFolder =
        named(new QCheckBox(text("use location of current recording"), g.box), "m_useRecordingFolderControl");
    g.openFolder = named(new SettingsCheckBox(g.box), "m_openDestFolder");
    g.openFolder->setText(text("open folder on export"));
    folderOptions->addWidget(g.useRecordingFolder);
    folderOptions->addWidget(g.openFolder);
    folderOptions->addStretch();
    grid->addLayout(folderOptions, 1, 1, 1, 2);
    g.fileNameLabel = named(new QLabel(text("File Name:"), g.box), "label_FileName");
    g.fileName = named(new QLineEdit(g.box), "m_fileNameCtrl");
    g.selectFileName = named(new QPushButton(QStringLiteral("..."), g.box), "m_selectFilenameControl");
    g.selectFileName->setMaximumWidth(30);
    grid->addWidget(g.fileNameLabel, 3, 0);
    grid->addWidget(g.fileName, 3, 1);
    grid->addWidget(g.selectFileName, 3, 2);
    g.useFileName = named(new QCheckBox(text("use name of current recording"), g.box), "m_useFilenameControl");
    grid->addWidget(g.useFileName, 4, 1, 1, 2);
    return g;
}

ExportButtonRow ExportButtonRow::build(QWidget* parent)
{
    ExportButtonRow row;
    row.layout = new QHBoxLayout();
    row.layout->setSpacing(12);
    row.keepOpen = named(new SettingsCheckBox(parent), "m_keepDialogOpen");
    row.keepOpen->setText(text("keep dialog open"));
    row.exportNow = named(new QPushButton(text("Export Now"), parent), "m_exportNowButton");
    row.exportNow->setDefault(true);
    row.helpText = named(new QPushButton(text("Help"), parent), "m_helpButtonWin");
    row.helpRound = named(new OSXHelpButton(parent), "m_helpButtonMac");
    row.layout->addWidget(row.keepOpen);
    row.layout->addStretch();
    row.layout->addWidget(row.exportNow);
    row.layout->addWidget(row.helpText);
    row.layout->addWidget(row.helpRound);
    return row;
}
