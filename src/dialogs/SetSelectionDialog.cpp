#include "dialogs/SetSelectionDialog.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "core/LocaleNumbers.h"
#include "dialogs/QDateTimeEdit2.h"
#include "views/framework/CursorManager.h"
#include "widgets/WidgetHelpers.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace SetSelectionDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("SetSelectionDialog", text);
}


FileSession* activeSession()
{
    AppEngine* current = AppEngine::getRunning();
    return current ? current->getActiveFileSession() : nullptr;
}

/// Clears the flag when the apply ends, also by an exception.
struct ApplyingScope
{
    explicit ApplyingScope(bool& flag)
        : flag(flag)
    {
        flag = true;
    }
    ~ApplyingScope() { flag = false; }
    bool& flag;
};
} // namespace SetSelectionDialogDetail

SetSelectionDialog::SetSelectionDialog(QWidget* parent)
    : ModelessDialog(parent)
    , m_timeBase(QDate::currentDate(), QTime(0, 0))
{
    buildForm();
    // Before the first layout, so the caption column keeps its width when "Length:" and "Period:"
    // alternate.
    m_lengthLabel->setMinimumWidth(m_frequencyLabel->width());
    for (QDateTimeEdit2* field : {m_selStartCtrl, m_selEndCtrl}) {
        field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        connect(field, &QDateTimeEdit::dateTimeChanged, this, [this] { startOrEndTyped(); });
    }
    m_selLengthCtrl->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    connect(m_selLengthCtrl, &QDateTimeEdit::dateTimeChanged, this, [this] { lengthTyped(); });
    setWindowFlags((windowFlags() | Qt::Tool) & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    restoreWidgetGeometry(this);
    resize(minimumSizeHint());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    updateFromSession();
}

SetSelectionDialog::~SetSelectionDialog()
{
    if (QWidget* window = parentWidget())
        window->setFocus();
}

void SetSelectionDialog::buildForm()
{
    using SetSelectionDialogDetail::tr;
    setObjectName(QStringLiteral("SetSelectionDialog"));
    setWindowTitle(tr("Set Selection"));
    resize(286, 141);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(10);
    const auto addRow = [this, gridLayout](int row, const char* name, const char* caption, QWidget* field) {
        auto* label = new QLabel(tr(caption), this);
        label->setObjectName(QString::fromLatin1(name));
        gridLayout->addWidget(label, row, 0);
        gridLayout->addWidget(field, row, 1);
        return label;
    };
    const auto makeField = [this](const char* name) {
        auto* field = new QDateTimeEdit2(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setDisplayFormat(tr("hh'h'mm'm'ss's'.zzz"));
        return field;
    };
    m_selStartCtrl = makeField("m_selStartCtrl");
    m_selEndCtrl = makeField("m_selEndCtrl");
    m_selLengthCtrl = makeField("m_selLengthCtrl");
    m_frequency = new QLabel(tr("TextLabel"), this);
    m_frequency->setObjectName(QStringLiteral("m_frequency"));
    addRow(0, "label", "Start:", m_selStartCtrl);
    addRow(1, "label_2", "End:", m_selEndCtrl);
    m_lengthLabel = addRow(2, "m_lengthLabel", "Length:", m_selLengthCtrl);
    m_frequencyLabel = addRow(3, "m_frequencyLabel", "Frequency:", m_frequency);
    verticalLayout->addLayout(gridLayout);
    setTabOrder(m_selStartCtrl, m_selEndCtrl);
    setTabOrder(m_selEndCtrl, m_selLengthCtrl);
}

void SetSelectionDialog::onCurrentFileSessionChanged(FileSession* session)
{
    (void)session; // always the active session, whichever one is named
    updateFromSession();
}

void SetSelectionDialog::onSelectionChanged(FileSession* session)
{
    (void)session;
    updateFromSession();
}

void SetSelectionDialog::done(int result)
{
    saveWidgetGeometry(this);
    ModelessDialog::done(result);
}

void SetSelectionDialog::enterEvent(QEnterEvent* event)
{
    CursorManager::setCursor(0);
    ModelessDialog::enterEvent(event);
}

void SetSelectionDialog::keyPressEvent(QKeyEvent* event)
{
    // The time field has already taken its text (and applied it) when Return reaches the window;
    // with no buttons to press, Return then closes it.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        accept();
        return;
    }
    ModelessDialog::keyPressEvent(event);
}

double SetSelectionDialog::secondsOf(const QDateTimeEdit2* field) const
{
    return static_cast<double>(m_timeBase.msecsTo(field->dateTime())) / 1000.0;
}

void SetSelectionDialog::showSeconds(QDateTimeEdit2* field, double seconds)
{
    field->setDateTime(m_timeBase.addMSecs(std::llround(seconds * 1000.0)));
}

void SetSelectionDialog::updateFromSession()
{
    if (m_applying)
        return;
    const QSignalBlocker blockStart(m_selStartCtrl);
    const QSignalBlocker blockEnd(m_selEndCtrl);
    const QSignalBlocker blockLength(m_selLengthCtrl);
    FileSession* session = SetSelectionDialogDetail::activeSession();
    if (session == nullptr) {
        for (QDateTimeEdit2* field : {m_selStartCtrl, m_selEndCtrl, m_selLengthCtrl})
            field->setDateTime(m_timeBase);
        return;
    }
    const TimeSelectionModel& time = session->getTimeSelection();
    const double spf = time.getSecondsPerFrame();
    const FrameRange selection = time.getSelection();
    const int total = session->getFreqViewModelInput().getTotalFrames();
    m_length = (selection.end - selection.start) * spf;
    for (QDateTimeEdit2* field : {m_selStartCtrl, m_selEndCtrl, m_selLengthCtrl})
        field->setFormatForLength(total * spf);
    // Without a selection the start shows where playback would begin.
    const int cursor = std::max(time.getCursor(), 0);
    showSeconds(m_selStartCtrl, selection.end > selection.start ? selection.start * spf : cursor * spf);
    showSeconds(m_selEndCtrl, selection.end * spf);
    showSeconds(m_selLengthCtrl, (selection.end - selection.start) * spf);
    // The section a user most likely edits first: the largest non-zero unit.
    const QTime start = m_selStartCtrl->time();
    int section = 2;
    if (start.minute() != 0)
        section = start.hour() != 0 ? 0 : 1;
    if (section < m_selStartCtrl->sectionCount())
        m_selStartCtrl->setCurrentSectionIndex(section);
    updateCaptions();
}

void SetSelectionDialog::startOrEndTyped()
{
    const double start = secondsOf(m_selStartCtrl);
    const double end = secondsOf(m_selEndCtrl);
    const double length = secondsOf(m_selLengthCtrl);
    if (end >= start) {
        const QSignalBlocker block(m_selLengthCtrl);
        showSeconds(m_selLengthCtrl, std::fabs(end - start));
        applySelection(start, end);
    } else {
        const QSignalBlocker block(m_selEndCtrl);
        showSeconds(m_selEndCtrl, start + length);
        applySelection(start, start + length);
    }
}

void SetSelectionDialog::lengthTyped()
{
    const double start = secondsOf(m_selStartCtrl);
    const double length = secondsOf(m_selLengthCtrl);
    {
        const QSignalBlocker block(m_selEndCtrl);
        showSeconds(m_selEndCtrl, start + length);
    }
    applySelection(start, start + length);
}

void SetSelectionDialog::applySelection(double start, double end)
{
    AppEngine* engine = AppEngine::getRunning();
    FileSession* session = engine ? engine->getActiveFileSession() : nullptr;
    if (session == nullptr)
        return;
    const double spf = session->getTimeSelection().getSecondsPerFrame();
    if (!(spf > 0.0))
        return;
    const int startFrame = static_cast<int>(std::llround(start / spf));
    const int endFrame = static_cast<int>(std::llround(end / spf));
    m_length = end - start;
    updateCaptions();
    SetSelectionDialogDetail::ApplyingScope applying(m_applying);
    if (startFrame < endFrame)
        engine->setSelection(startFrame, endFrame, true, 0, 0);
    else
        engine->clearSelection(true);
    // The selection stays; a running playback seeks to the new start.
    engine->setCursorFrame(startFrame, false, true, false);
    engine->finishSelection(0);
}

void SetSelectionDialog::updateCaptions()
{
    using SetSelectionDialogDetail::tr;
    const bool period = m_length > 0.0 && m_length <= 1.0;
    if (period) {
        m_lengthLabel->setText(tr("Period:"));
        m_frequency->setText(tr("%1 Hz").arg(systemLocaleNoGroupSeparator().toString(1.0 / m_length, 'f', 3)));
    } else {
        m_lengthLabel->setText(tr("Length:"));
    }
    m_frequencyLabel->setVisible(period);
    m_frequency->setVisible(period);
}
