#include "views/voicerange/AmbitusView.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "core/MainApp.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/painters/TextOverlayAtlas.h"
#include "views/voicerange/AmbitusStaff.h"
#include "views/voicerange/AmbitusViewControls.h"
#include "views/voicerange/AmbitusViewInput.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QPalette>

namespace AmbitusViewDetail {

constexpr int staffBackgroundEntry = 35;
constexpr int staffFontEntry = 36;
constexpr int staffFont2Entry = 37;
constexpr int staffViewFontEntry = 3;

std::uint32_t packRgb(int r, int g, int b)
{
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | 0xff000000u;
}

ToneDispatcher* dispatcherOf(FileSession* session)
{
    return session != nullptr && session->getAppEngine() != nullptr ? &session->getAppEngine()->getToneDispatcher()
                                                                     : nullptr;
}

} // namespace AmbitusViewDetail

using namespace AmbitusViewDetail;

AmbitusView::AmbitusView(FileSession* session, int index, MultiRhiWindow* parent, int paneId)
    : RhiBitmapChildWindow(parent, paneId),
      MidiInputSource(dispatcherOf(session), session != nullptr ? session->getImplementation() : nullptr),
      AmbitusViewSizeCalculator(session != nullptr ? &session->getLinLogConverter(index) : nullptr),
      fileSession(session),
      paneIndex(index)
{
    customUIChanged();
}

AmbitusView::~AmbitusView()
{
    TextOverlayAtlas::instance().forgetVoiceRangeSource(this);
}

void AmbitusView::accessibleFacts(PaneFacts& facts) const
{
    if (const LinLogConverter* axis = getConverter())
        facts.addFrequencyAxis(isVertical(), *axis);
    facts.addNotes(QStringLiteral("notes"), drawnNotes);
    if (!drawnRangeNames.isEmpty())
        facts.add(QStringLiteral("ranges"), drawnRangeNames.join(QStringLiteral(", ")));
}

const Options::AmbitusData& AmbitusView::profile()
{
    return currentAmbitusData;
}

bool AmbitusView::displayStaffLinesAndClef = true;

bool AmbitusView::repeatAllOctaves()
{
    return currentAmbitusData.repeatAllOctaves;
}

void AmbitusView::setRepeatAllOctaves(bool on)
{
    currentAmbitusData.repeatAllOctaves = on;
}

bool AmbitusView::hasActiveProfile()
{
    return currentAmbitusData.isVisible && !currentAmbitusData.ranges.empty();
}

std::uint32_t AmbitusView::blend(std::uint32_t range, std::uint32_t background, int t)
{
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (range >> shift) & 0xffu;
        const std::uint32_t b = (background >> shift) & 0xffu;
        out |= ((((255u - std::uint32_t(t)) * a + std::uint32_t(t) * b) >> 8) & 0xffu) << shift;
    }
    return out;
}

int AmbitusView::pixelOf(double frequency) const
{
    return converter != nullptr ? AmbitusStaff::axisPixel(*converter, frequency) : 0;
}

int AmbitusView::positionPixel(double position) const
{
    return pixelOf(AmbitusStaff::positionFrequency(position));
}

int AmbitusView::stepY(int step) const
{
    if (isVertical())
        return pixelOf(AmbitusStaff::stepFrequency(step));
    return paneHeight() + (2 - step) * stepPixels;
}

bool AmbitusView::paintBitmap()
{
    if (isBitmapValid())
        return false;
    QImage& image = paintBuffer();
    if (!image.isNull()) {
        QPainter painter(&image);
        paintChart(&painter);
    }
    setBitmapValid(true);
    return true;
}

void AmbitusView::onResize(int width, int height)
{
    RhiBitmapChildWindow::onResize(width, height);
    QImage& image = paintBuffer();
    if (!image.isNull()) {
        QPainter painter(&image);
        paintChart(&painter);
    }
    placeControls();
}

void AmbitusView::placeControls()
{
    auto* in = dynamic_cast<AmbitusViewInput*>(existingInput());
    if (in == nullptr || in->schemaController() == nullptr)
        return;
    AmbitusViewControls* controller = in->schemaController();
    QMetaObject::invokeMethod(in, [controller] { controller->placeWidgets(); }, Qt::AutoConnection);
}

RhiChildWindowInput* AmbitusView::createInput()
{
    return new AmbitusViewInput(this);
}

void AmbitusView::contextMenuEvent(QContextMenuEvent* event)
{
    AppEngine* engine = fileSession != nullptr ? fileSession->getAppEngine() : AppEngine::getRegistered();
    MainApp* app = engine != nullptr && engine->hasImplementation() ? engine->getMainApp() : nullptr;
    if (app != nullptr && event != nullptr)
        app->showViewContextMenu(3, event->pos() + geometry().topLeft(), this, false);
}

void AmbitusView::customUIChanged()
{
    const QPalette palette = QGuiApplication::palette();
    const QColor base = palette.color(QPalette::Current, QPalette::Base);
    if (base.lightness() >= 128) {
        backgroundColor = ColorTable::getRgb(staffBackgroundEntry);
        textColor = ColorTable::getRgb(staffFontEntry);
        noteLineTextColor = ColorTable::getRgb(staffFont2Entry);
    } else {
        backgroundColor = packRgb(base.red(), base.green(), base.blue());
        textColor = packRgb(224, 224, 224);
        noteLineTextColor = packRgb(240, 240, 240);
    }
    labelFontHeight = QFontMetrics(FontTable::getFont(staffViewFontEntry).toScaledQFont()).height();
    auto* in = dynamic_cast<AmbitusViewInput*>(existingInput());
    if (in != nullptr && in->schemaController() != nullptr)
        in->schemaController()->refresh();
}

