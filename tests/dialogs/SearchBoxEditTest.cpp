// The marker search field with a recording fake client, under keyboard and mouse input on the test
// display: the one-second typing pause (searching once, for everything typed), Return, focus loss,
// blanks and the clear button; the popup of recent terms, the most recent first, a picked term
// reported with its stored types (file names for a term stored without any); the type boxes, the
// last checked one kept; Escape closing only the popup, also for keys from the X server while the
// popup holds the keyboard.
#include "common/DisplayChild.h"
#include "dialogs/SearchBoxClient.h"
#include "dialogs/SearchBoxEdit.h"
#include "dialogs/SearchListBox.h"
#include "fakes/RegisteredEngine.h"

#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/MissingService.h"

#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace SearchBoxEditTests {

/// Records every notice as one line.
class RecordingClient : public SearchBoxClient
{
public:
    void recentSearchChosen(const QString& term, int types) override
    {
        calls << QStringLiteral("chosen %1 %2").arg(term).arg(types);
    }
    void searchTypesChanged(int types) override { calls << QStringLiteral("types %1").arg(types); }
    void search(const QString& term) override { calls << QStringLiteral("search '%1'").arg(term); }
    QStringList calls;
};

class SearchBoxEditTest : public ::testing::Test
{
protected:
    /// The field in a window beside a second field (to move the focus to), with the history's terms
    /// (oldest first) and their flags.
    void open(std::vector<SearchHistoryData::Term> terms = {})
    {
        engine.options().searchHistory->terms = std::move(terms);
        window = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        field = new SearchBoxEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(field);
        layout->addWidget(other);
        field->client = &client;
        window->resize(320, 120);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    /// Waits (at most ten seconds) until the client heard `count` notices.
    bool waitForCalls(int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (client.calls.size() < count && clock.elapsed() < 10000)
            QTest::qWait(20);
        return client.calls.size() >= count;
    }
    void clickField() { QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, field->height() / 2)); }
    QStringList listed() const
    {
        QStringList out;
        for (int row = 0; row < field->popup->model->rowCount(); ++row)
            out << field->popup->model->item(row)->text();
        return out;
    }

    RegisteredEngine engine;
    RecordingClient client;
    std::unique_ptr<QDialog> window;
    SearchBoxEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(SearchBoxEditTest, TypedTermsAreSearched)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    open();
    field->setFocus();

    // Two letters, a pause shorter than the delay, a third: one search for all three.
    QTest::keyClicks(field, QStringLiteral("ab"));
    QElapsedTimer pause;
    pause.start();
    QTest::qWait(300);
    // The pause counts as short only when the clock says so: a machine that starves this process
    // may stretch it past the delay, and then a search for "ab" is right.
    const bool shortPause = pause.elapsed() < SearchBoxEdit::typingDelayMs - 100;
    if (shortPause) {
        EXPECT_TRUE(client.calls.isEmpty()); // a timer never fires early
    }
    QTest::keyClicks(field, QStringLiteral("c"));
    QElapsedTimer clock;
    clock.start();
    while ((client.calls.isEmpty() || client.calls.last() != QStringLiteral("search 'abc'")) && clock.elapsed() < 10000)
        QTest::qWait(20);
    QTest::qWait(SearchBoxEdit::typingDelayMs + 200); // room for a second search that must not come
    if (shortPause) {
        EXPECT_EQ(client.calls, QStringList{"search 'abc'"});
    } else {
        EXPECT_EQ(client.calls.last(), QStringLiteral("search 'abc'"));
    }
    EXPECT_FALSE(field->delayTimer->isActive());

    struct Case
    {
        const char* name;
        const char* typed;
        int finish; // 0 Return, 1 focus to the other field, 2 the clear button
        const char* heard;
    };
    const Case cases[] = {
        {"Return", "tenor", 0, "search 'tenor'"},
        {"focus loss", "alto", 1, "search 'alto'"},
        {"blanks only", "   ", 0, "search ''"},
        {"clear button", "bass", 2, "search ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setFocus();
        field->popup->hide();
        field->clear();
        field->delayTimer->stop();
        client.calls.clear();
        QTest::keyClicks(field, QLatin1String(c.typed));
        EXPECT_TRUE(field->delayTimer->isActive());
        if (c.finish == 0) {
            QTest::keyClick(field, Qt::Key_Return);
        } else if (c.finish == 1) {
            QTest::mouseClick(other, Qt::LeftButton);
            other->setFocus(); // the click gives the focus; this makes sure it moved before checking
            QTest::qWait(50);
        } else {
            auto* clear = field->findChild<QToolButton*>();
            ASSERT_NE(clear, nullptr);
            QTest::qWait(300); // the clear button fades in once there is text
            QTest::mouseClick(clear, Qt::LeftButton);
            QTest::qWait(50); // the line edit clears on the next turn of the event loop
            EXPECT_TRUE(field->text().isEmpty());
        }
        // At once, and the pending typing pause is dropped.
        ASSERT_FALSE(client.calls.isEmpty());
        EXPECT_EQ(client.calls.last(), QLatin1String(c.heard));
        EXPECT_FALSE(field->delayTimer->isActive());
        EXPECT_FALSE(field->popup->isVisible());
    }
}

