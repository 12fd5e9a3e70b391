// The window size dialog under real input: the stored size it opens with and the preset checked for
// it, presets and swap, typed sizes checking the matching preset, and what OK and Cancel store in
// the image export settings (0 for a field that is not a number).
#include "dialogs/SetWindowSizeDialog.h"
#include "fakes/RegisteredEngine.h"

#include "Engine/settings/ImageExportOptions.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace SetWindowSizeDialogTests {

class SetWindowSizeDialogTest : public ::testing::Test
{
protected:
    void open(long cx, long cy)
    {
        record().lastRequestedSize = {cx, cy};
        dialog = std::make_unique<SetWindowSizeDialog>(nullptr);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    Options::ImageExportOptions& record() { return engine.handle->getImageExportOptions(); }
    QRadioButton* checked() const
    {
        for (QRadioButton* radio : {dialog->m_hdRadio, dialog->m_fullHDRadio, dialog->m_4kRadio, dialog->m_customRadio})
            if (radio->isChecked())
                return radio;
        return nullptr;
    }
    // On the indicator: a radio button takes clicks only on its indicator and text, not on the
    // free width the layout gives it.
    static void clickRadio(QRadioButton* radio)
    {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    RegisteredEngine engine;
    std::unique_ptr<SetWindowSizeDialog> dialog;
};

TEST_F(SetWindowSizeDialogTest, OpensWithTheStoredSizeAndItsPreset)
{
    open(1920, 1080);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set Window Size"));
    EXPECT_EQ(checked(), dialog->m_fullHDRadio);
    EXPECT_EQ(dialog->m_fullHDRadio->text(), QStringLiteral("Full HD: 1920x1080"));
    EXPECT_EQ(dialog->m_width->selectedText(), QStringLiteral("1920"));
    EXPECT_EQ(dialog->m_height->text(), QStringLiteral("1080"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

TEST_F(SetWindowSizeDialogTest, TypedSizesCheckTheMatchingPreset)
{
    struct Case
    {
        const char* width;
        const char* height;
        int preset; // 0 HD, 1 Full HD, 2 4k, 3 custom
    };
    const Case cases[] = {
        {"3840", "2160", 2}, {"1280", "720", 0}, {"1920", "1080", 1},
        {"1920", "1081", 3}, {"720", "1280", 3}, {"abc", "720", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "x" + c.height);
        open(100, 100);
        retype(dialog->m_width, QString::fromLatin1(c.width));
        retype(dialog->m_height, QString::fromLatin1(c.height));
        QRadioButton* expected[] = {dialog->m_hdRadio, dialog->m_fullHDRadio, dialog->m_4kRadio, dialog->m_customRadio};
        EXPECT_EQ(checked(), expected[c.preset]);
    }
}

TEST_F(SetWindowSizeDialogTest, PresetsSwapAndCustom)
{
    open(640, 480);
    EXPECT_EQ(checked(), dialog->m_customRadio);
    clickRadio(dialog->m_hdRadio);
    EXPECT_EQ(dialog->m_width->text(), QStringLiteral("1280"));
    EXPECT_EQ(dialog->m_height->text(), QStringLiteral("720"));
    EXPECT_EQ(checked(), dialog->m_hdRadio);

    QTest::mouseClick(dialog->m_swapDimensionsButton, Qt::LeftButton);
    EXPECT_EQ(dialog->m_width->text(), QStringLiteral("720"));
    EXPECT_EQ(dialog->m_height->text(), QStringLiteral("1280"));
    EXPECT_EQ(checked(), dialog->m_customRadio);

    // "Custom:" keeps the numbers in the fields, also ones typed since the last preset.
    retype(dialog->m_width, QStringLiteral("800"));
    clickRadio(dialog->m_4kRadio);
    QTest::mouseClick(dialog->m_swapDimensionsButton, Qt::LeftButton);
    EXPECT_EQ(dialog->m_width->text(), QStringLiteral("2160"));
    retype(dialog->m_height, QStringLiteral("600"));
    clickRadio(dialog->m_customRadio);
    EXPECT_EQ(dialog->m_width->text(), QStringLiteral("2160"));
    EXPECT_EQ(dialog->m_height->text(), QStringLiteral("600"));
    EXPECT_EQ(checked(), dialog->m_customRadio);
}

TEST_F(SetWindowSizeDialogTest, OkStoresTheFieldsCancelNothing)
{
    struct Case
    {
        bool ok;
        const char* width;
        const char* height;
        long cx;
        long cy;
    };
    const Case cases[] = {
        {true, "1024", "768", 1024, 768},
        {true, "wide", "768", 0, 768},
        {true, "99999999999", "5", 0, 5}, // past 32 bits
        {false, "1024", "768", 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ok ? "OK " : "Cancel ") + c.width);
        open(300, 200);
        retype(dialog->m_width, QString::fromLatin1(c.width));
        retype(dialog->m_height, QString::fromLatin1(c.height));
        QTest::mouseClick(dialog->buttonBox->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        EXPECT_EQ(record().lastRequestedSize.cx, c.cx);
        EXPECT_EQ(record().lastRequestedSize.cy, c.cy);
    }
}

} // namespace SetWindowSizeDialogTests
