// The settings sheet in German: with the German translation installed as the program installs it,
// the page list and every page of the sheet (and the video form it does not list) show German
// texts, and a translated text with a placeholder still takes its value. Every finished
// translation of the translation sources keeps its source's placeholders and accelerator.
#include "app/LanguageManager.h"
#include "common/TestPaths.h"
#include "core/StringTable.h"
#include "core/StringTableQt.h"
#include "engine/AppEngineStateTestSupport.h"

#include "dialogs/customize/CustomizeOtherDialog.h"
#include "dialogs/customize/CustomizeOtherOptionsCtrl.h"
#include "dialogs/options/OptionsSelectorWnd.h"
#include "dialogs/options/OptionsSheet.h"
#include "dialogs/options/RecordingSettingsBase.h"
#include "dialogs/options/VideoSettingsPage.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace SettingsPagesGermanTests {

// What the user reads on the control named `name` below `root`: a label's or button's text, a
// group's title; a rich-text label as its plain text, without the spaces some labels keep before
// their field.
QString shownText(const QWidget* root, const char* name)
{
    const QWidget* widget = root->findChild<QWidget*>(QString::fromLatin1(name));
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QString text = label->text();
        return (Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text).trimmed();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

OptionsPage* pageOf(const OptionsSheet& sheet, int id)
{
    for (const auto& [pageId, page] : sheet.pagesWithIds())
        if (pageId == id)
            return page;
    return nullptr;
}

TEST(SettingsPagesGerman, SheetAndPagesShowGermanTexts)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    StringTableQt texts;
    LanguageManager language(nullptr);
    language.setLanguage(2);
    ASSERT_TRUE(language.loadTranslations(true));
    ASSERT_TRUE(language.appTranslationFile().endsWith(QStringLiteral("/hv_de.qm")));
    texts.loadTexts(); // as the program does after a language switch

    OptionsSheet sheet(QStringLiteral("Einstellungen"), nullptr, 1);
    QStringList listed;
    for (int row = 0; row < sheet.selectorWidget()->count(); ++row)
        listed << sheet.selectorWidget()->item(row)->text();
    for (const char* title : {"Aufnahme", "Wiedergabe", "Analyse-Einstellungen", "Analyse-Ansicht", "Farbskalen-Editor",
                              "Frequenzskala", "Notenschieber", "Grundtonbereiche", "Navigation", "Tastenkürzel",
                              "Schriften und Farben", "Erweiterte Einstellungen"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(title))) << title << " in " << listed.join(", ").toStdString();

    struct Case {
        int page;
        const char* name;
        const char* german;
    };
    const Case cases[] = {
        {1, "m_samplingRateLabel", "Abtastrate:"},
        {1, "m_tempFolderLabel", "Temporärer Ordner:"},
        {1, "qualityGroup", "Qualität"},
        {2, "m_titleLabel", "Wiedergabe-Einstellungen"},
        {2, "m_waveOutputDeviceLabel", "Audio-Ausgabegerät:"},
        {2, "m_loopSelection", "Wiedergabe in Schleife"},
        {6, "m_titleLabel", "Frequenzskala"},
        {6, "groupBox", "Skalenbereich"},
        {6, "label_4", "Vorzeichen:"},
        {7, "m_displayNote", "Notenname"},
        {7, "groupBox_2", "Einrasten"},
        {7, "m_snapModeTempered", "an der nächsten Klaviernote einrasten"},
        {3, "m_titleLabel", "Analyse-Einstellungen"},
        {3, "groupBox_spectral", "Spektralanalyse"},
        {3, "m_linkTimeWindows", "Zeitfenster koppeln"},
        {3, "label_7", "Mindestklarheit:"},
        {4, "m_longTermViewButton", "Langzeitansicht"},
        {4, "m_staffViewOnSpectrogram", "Notenansicht"},
        {5, "m_titleLabel", "Farbskalen-Editor"},
        {5, "isReadOnlyCheckBox", "Schreibgeschützt"},
        {5, "m_labelMax", "Helligkeit:"},
        {5, "m_spaceEvenlyButton", "Gleichmäßig verteilen"},
        {8, "m_titleLabel", "Tastenkürzel"},
        {8, "addKeyButton", "Taste hinzufügen"},
        {8, "clearKeyButton", "Taste löschen"},
        {9, "m_titleLabel", "Schriften und Farben"},
        {10, "m_titleLabel", "Grundtonbereiche"},
        {10, "isVisibleCheckBox", "In Liste zeigen"},
        {10, "moveDownButton", "Nach unten"},
        {11, "m_titleLabel", "Erweiterte Einstellungen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OptionsPage* page = pageOf(sheet, c.page);
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(shownText(page, c.name).toStdString(), std::string(c.german)) << "page " << c.page;
    }

    // The recording page's channel list (empty here without an input device) reads "Record <format>"
    // and its display list "Display <format>": German phrases from two translated parts.
    const RecordingSettingsBase channelTexts;
    const QString record = StringTable::text(StringTable::STR_RECORD_N);
    const QString display = channelTexts.entry(8);
    EXPECT_EQ(record.arg(channelTexts.entry(0)).toStdString(), "Mono aufnehmen");
    EXPECT_EQ(record.arg(channelTexts.entry(2)).toStdString(), "linken Stereokanal aufnehmen");
    EXPECT_EQ(display.toStdString(), "linken Stereokanal anzeigen");

    // A tooltip built from a translated pattern still shows the slider's value.
    const QWidget* master = pageOf(sheet, 2)->findChild<QWidget*>(QStringLiteral("m_masterVolume"));
    ASSERT_NE(master, nullptr);
    const QString tip = QTextDocumentFragment::fromHtml(master->toolTip()).toPlainText();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Gesamtlautstärke aller Wiedergaben: \\d+%$")).match(tip).hasMatch())
        << tip.toStdString();

    // The advanced page's grid names its rows in German.
    auto* advanced = dynamic_cast<CustomizeOtherDialog*>(pageOf(sheet, 11));
    ASSERT_NE(advanced, nullptr);
    for (const char* row : {"Symbolgröße der Werkzeugleisten", "Stereokanäle als getrennte Spuren zeigen", "Abtastrate"})
        EXPECT_NE(advanced->m_propertyControl->findOption(QString::fromUtf8(row)), nullptr) << row;

    // The video form is not listed in the sheet; it is translated all the same.
    VideoSettingsPage video(nullptr);
    const Case videoCases[] = {
        {0, "m_recordVideoButton", "Video aufnehmen"},
        {0, "m_mirrorCameraControl", "Kamerabild spiegeln"},
        {0, "m_videoPlacementLabel", "Platzierung der Ansicht:"},
    };
    for (const Case& c : videoCases)
        EXPECT_EQ(shownText(&video, c.name), QString::fromUtf8(c.german)) << c.name;
}

// The placeholders of a text: Qt's numbered ones (%1 .. %99) sorted, as a translation may reorder
// them, then the printf conversions (%d, %.1f, %s ...) of the texts handed to a formatter, in their
// order, which a translation must keep.
QStringList placeholdersOf(const QString& text)
{
    QStringList numbered;
    QStringList formats;
    auto it = QRegularExpression(QStringLiteral("%(?:\\d+|[-+0#]*\\d*(?:\\.\\d+)?[diufeEgGxXcs])")).globalMatch(text);
    while (it.hasNext()) {
        const QString found = it.next().captured();
        (found.back().isDigit() ? numbered : formats) << found;
    }
    std::sort(numbered.begin(), numbered.end());
    return numbered + formats;
}

// A single '&' marks the accelerator; "&&" is a literal ampersand.
bool hasAccelerator(const QString& text)
{
    return QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

TEST(SettingsPagesGerman, FinishedTranslationsKeepPlaceholdersAndAccelerators)
{
    const QDir folder(QString::fromUtf8(TestPaths::sourceFolder()) + QStringLiteral("/res/translations"));
    const QStringList files = folder.entryList({QStringLiteral("*.ts")});
    ASSERT_FALSE(files.isEmpty());
    int checked = 0;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(file.readAll());
        QString context;
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == QLatin1String("translation")) {
                const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!finished || translation.isEmpty())
                    continue;
                SCOPED_TRACE((name + QLatin1Char(' ') + context + QStringLiteral(": ") + source).toStdString());
                EXPECT_EQ(placeholdersOf(translation), placeholdersOf(source)) << translation.toStdString();
                // The '&' of a rich-text entity (&amp;) is no accelerator.
                if (!source.contains(QStringLiteral("&amp;"))) {
                    EXPECT_EQ(hasAccelerator(translation), hasAccelerator(source)) << translation.toStdString();
                }
                ++checked;
            }
        }
        ASSERT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    EXPECT_GT(checked, 0);
}

} // namespace SettingsPagesGermanTests
