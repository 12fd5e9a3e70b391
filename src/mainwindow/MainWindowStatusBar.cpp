// The main window's status bar: the readout of the pane under the pointer (caption and value
// labels for time, frequency, note and intensity) and the busy indicator with its counter.
#include "mainwindow/MainWindow.h"

#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "Engine/viewmodel/StatusbarSource.h"
#include "mainwindow/MainWindowDetail.h"
#include "mainwindow/PlaceholderWidget.h"
#include "views/document/TarveloView.h"
#include "widgets/BusyIndicator.h"

#include <QLabel>
#include <QStatusBar>

#include <memory>

namespace MainWindowStatusBarDetail {
constexpr int readoutCount = 4;
} // namespace MainWindowStatusBarDetail

using MainWindowStatusBarDetail::readoutCount;

bool MainWindow::statusBarOptionOn()
{
    const Options::SkarnelOptions* options = MainWindowDetail::options();
    return options == nullptr || options->windowLayout.windowVisibility.isSet(Options::WindowVisibility::statusBar);
}

void MainWindow::addStatusBarWidgets()
{
    // Value labels in the order time, frequency, note, intensity; the note reads from the left.
    for (int i = 0; i < readoutCount; ++i) {
        auto* value = new QLabel;
        value->setAlignment((i == 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        value->setStyleSheet(QStringLiteral("padding-right: %1px;").arg(5));
        m_statusBar->addPermanentWidget(value);
        m_readoutValues[i] = value;
    }
    retranslateReadoutCaptions();
    for (int i = 0; i < readoutCount; ++i) {
        auto* caption = new QLabel;
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_readoutCaptions[i] = caption;
    }
    QFont font = m_readoutValues[0]->font();
    font.setFamily(QStringLiteral("Helvetica Neue"));
    for (int i = 0; i < readoutCount; ++i) {
        m_readoutValues[i]->setFont(font);
        m_readoutCaptions[i]->setFont(font);
    }
    // Each caption before its value: caption, value, caption, value ... from left to right.
    for (int i = 0; i < readoutCount; ++i)
        m_statusBar->insertPermanentWidget(2 * i, m_readoutCaptions[i]);

    // BusyIndicator has no setter for its size hint; a fixed size gives the bar the same 16 x 16.
    m_busyIndicator = new BusyIndicator;
    m_busyIndicator->setFixedSize(16, 16);
    m_busyIndicator->setIndicatorStyle(0);
    m_busyIndicator->hide();
    m_statusBar->addPermanentWidget(m_busyIndicator);
    if (m_busyCount > 0)
        m_busyIndicator->show();

    if (m_dock) {
        auto* corner = new QWidget;
        m_statusBar->addPermanentWidget(corner);
        m_dock->setControlledWidget(corner);
    }
}

void MainWindow::showReadout(StatusbarSource* source)
{
    const AppEngine* engine = MainWindowDetail::engine();
    if (source == nullptr || !statusBarOptionOn() || m_statusBar == nullptr || engine == nullptr ||
        !engine->hasCurrentFileSession())
        return;
    StatusbarInfo* record = source->getFileSession();
    if (record == nullptr)
        return;
    record->clear(false);
    source->fillStatusbarInfo(record);
    const QString* texts[readoutCount] = {&record->timeText, &record->frequencyText, &record->noteText,
                                          &record->levelText};
    for (int i = 0; i < readoutCount; ++i) {
        if (!m_readoutCaptions[i] || !m_readoutValues[i])
            continue;
        const bool shown = !texts[i]->isEmpty();
        m_readoutCaptions[i]->setText(shown ? m_readoutCaptionTexts.value(i) : QString());
        m_readoutValues[i]->setText(shown ? *texts[i] : QString());
        const int width = m_readoutValues[i]->sizeHint().width();
        if (width > m_readoutWidths[i]) {
            m_readoutWidths[i] = width;
            m_readoutValues[i]->setMinimumWidth(width);
        }
    }
}

void MainWindow::retranslateReadoutCaptions()
{
    m_readoutCaptionTexts = {tr("Time:"), tr("Frequency:"), tr("Note:"), tr("Intensity:")};
    // Captions on show take the new language at once; empty ones wait for their next readout.
    for (int i = 0; i < readoutCount; ++i)
        if (m_readoutCaptions[i] && !m_readoutCaptions[i]->text().isEmpty())
            m_readoutCaptions[i]->setText(m_readoutCaptionTexts.value(i));
}

void MainWindow::clearReadout(bool alsoTime)
{
    if (!statusBarOptionOn() || m_statusBar == nullptr)
        return;
    for (int i = alsoTime ? 0 : 1; i < readoutCount; ++i) {
        if (m_readoutCaptions[i])
            m_readoutCaptions[i]->clear();
        if (m_readoutValues[i])
            m_readoutValues[i]->clear();
    }
}

void MainWindow::forgetReadoutOfOtherDocument()
{
    const TarveloView* view = activeDocumentView();
    const FileSession* session = view != nullptr ? view->session() : nullptr;
    const int id = session != nullptr ? session->getSessionId() : -1;
    if (id == m_readoutSessionId)
        return;
    m_readoutSessionId = id;
    clearReadout(true);
}

QLabel* MainWindow::readoutCaption(int which) const
{
    return which >= 0 && which < readoutCount ? m_readoutCaptions[which].data() : nullptr;
}

QLabel* MainWindow::readoutValue(int which) const
{
    return which >= 0 && which < readoutCount ? m_readoutValues[which].data() : nullptr;
}

BusyIndicator* MainWindow::busyIndicator() const
{
    return m_busyIndicator.data();
}

void MainWindow::beginBusy()
{
    ++m_busyCount;
    if (m_busyIndicator)
        m_busyIndicator->show();
}

void MainWindow::endBusy()
{
    const int before = m_busyCount--;
    if (before <= 1) {
        m_busyCount = 0;
        if (m_busyIndicator)
            m_busyIndicator->hide();
    }
}

void MainWindow::watchBusyOf(TarveloView* view)
{
    if (view == nullptr)
        return;
    // One count per view at most: a repeated start or a finish without a start leaves the counter
    // alone, and a view deleted in the middle of its analysis gives its count back.
    auto running = std::make_shared<bool>(false);
    auto begin = [this, running] {
        if (!*running) {
            *running = true;
            beginBusy();
        }
    };
    auto end = [this, running] {
        if (*running) {
            *running = false;
            endBusy();
        }
    };
    connect(view, &TarveloView::pitchAnalysisStarted, this, begin);
    connect(view, &TarveloView::pitchAnalysisFinished, this, end);
    connect(view, &QObject::destroyed, this, end);
    // A command or layout of the view changed what the actions allow.
    connect(view, &TarveloView::commandStatesChanged, this, &MainWindow::scheduleActionStates);
}
