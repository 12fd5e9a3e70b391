// The main window's status bar: caption and value labels in reading order, the readout of the
// pane under a real mouse (shown while the pointer moves over a spectrogram, emptied when it
// leaves, value labels that never shrink), the option that keeps the bar away, and the host
// pointer that lives as long as the window.
#include "common/DisplayChild.h"
#include "views/frequency/FrequencyPaneRig.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "Engine/viewmodel/StatusbarSource.h"
#include "mainwindow/MainWindow.h"
#include "views/frequency/FrequencyViewInput.h"
#include "widgets/BusyIndicator.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace MainWindowStatusBarTest_detail {

using FrequencyPaneRig::Document;

// Hands the window's pointer events to the pane's input, as the document view does for the pane
// under the pointer (the pane fills the window).
class PaneWindow : public QWindow
{
public:
    explicit PaneWindow(FrequencyView& p) : pane(p) {}

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::Leave:
            QCoreApplication::sendEvent(pane.input(), e);
            return true;
        default:
            return QWindow::event(e);
        }
    }

private:
    FrequencyView& pane;
};

// The labels' texts, caption and value for each readout (time, frequency, note, intensity).
QStringList shown(const MainWindow& window)
{
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << window.readoutCaption(i)->text() << window.readoutValue(i)->text();
    return texts;
}

TEST(MainWindowStatusBar, CaptionsAndValuesReadInPairs)
{
    Document document;
    MainWindow window;
    window.initialize();
    EXPECT_EQ(StatusbarHost::instance(), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QWidget*> expected = {window.readoutCaption(0), window.readoutValue(0), window.readoutCaption(1),
                                      window.readoutValue(1), window.readoutCaption(2), window.readoutValue(2),
                                      window.readoutCaption(3), window.readoutValue(3)};
    for (int i = 0; i + 1 < expected.size(); ++i)
        EXPECT_LT(expected[i]->x(), expected[i + 1]->x()) << "label " << i << " before label " << i + 1;
    ASSERT_NE(window.busyIndicator(), nullptr);
    EXPECT_TRUE(window.busyIndicator()->isHidden());
    EXPECT_EQ(window.readoutValue(2)->alignment(), Qt::AlignLeft | Qt::AlignVCenter) << "the note reads from the left";
    EXPECT_EQ(window.readoutValue(0)->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    window.hide();
}

TEST(MainWindowStatusBar, WithTheOptionOffThereIsNoBarAndNoReadout)
{
    Document document;
    Options::WindowVisibility& bits = document.handle->getOptions().windowLayout.windowVisibility;
    const Options::WindowVisibility saved = bits;
    bits.set(Options::WindowVisibility::statusBar, false);
    MainWindow window;
    window.initialize();
    EXPECT_EQ(window.findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(window.readoutValue(0), nullptr);
    EXPECT_EQ(window.busyIndicator(), nullptr);
    window.clearReadout(true); // nothing to clear: no crash
    window.beginBusy();
    window.endBusy();
    bits = saved;
}

struct Readout : ::testing::Test, Document
{
    Readout()
    {
        fake = FreqViewNavigation::install(nullptr);
        AppEngineImplementation* impl = handle->getImplementation();
        impl->fileSessions.push_back(session.get());
        impl->currentSession = session.get();
        session->getViewData().freqViewInput.setUseHoverCursor(true);
        place(pane, 400, 300);
        paneWindow.resize(400, 300);
    }
    ~Readout() override
    {
        paneWindow.hide();
        AppEngineImplementation* impl = handle->getImplementation();
        impl->fileSessions.clear();
        impl->currentSession = nullptr;
        FreqViewNavigation::install(fake);
    }

    FrequencyViewSpectrogram pane{session.get(), nullptr, nullptr, 2};
    PaneWindow paneWindow{pane};
    FreqViewNavigation* fake = nullptr;
};

TEST_F(Readout, AMouseMoveOverAPaneShowsItsReadoutAndLeavingClearsIt)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    paneWindow.setPosition(window.geometry().topLeft() + QPoint(40, 60));
    paneWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paneWindow));

    const int y = int(std::lround(pane.frequencyPixelOf(440.0)));
    QTest::mouseMove(&paneWindow, QPoint(150, y));
    QTest::mouseMove(&paneWindow, QPoint(160, y));
    ASSERT_TRUE(pane.frequencyCursorValid);
    const StatusbarInfo& record = session->getViewData().hoverInfo;
    EXPECT_EQ(shown(window), QStringList({QStringLiteral("Time:"), record.timeText, QStringLiteral("Frequency:"),
                                          QString::number(pane.cursorFrequency, 'f', 0) + QStringLiteral(" Hz"),
                                          QStringLiteral("Note:"), FrequencyViewRenderer::noteText(pane.cursorFrequency),
                                          QString(), QString()}))
        << shown(window).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(record.timeText.isEmpty());
    const int widest = window.readoutValue(1)->minimumWidth();
    EXPECT_GT(widest, 0);

    // A lower frequency has a shorter text: the label keeps its width, so the bar stays still.
    const int low = int(std::lround(pane.frequencyPixelOf(70.0)));
    QTest::mouseMove(&paneWindow, QPoint(170, low));
    EXPECT_EQ(window.readoutValue(1)->text(), QString::number(pane.cursorFrequency, 'f', 0) + QStringLiteral(" Hz"));
    EXPECT_EQ(window.readoutValue(1)->minimumWidth(), widest);

    // Leaving: frequency, note and level go, the time stays.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&paneWindow, &leave);
    EXPECT_EQ(window.readoutValue(1)->text(), QString());
    EXPECT_EQ(window.readoutCaption(1)->text(), QString());
    EXPECT_EQ(window.readoutValue(2)->text(), QString());
    EXPECT_FALSE(window.readoutValue(0)->text().isEmpty());

    // While recording or playing the hover cursor is off: the pane does not drive the readout.
    session->getViewData().freqViewInput.setUseHoverCursor(false);
    QTest::mouseMove(&paneWindow, QPoint(150, y));
    EXPECT_EQ(window.readoutValue(1)->text(), QString());
}

TEST_F(Readout, WithoutACurrentDocumentTheReadoutStaysEmpty)
{
    MainWindow window;
    window.initialize();
    handle->getImplementation()->currentSession = nullptr;
    window.showReadout(&pane);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.readoutValue(i)->text(), QString()) << i;
}

TEST(MainWindowStatusBar, TheHostPointerIsNullWithoutAMainWindow)
{
    {
        MainWindow window;
        EXPECT_EQ(StatusbarHost::instance(), &window);
    }
    EXPECT_EQ(StatusbarHost::instance(), nullptr);
}

} // namespace MainWindowStatusBarTest_detail
