// The line colour and width popup: its placement inside the available area, one report per burst
// of edits (and the last edit reported when the popup closes early), Reset to Default, and the
// popup behaviour on the test display with real input: a click outside closes it and reaches
// nothing; activating another X client's window closes it, except while the colour picker runs.
#include "common/DisplayChild.h"
#include "app/XdoTool.h"
#include "Engine/settings/SchemaTables.h"
#include "widgets/LineColorDialog.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"
#include "common/MissingService.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace LineColorDialogTest_detail {

constexpr int pitchLine = 15;

TEST(LineColorDialog, PlacementStaysInsideTheAvailableArea)
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* what;
        QPoint click;
        QPoint expected;
    };
    const std::vector<Case> cases = {
        {"centred below the click", a.center(), QPoint(a.center().x() - 150, a.center().y())},
        {"10 px from the right edge", QPoint(a.right() - 10, a.top() + 50), QPoint(a.right() - 300, a.top() + 50)},
        {"near the bottom", QPoint(a.center().x(), a.bottom() - 5), QPoint(a.center().x() - 150, a.bottom() - 100)},
        {"near the left and top", QPoint(a.left() + 3, a.top() - 40), QPoint(a.left(), a.top())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget popup;
        popup.setFixedSize(300, 100);
        placePopupAt(&popup, c.click);
        EXPECT_EQ(popup.pos(), c.expected);
        EXPECT_EQ(popup.pos().x() + popup.width() - 1 <= a.right(), true);
    }
    // Larger than the area: the left and top edges win.
    QWidget huge;
    huge.setFixedSize(a.width() + 50, a.height() + 50);
    placePopupAt(&huge, a.center());
    EXPECT_EQ(huge.pos(), a.topLeft());
}

struct Popup
{
    LineColorDialog dialog{nullptr, QStringLiteral("Pitch Line"), pitchLine, 0x0000FF, 2.0f};
    QSignalSpy spy{&dialog, &LineColorDialog::valuesChanged};
};

// Three width steps within the delay are reported once, with the last width.
TEST(LineColorDialog, BurstOfWidthEditsIsReportedOnce)
{
    Popup p;
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(p.dialog.widthEditor()->spinBox(), Qt::Key_Up);
    EXPECT_EQ(p.spy.count(), 0);
    ASSERT_TRUE(p.spy.wait(5000));
    QTest::qWait(2 * LineColorDialog::commitDelayMs);
    ASSERT_EQ(p.spy.count(), 1);
    EXPECT_EQ(p.spy.at(0).at(0).toUInt(), 0x0000FFu);
    EXPECT_FLOAT_EQ(p.spy.at(0).at(1).toFloat(), 3.5f);
}

// Closed before the delay ends, the popup still reports the user's last edit, once.
TEST(LineColorDialog, EditPendingAtCloseIsReported)
{
    Popup p;
    p.dialog.show();
    QTest::keyClick(p.dialog.widthEditor()->spinBox(), Qt::Key_Up);
    p.dialog.close();
    ASSERT_EQ(p.spy.count(), 1);
    EXPECT_FLOAT_EQ(p.spy.at(0).at(1).toFloat(), 2.5f);
    QTest::qWait(2 * LineColorDialog::commitDelayMs);
    EXPECT_EQ(p.spy.count(), 1);
}

