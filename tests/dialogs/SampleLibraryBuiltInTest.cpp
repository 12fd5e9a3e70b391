// The sample library as built: the catalogue compiled into the program lists the media the build
// wrote beside the program's translations, in English and German, and with no setting the library
// fetches from that folder's file URL, so it works offline; a broken local copy is fetched again
// from there, by the store (Qt carrier) and by the dialog (curl carrier).
#include "Engine/network/NetworkServiceSettings.h"
#include "Engine/network/SampleCatalog.h"
#include "common/TestMain.h"
#include "dialogs/SampleLibraryDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

namespace SampleLibraryBuiltInTest_detail {

const QString catalogResource = QStringLiteral(":/sampleLibrary/catalog.json");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// The sample `id` of `catalog`, or null.
const SampleCatalog::Sample* sampleById(const SampleCatalog& catalog, const QString& id)
{
    for (const SampleCatalog::Sample& s : catalog.samples)
        if (s.id == id)
            return &s;
    return nullptr;
}

} // namespace SampleLibraryBuiltInTest_detail

using namespace SampleLibraryBuiltInTest_detail;

TEST(SampleLibraryBuiltIn, TheCatalogueListsTheBuildsMediaInEnglishAndGerman)
{
    QSettings().remove("NetworkServices");
    struct Case
    {
        const char* language;
        const char* title;
    };
    for (const Case& c : {Case{"en", "Vowel /a/ with vibrato (A3)"}, Case{"de", "Vokal /a/ mit Vibrato (A3)"},
                          Case{"pt", "Vowel /a/ with vibrato (A3)"}}) {
        SCOPED_TRACE(c.language);
        SampleCatalog catalog;
        ASSERT_TRUE(catalog.loadFromFile(catalogResource, c.language));
        EXPECT_EQ(catalog.catalogVersion, 1);
        ASSERT_EQ(catalog.samples.size(), 5);
        EXPECT_EQ(catalog.samples[0].id, "vowel_a_vibrato");
        EXPECT_EQ(catalog.samples[0].title, QString::fromUtf8(c.title));
        for (const SampleCatalog::Sample& s : catalog.samples) {
            EXPECT_FALSE(s.description.isEmpty()) << s.id.toStdString();
            EXPECT_EQ(s.format, "flac") << s.id.toStdString();
            EXPECT_GT(s.durationSec, 2.0) << s.id.toStdString();
        }
    }

    // No setting: the media's base is the file URL of the folder beside the program's translations,
    // which holds every entry intact.
    SampleCatalog catalog;
    ASSERT_TRUE(catalog.loadFromFile(catalogResource, "en"));
    const QUrl base(NetworkServiceSettings::sampleBaseUrl());
    ASSERT_TRUE(base.isLocalFile()) << base.toString().toStdString();
    const QString installed = base.toLocalFile();
    EXPECT_EQ(QDir::cleanPath(installed),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/lumarel/samples"));
    const SampleStore store(base.toString(), installed);
    for (const SampleCatalog::Sample& s : catalog.samples)
        EXPECT_TRUE(store.isPresent(s)) << s.id.toStdString() << " in " << installed.toStdString();

    // The dialog shows them under their categories, in the catalogue's order.
    SampleLibraryDialog dialog(nullptr, "de", TestEnv::makeTempDir("samples"));
    auto* model = static_cast<QStandardItemModel*>(dialog.tree()->model());
    ASSERT_GE(model->rowCount(), 4);
    EXPECT_EQ(model->item(0)->text(), QString::fromUtf8("Voice — Vibrato"));
    EXPECT_EQ(model->item(1)->text(), QString::fromUtf8("Voice — Intonation"));
    EXPECT_EQ(model->item(1)->rowCount(), 2);
    EXPECT_EQ(model->item(1)->child(1)->text(), QString::fromUtf8("C-Dur-Tonleiter (C4 bis C5)"));
}

TEST(SampleLibraryBuiltIn, ABrokenCopyIsFetchedAgainFromTheInstalledFolder)
{
    QSettings().remove("NetworkServices");
    SampleCatalog catalog;
    ASSERT_TRUE(catalog.loadFromFile(catalogResource, "en"));
    const SampleCatalog::Sample* egg = sampleById(catalog, "vowel_i_egg");
    ASSERT_NE(egg, nullptr);
    const QString base = NetworkServiceSettings::sampleBaseUrl();
    const QByteArray intact = fileBytes(QUrl(base).toLocalFile() + egg->url);
    ASSERT_EQ(intact.size(), egg->bytes);

    const QString folder = TestEnv::makeTempDir("samples");
    const SampleStore store(base, folder);
    QString path;
    EXPECT_EQ(store.ensurePresent(*egg, &path), 1);
    EXPECT_EQ(path, folder + "/vowel_i_egg.flac");
    EXPECT_EQ(fileBytes(path), intact);
    EXPECT_EQ(store.ensurePresent(*egg), 0);

    // Same size with one byte changed, and cut short: each is replaced by the intact file.
    QByteArray changed = intact;
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 0x55);
    for (const QByteArray& broken : {changed, intact.left(intact.size() / 3)}) {
        overwrite(path, broken);
        EXPECT_FALSE(store.isPresent(*egg));
        EXPECT_EQ(store.ensurePresent(*egg), 1);
        EXPECT_EQ(fileBytes(path), intact);
    }

    // The dialog's Open on a broken copy: curl fetches the file URL again and the dialog hands
    // back the intact copy.
    overwrite(path, changed);
    SampleLibraryDialog dialog(nullptr, "en", folder);
    auto* model = static_cast<QStandardItemModel*>(dialog.tree()->model());
    QModelIndex row;
    for (int r = 0; r < model->rowCount() && !row.isValid(); ++r)
        for (int c = 0; c < model->item(r)->rowCount(); ++c)
            if (model->item(r)->child(c)->text() == egg->title)
                row = model->item(r)->child(c)->index();
    ASSERT_TRUE(row.isValid());
    dialog.tree()->setCurrentIndex(row);
    QTimer::singleShot(0, &dialog, &SampleLibraryDialog::openCurrent);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedPath(), path);
    EXPECT_EQ(fileBytes(path), intact);
}