TEST_F(SearchBoxEditTest, RecentTermsAndTheirTypes)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    // Flags keep the match-mode bit 4 beside the type bits 1 (marker texts) and 2 (file names).
    open({{"alto", 4 | 1}, {"bass", 4 | 2}, {"soprano", 4}, {"tenor", 4 | 1 | 2}});
    // The boxes start from the most recent term.
    EXPECT_TRUE(field->popup->markerTextsBox->isChecked());
    EXPECT_TRUE(field->popup->fileNamesBox->isChecked());

    struct Case
    {
        const char* term;
        const char* heard;
        bool markerTexts;
        bool fileNames;
    };
    const Case cases[] = {
        {"alto", "chosen alto 1", true, false},
        {"soprano", "chosen soprano 2", false, true}, // stored without types: file names
        {"bass", "chosen bass 2", false, true},
        {"tenor", "chosen tenor 3", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        client.calls.clear();
        clickField();
        ASSERT_TRUE(field->popup->isVisible());
        ASSERT_EQ(listed(), (QStringList{"tenor", "soprano", "bass", "alto"}));
        EXPECT_TRUE(field->hasFocus()); // the popup never takes it
        const int row = listed().indexOf(QLatin1String(c.term));
        QListView* list = field->popup->list;
        const QRect item = list->visualRect(field->popup->model->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        EXPECT_EQ(client.calls, QStringList{QLatin1String(c.heard)});
        EXPECT_EQ(field->text(), QLatin1String(c.term));
        EXPECT_FALSE(field->popup->isVisible());
        EXPECT_FALSE(field->delayTimer->isActive());
        EXPECT_EQ(field->popup->markerTextsBox->isChecked(), c.markerTexts);
        EXPECT_EQ(field->popup->fileNamesBox->isChecked(), c.fileNames);
    }

    // A new term that the list does not hold opens the popup after its search.
    field->clear();
    client.calls.clear();
    QTest::keyClicks(field, QStringLiteral("mezzo"));
    ASSERT_TRUE(waitForCalls(1)); // the typing pause
    EXPECT_EQ(client.calls, QStringList{"search 'mezzo'"});
    EXPECT_TRUE(field->popup->isVisible());
    // Escape closes only the popup; the next one reaches the window.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->popup->isVisible());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SearchBoxEditTest, TheLastCheckedTypeStaysChecked)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    open();
    QCheckBox* texts = field->popup->markerTextsBox;
    QCheckBox* names = field->popup->fileNamesBox;
    // An empty history checks both.
    EXPECT_TRUE(texts->isChecked());
    EXPECT_TRUE(names->isChecked());
    clickField();
    ASSERT_TRUE(field->popup->isVisible());

    const auto click = [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); };
    click(texts);
    EXPECT_FALSE(texts->isChecked());
    EXPECT_EQ(field->currentTypes(), 2);
    click(names); // the last one checked: checked again at once
    EXPECT_TRUE(names->isChecked());
    click(texts);
    EXPECT_EQ(field->currentTypes(), 3);
    EXPECT_EQ(client.calls, (QStringList{"types 2", "types 2", "types 3"}));
}

TEST_F(SearchBoxEditTest, KeysFromTheXServerReachTheFieldWhileThePopupIsOpen)
{
    if (!DisplayChild::inChild()) {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            SKIP_OR_FAIL_WITHOUT(MissingService::xdotool)
                << "xdotool is not installed (scripts/install-deps.sh installs it)";
        return DisplayChild::run();
    }
    open({{"alto", 4 | 1}});
    clickField();
    ASSERT_TRUE(field->popup->isVisible());
    QTest::qWait(200);
    // The popup holds the keyboard; what is typed still lands in the field.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                            QStringLiteral("30"), QStringLiteral("so")}),
              0);
    QElapsedTimer clock;
    clock.start();
    while (field->text() != QStringLiteral("so") && clock.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_EQ(field->text(), QStringLiteral("so"));
    EXPECT_TRUE(field->popup->isVisible());
    // Escape from the X server closes only the popup.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}), 0);
    clock.restart();
    while (field->popup->isVisible() && clock.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_FALSE(field->popup->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("so"));
}

TEST_F(SearchBoxEditTest, AHiddenFieldUsesTheTypesOfTheLastTerm)
{
    for (auto [flags, types] : {std::pair{4u | 1u, 1}, std::pair{4u | 2u, 2}, std::pair{4u, 2}}) {
        SCOPED_TRACE(flags);
        engine.options().searchHistory->terms = {{"alto", 4 | 1 | 2}, {"bass", flags}};
        SearchBoxEdit field;
        EXPECT_EQ(field.currentTypes(), types);
        // Its boxes start from the same term.
        EXPECT_EQ(field.popup->markerTextsBox->isChecked(), (types & 1) != 0);
        EXPECT_EQ(field.popup->fileNamesBox->isChecked(), (types & 2) != 0);
    }
}

} // namespace SearchBoxEditTests