TEST(LineColorDialog, ResetToDefaultTakesTheStandardSchemaOrNothing)
{
    const auto saved = fontAndColorSchemaTable.schemas;
    fontAndColorSchemaTable.schemas.clear();
    {
        Popup p;
        p.dialog.resetToDefault();
        QTest::qWait(2 * LineColorDialog::commitDelayMs);
        EXPECT_EQ(p.spy.count(), 0);
        EXPECT_EQ(p.dialog.color(), 0x0000FF);
    }
    FontAndColorSchema standard;
    standard.colors.setColor(pitchLine, 0x00336699u);
    standard.colors.setWidth(pitchLine, 4.5f);
    fontAndColorSchemaTable.schemas[fontAndColorSchemaTable.fallbackName] = standard;
    {
        Popup p;
        p.dialog.resetToDefault();
        EXPECT_DOUBLE_EQ(p.dialog.widthEditor()->value(), 4.5);
        EXPECT_EQ(p.dialog.swatch()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
        ASSERT_TRUE(p.spy.wait(5000));
        EXPECT_EQ(p.spy.at(0).at(0).toUInt(), 0x336699u);
        EXPECT_FLOAT_EQ(p.spy.at(0).at(1).toFloat(), 4.5f);
    }
    fontAndColorSchemaTable.schemas = saved;
}

bool showActive(QWidget* w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    w->activateWindow();
    return QTest::qWaitFor([w] { return w->isActiveWindow(); }, 5000);
}

TEST(LineColorDialog, ClickOutsideClosesAndReachesNothing)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    QPushButton under(QStringLiteral("Under"));
    under.setGeometry(600, 400, 120, 40);
    under.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&under));
    QSignalSpy pressed(&under, &QPushButton::pressed);
    QSignalSpy released(&under, &QPushButton::released);

    QPointer<LineColorDialog> popup = new LineColorDialog(nullptr, QStringLiteral("Pitch Line"), pitchLine, 0xFF, 2.0f);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    placePopupAt(popup, QPoint(200, 100));
    ASSERT_TRUE(showActive(popup));
    ASSERT_TRUE(isOutsideWidget(popup, under.mapToGlobal(under.rect().center())));

    ASSERT_TRUE(XdoTool::click(under.mapToGlobal(under.rect().center())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }, 5000)) << "the popup stays open";
    QTest::qWait(200);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(released.count(), 0);
    // Once the popup is gone the button works again.
    ASSERT_TRUE(XdoTool::click(under.mapToGlobal(under.rect().center())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 1; }, 5000));
}

// Another X client's window, given the focus the way a window manager does.
struct OtherClient
{
    QProcess process;
    QString window;

    bool start()
    {
        const QString title = QStringLiteral("i60-other-%1").arg(QCoreApplication::applicationPid());
        process.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), title, QStringLiteral("-geometry"),
                                                   QStringLiteral("+900+600"), QStringLiteral("other application")});
        if (!process.waitForStarted(5000))
            return false;
        return QTest::qWaitFor(
            [&] {
                QProcess search;
                search.start(XdoTool::tool(), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)});
                search.waitForFinished(5000);
                window = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
                return !window.isEmpty();
            },
            10000);
    }
    bool focus() { return XdoTool::run({QStringLiteral("windowfocus"), window}); }
    ~OtherClient()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

TEST(LineColorDialog, AnotherWindowActivatedClosesItButNotWhilePicking)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    // xmessage, the other window, comes with x11-utils (scripts/install-deps.sh).
    if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
        SKIP_OR_FAIL_WITHOUT("x11-utils") << "xmessage missing (scripts/install-deps.sh)";
    OtherClient other;
    ASSERT_TRUE(other.start());

    QPointer<LineColorDialog> popup = new LineColorDialog(nullptr, QStringLiteral("Pitch Line"), pitchLine, 0xFF, 2.0f);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    placePopupAt(popup, QPoint(200, 100));
    ASSERT_TRUE(showActive(popup));

    // While the picker is open, the other window takes the focus; the popup stays. The picker is
    // then cancelled.
    bool openWhilePicking = false;
    bool sawPicker = false;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (picker == nullptr || sawPicker)
            return;
        sawPicker = true;
        other.focus();
        QTest::qWait(500);
        openWhilePicking = !popup.isNull() && popup->isVisible();
        picker->reject();
    });
    answer.start();
    QTest::mouseClick(popup->pickButton(), Qt::LeftButton);
    answer.stop();
    ASSERT_TRUE(sawPicker);
    EXPECT_TRUE(openWhilePicking);
    ASSERT_FALSE(popup.isNull());

    // Qt's own activation request carries an older timestamp than xdotool's focus change, which
    // the X server then ignores: the popup gets the focus back the way the other window got it.
    ASSERT_TRUE(XdoTool::run({QStringLiteral("windowfocus"), QString::number(popup->winId())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isActiveWindow(); }, 5000));
    ASSERT_TRUE(other.focus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }, 5000)) << "the popup stays open";
}

} // namespace LineColorDialogTest_detail