StatusbarInfo* AmbitusView::getFileSession()
{
    return fileSession != nullptr ? &fileSession->getViewData().hoverInfo : nullptr;
}

void AmbitusView::fillStatusbarInfo(StatusbarInfo* info)
{
    if (info == nullptr)
        return;
    info->clear(false);
    if (!(activeToneHz > 0.0))
        return;
    info->setFrequencyHz(0, activeToneHz);
    info->timeText = QString::fromStdString(activeRangeName);
    char buffer[noteLabelBufferSize];
    formatNoteLabel(false, true, false, 0, buffer, false, float(activeToneHz), 0.0f, -1);
    info->noteText = QString::fromUtf8(buffer);
}

void AmbitusView::onMainWindowShown()
{
    placeControls();
}

void AmbitusView::onMainWindowHidden()
{
    auto* in = dynamic_cast<AmbitusViewInput*>(existingInput());
    if (in != nullptr && in->schemaController() != nullptr) {
        in->schemaController()->stopHideTimer();
        in->schemaController()->hideWidgets();
    }
}

void AmbitusView::onTonesChanged(ToneSelectionOwner* changedOwner, int channel, int kind)
{
    (void)changedOwner;
    (void)channel;
    (void)kind;
    if (MultiRhiWindow* host = window())
        if (RhiMdiParentWindow* gpu = host->parentWindow())
            gpu->scheduleFrame();
}

int AmbitusView::rangeAt(QPoint point, double* toneHz, QRect* rangeRect)
{
    activeToneHz = 0.0;
    activeRangeName.clear();
    if (converter == nullptr)
        return 0;
    const Options::AmbitusData& data = profile();
    const AmbitusStaff::RangeHit hit = AmbitusStaff::rangeAt(data, *converter, isVertical(), localRect().width(),
                                                             localRect().height(), point.x(), point.y());
    if (hit.index < 0)
        return 0;
    const Options::AmbitusData::Range& range = data.ranges[static_cast<std::size_t>(hit.index)];
    activeToneHz = hit.toneHz;
    activeRangeName = !range.displayName.empty() ? range.displayName : range.name;
    if (toneHz != nullptr)
        *toneHz = hit.toneHz;
    if (rangeRect != nullptr)
        *rangeRect = QRect(QPoint(hit.rectLeft, hit.rectTop), QPoint(hit.rectRight, hit.rectBottom));
    return 10;
}

std::vector<AmbitusView::Sprite> AmbitusView::liveNoteSprites(int note, int ledgerHeight,
                                                              const int glyphAscent[3]) const
{
    std::vector<Sprite> sprites;
    const bool sharps = FrequencyConverter::getInstance().useSharpAccidental;
    const AmbitusStaff::NotePlacement place = AmbitusStaff::placeNote(note, sharps);
    const bool vertical = isVertical();
    int headX;
    int ledgerX;
    if (vertical) {
        headX = clefWidth;
        ledgerX = clefWidth - 4;
    } else {
        headX = positionPixel(place.position + 2) - halfNoteWidth;
        ledgerX = std::max(positionPixel(place.position) + 1, headX - 3);
    }
    int drawn = place.step;
    const std::vector<int> lines = AmbitusStaff::ledgerSteps(place.step, !vertical, &drawn);
    for (int line : lines)
        sprites.push_back({8, ledgerX, stepY(line) - ledgerHeight / 2});
    const int y = stepY(drawn);
    if (place.kind == 5) {
        sprites.push_back({5, headX, y - glyphAscent[0]});
    } else {
        const int accidentalWidth = place.kind == 6 ? sharpNoteWidth : flatNoteWidth;
        sprites.push_back({place.kind, headX + noteWidth - accidentalWidth, y - glyphAscent[place.kind - 5]});
    }
    return sprites;
}

void AmbitusView::drawLiveNote(int note)
{
    MultiRhiWindow* host = window();
    if (host == nullptr)
        return;
    const TextOverlayAtlas& atlas = TextOverlayAtlas::instance();
    const int ascents[3] = {atlas.labelAscent(5, paneIndex), atlas.labelAscent(6, paneIndex),
                            atlas.labelAscent(7, paneIndex)};
    const QPoint origin = geometry().topLeft();
    for (const Sprite& s : liveNoteSprites(note, atlas.labelHeight(8, paneIndex), ascents))
        host->drawAtlasLabel(origin + QPoint(s.x, s.y), s.kind, paneIndex, clipRect());
}

void AmbitusView::frameSync()
{
    drawnNotes.clear();
    if (dispatcher == nullptr)
        return;
    for (int channel = 0; channel < 3; ++channel)
        for (const Tone& tone : dispatcher->getTones(nullptr, channel)) {
            drawLiveNote(tone.getNoteIndex());
            drawnNotes.push_back(tone.getNoteIndex());
        }
}
