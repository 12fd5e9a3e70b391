#include "views/keyboard/Keyboard.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/generator/MidiOutDevice.h"
#include "Engine/generator/Tone.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/generator/ToneSelectionOwner.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/MainApp.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/framework/CursorManager.h"
#include "views/voicerange/AmbitusStaff.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace KeyboardDetail {

constexpr int selectedEntry = 1;
constexpr int playingEntry = 2;
constexpr int pianoFontEntry = 2;
constexpr int whiteKeysEntry = 82;
constexpr int blackKeysEntry = 83;
constexpr int keyTextEntry = 84;
constexpr double notchDepth = 0.618034;
constexpr double blackDepth = 0.6238738738738738;
// Where each black key lies in its octave (staff positions above the octave's C).
constexpr double blackSpan[12][2] = {{0, 0},           {2.578947, 4.736842}, {0, 0},
                                     {7.578947, 9.736842}, {0, 0},           {0, 0},
                                     {14.315789, 16.473684}, {0, 0},         {18.736842, 20.894737},
                                     {0, 0},           {23.105263, 25.263158}, {0, 0}};

int pitchClass(int note)
{
    return ((note % 12) + 12) % 12;
}

QFont pianoFont()
{
    return FontTable::getFont(pianoFontEntry).toScaledQFont();
}

// The "synthesizer" fact: what a key played now meets; "none" without a MIDI output.
QString readinessText(const MidiOutDevice* synth)
{
    if (synth == nullptr)
        return QStringLiteral("none");
    switch (synth->readiness()) {
    case MidiOutDevice::Readiness::ready: return QStringLiteral("ready");
    case MidiOutDevice::Readiness::loading: return QStringLiteral("loading");
    case MidiOutDevice::Readiness::waitingForNote: return QStringLiteral("waiting for a note");
    case MidiOutDevice::Readiness::closed: break;
    }
    return QStringLiteral("closed");
}

ToneDispatcher* keyboardDispatcher(FileSession* session)
{
    return session != nullptr && session->getAppEngine() != nullptr ? &session->getAppEngine()->getToneDispatcher()
                                                                     : nullptr;
}

Tone noteTone(int note)
{
    Tone tone;
    tone.setNote(note, note);
    return tone;
}

} // namespace KeyboardDetail

using namespace KeyboardDetail;

// ---- keys ----

Keyboard::PianoKey::PianoKey(FrequencyConverter* conv, LinLogConverter* axisConv, bool vertical, int n, int)
    : converter(conv), note(n), verticalAxis(vertical ? 1 : 0), axis(axisConv)
{
    fillColor = ColorTable::getColor(whiteKeysEntry);
    showLabel = true;
    label = converter->getNoteNameQ(note);
}

QPointF Keyboard::PianoKey::at(double u, double v) const
{
    if (verticalAxis != 0)
        return QPointF(v, converter->getUnitPixelF(u, *axis));
    return QPointF(converter->getUnitScaleValue(u, *axis), v);
}

void Keyboard::PianoKey::setOutline(std::initializer_list<std::pair<double, double>> points)
{
    pointCount = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
    for (const auto& [u, v] : points) {
        const QPointF p = at(u, v);
        if (pointCount == 0) {
            left = right = p.x();
            top = bottom = p.y();
        }
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        outline[static_cast<std::size_t>(pointCount++)] = p;
    }
    bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
}

void Keyboard::PianoKey::setWhiteLabel(int base, int t)
{
    labelAnchor = at(base + 2, 0.8 * t);
    const int along = int(std::abs(at(base + 4, 0).x() + at(base + 4, 0).y() - at(base, 0).x() - at(base, 0).y()));
    labelSpaceWidth = verticalAxis != 0 ? t : along;
    labelSpaceHeight = verticalAxis != 0 ? along : t;
}

class Keyboard::LeftWhiteKey : public PianoKey
{
public:
    LeftWhiteKey(FrequencyConverter* c, LinLogConverter* a, bool vertical, int n, int t) : PianoKey(c, a, vertical, n, t)
    {
        const double b = AmbitusStaff::staffPosition(n);
        const double m = notchDepth * t;
        setOutline({{b, 0}, {b, t}, {b + 4, t}, {b + 4, m}, {b + 3, m}, {b + 3, 0}});
        setWhiteLabel(int(b), t);
    }
};

class Keyboard::MiddleWhiteKey : public PianoKey
{
public:
    MiddleWhiteKey(FrequencyConverter* c, LinLogConverter* a, bool vertical, int n, int t)
        : PianoKey(c, a, vertical, n, t)
    {
        const double b = AmbitusStaff::staffPosition(n);
        const double m = notchDepth * t;
        setOutline({{b, t}, {b, m}, {b + 1, m}, {b + 1, 0}, {b + 3, 0}, {b + 3, m}, {b + 4, m}, {b + 4, t}});
        setWhiteLabel(int(b), t);
    }
};

class Keyboard::RightWhiteKey : public PianoKey
{
public:
    RightWhiteKey(FrequencyConverter* c, LinLogConverter* a, bool vertical, int n, int t)
        : PianoKey(c, a, vertical, n, t)
    {
        const double b = AmbitusStaff::staffPosition(n);
        const double m = notchDepth * t;
        setOutline({{b + 4, 0}, {b + 4, t}, {b, t}, {b, m}, {b + 1, m}, {b + 1, 0}});
        setWhiteLabel(int(b), t);
    }
};

class Keyboard::FullWhiteKey : public PianoKey
{
public:
    FullWhiteKey(FrequencyConverter* c, LinLogConverter* a, bool vertical, int n, int t) : PianoKey(c, a, vertical, n, t)
    {
        const double b = AmbitusStaff::staffPosition(n);
        setOutline({{b, 0}, {b, t}, {b + 4, t}, {b + 4, 0}});
        setWhiteLabel(int(b), t);
    }
};

class Keyboard::BlackKey : public PianoKey
{
public:
    BlackKey(FrequencyConverter* c, LinLogConverter* a, bool vertical, int n, int t) : PianoKey(c, a, vertical, n, t)
    {
        fillColor = ColorTable::getColor(blackKeysEntry);
        showLabel = false;
        isBlack = 1;
        const double octaveC = AmbitusStaff::staffPosition(12 * int(std::floor(n / 12.0)));
        const double lo = octaveC + blackSpan[pitchClass(n)][0];
        const double hi = octaveC + blackSpan[pitchClass(n)][1];
        const double depth = blackDepth * t;
        setOutline({{lo, 0}, {lo, depth}, {hi, depth}, {hi, 0}});
    }
};

void Keyboard::PianoKey::draw(QPainter* painter, const QFontMetrics& metrics)
{
    const QColor fill = playing    ? ColorTable::getColor(playingEntry)
                        : selected ? ColorTable::getColor(selectedEntry)
                                   : fillColor;
    const double d = 0.1 * std::min(bounds.width(), bounds.height());
    const double r = d > 5.0 ? 5.0 : std::max(d, 1.5);
    QRectF rect = bounds;
    if (verticalAxis != 0)
        rect.setLeft(rect.left() - 2.0 * r);
    else
        rect.setTop(rect.top() - 2.0 * r);
    const QPen savedPen = painter->pen();
    if (isBlack != 0)
        painter->setPen(QPen(QBrush(QColor(6, 6, 6)), 1.0));
    else
        painter->setPen(QPen(QBrush(Qt::black), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(fill);
    painter->drawRoundedRect(rect, r, r);
    painter->setPen(savedPen);

    if (isBlack != 0 || !showLabel || labelAnchor.x() == 0.0 || labelAnchor.y() == 0.0)
        return;
    const QRect text = metrics.boundingRect(label);
    const int w = text.width();
    const int h = text.height();
    const bool fits = w <= labelSpaceWidth - 2 && h <= labelSpaceHeight - 2;
    if (!fits && Options::SkarnelOptions::getInstance().hideKeysThatDontFit != 0)
        return;
    painter->setPen(ColorTable::getColor(keyTextEntry));
    painter->drawText(QPointF(labelAnchor.x() - w / 2.0 + 0.5, labelAnchor.y() + h / 2.0 - 3.0), label);
    painter->setPen(savedPen);
}

// ---- the pane ----

Keyboard::Keyboard(FileSession* s, int paneIndex, MultiRhiWindow* parent, int paneId)
    : RhiBitmapChildWindow(parent, paneId),
      MidiInputSource(keyboardDispatcher(s), s != nullptr ? s->getImplementation() : nullptr),
      session(s),
      frequencyConverter(&FrequencyConverter::getInstance()),
      axisConverter(s != nullptr ? &s->getLinLogConverter(paneIndex) : nullptr)
{
}

Keyboard::~Keyboard()
{
    deleteKeys();
}

void Keyboard::accessibleFacts(PaneFacts& facts) const
{
    if (axisConverter != nullptr)
        facts.addFrequencyAxis(vertical != 0, *axisConverter);
    // What the last paint showed: a tone change waits for the next paint to light its key. Bit 1
    // of a key's state is its tone sounding, bit 2 its note in the session's selection.
    auto keysPainted = [&](std::uint8_t bit) {
        std::vector<int> notes;
        for (std::size_t i = 0; i < lastKeyStates.size() && i < keys.size(); ++i)
            if ((lastKeyStates[i] & bit) != 0)
                notes.push_back(keys[i]->note);
        return notes;
    };
    facts.addNotes(QStringLiteral("lit keys"), keysPainted(1));
    AppEngine* engine = session != nullptr ? session->getAppEngine() : AppEngine::getRegistered();
    MidiOutDevice* synth = engine != nullptr && engine->hasImplementation() ? engine->getMidiOutDevice() : nullptr;
    const std::string font = synth != nullptr ? synth->soundFontInUse() : std::string();
    facts.add(QStringLiteral("sound font"), font.empty() ? QStringLiteral("none") : QString::fromStdString(font));
    facts.add(QStringLiteral("synthesizer"), readinessText(synth));
    // The keys the last paint marked as selected (a Ctrl-click toggles one).
    facts.addNotes(QStringLiteral("selected keys"), keysPainted(2));
}

void Keyboard::setGeometry(const QRect& r)
{
    RhiBitmapChildWindow::setGeometry(r);
    layoutValid = false;
    keyImageValid = false;
}

RhiChildWindowInput* Keyboard::createInput()
{
    return new KeyboardInput(this);
}

void Keyboard::contextMenuEvent(QContextMenuEvent* event)
{
    AppEngine* engine = session != nullptr ? session->getAppEngine() : AppEngine::getRegistered();
    MainApp* app = engine != nullptr && engine->hasImplementation() ? engine->getMainApp() : nullptr;
    if (app != nullptr && event != nullptr)
        app->showViewContextMenu(4, event->pos() + geometry().topLeft(), this, false);
}

void Keyboard::onTonesChanged(ToneSelectionOwner*, int, int)
{
    setBitmapValid(false);
    if (MultiRhiWindow* host = window())
        if (RhiMdiParentWindow* gpu = host->parentWindow())
            emit gpu->requestUpdateFromThreadSignal();
}

void Keyboard::customUIChanged()
{
    layoutValid = false;
    keyImageValid = false;
    requestUpdate();
}

void Keyboard::invalidateLayout()
{
    layoutValid = false;
    requestUpdate();
}

bool Keyboard::isWhiteNote(int note)
{
    switch (pitchClass(note)) {
    case 1: case 3: case 6: case 8: case 10:
        return false;
    default:
        return true;
    }
}

void Keyboard::refreshExtent()
{
    vertical = axisConverter != nullptr && axisConverter->getCountFromEnd() ? 1 : 0;
    const int w = localRect().width();
    const int h = localRect().height();
    axisExtent = vertical != 0 ? h - 1 : w - 1;
    thickness = vertical != 0 ? w - 1 : h - 1;
}

bool Keyboard::trySetNoteRange(int first, int last)
{
    if (!(first < last) || last > 127 || first < 0 || !isWhiteNote(first) || !isWhiteNote(last))
        return false;
    firstNote = std::uint8_t(first);
    lastNote = std::uint8_t(last);
    buildKeys();
    return true;
}

bool Keyboard::setNoteRange(int first, int last)
{
    refreshExtent();
    if (!trySetNoteRange(first, last))
        return layoutValid;
    layoutValid = true;
    return true;
}

void Keyboard::layout()
{
    refreshExtent();
    firstNote = 0;
    lastNote = 120;
    buildKeys();
    layoutValid = true;
}

void Keyboard::buildKeys()
{
    deleteKeys();
    if (axisConverter == nullptr)
        return;
    for (int note = firstNote; note <= lastNote; ++note) {
        const int cls = pitchClass(note);
        const bool edgeRight = cls == 4 || cls == 11;
        const bool edgeLeft = cls == 0 || cls == 5;
        const bool v = vertical != 0;
        std::unique_ptr<PianoKey> key;
        if (!isWhiteNote(note))
            key = std::make_unique<BlackKey>(frequencyConverter, axisConverter, v, note, thickness);
        else if (note == firstNote)
            key = edgeRight ? std::unique_ptr<PianoKey>(new FullWhiteKey(frequencyConverter, axisConverter, v, note, thickness))
                            : std::unique_ptr<PianoKey>(new LeftWhiteKey(frequencyConverter, axisConverter, v, note, thickness));
        else if (note == lastNote)
            key = edgeLeft ? std::unique_ptr<PianoKey>(new FullWhiteKey(frequencyConverter, axisConverter, v, note, thickness))
                           : std::unique_ptr<PianoKey>(new RightWhiteKey(frequencyConverter, axisConverter, v, note, thickness));
        else if (edgeLeft)
            key = std::make_unique<LeftWhiteKey>(frequencyConverter, axisConverter, v, note, thickness);
        else if (edgeRight)
            key = std::make_unique<RightWhiteKey>(frequencyConverter, axisConverter, v, note, thickness);
        else
            key = std::make_unique<MiddleWhiteKey>(frequencyConverter, axisConverter, v, note, thickness);
        keys.push_back(std::move(key));
    }
    keyImageValid = false;
    lastKeyStates.clear();
}

int Keyboard::whiteKeyCount() const
{
    int count = 0;
    for (int note = firstNote; note <= lastNote; ++note)
        count += isWhiteNote(note) ? 1 : 0;
    return count;
}

double Keyboard::quarterWhiteKeyWidth() const
{
    const int count = whiteKeyCount();
    return count > 0 ? double(axisExtent) / count / 4.0 : 0.0;
}

void Keyboard::drawEdgeLine(QPainter* painter, const QImage& image) const
{
    painter->setPen(QPen(QBrush(Qt::black), 1.0));
    if (vertical != 0)
        painter->drawLine(QPointF(0.5, 0), QPointF(0.5, image.height()));
    else
        painter->drawLine(QPointF(0, 0.5), QPointF(image.width(), 0.5));
}

void Keyboard::renderKeyImage(const QImage& target)
{
    keyImage = QImage(target.size(), target.format());
    keyImage.fill(QColor(50, 50, 50));
    QPainter painter(&keyImage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(pianoFont());
    painter.setPen(ColorTable::getColor(keyTextEntry));
    const QFontMetrics metrics(painter.font());
    for (int pass = 0; pass < 2; ++pass)
        for (auto& key : keys) {
            if (key->isBlack != pass)
                continue;
            key->playing = false;
            key->selected = false;
            key->draw(&painter, metrics);
        }
    drawEdgeLine(&painter, keyImage);
    keyImageValid = true;
    lastKeyStates.clear();
    ++renderCount;
}

int Keyboard::noteOfTone(const Tone& tone) const
{
    return tone.getNoteIndex();
}

bool Keyboard::paintBitmap()
{
    if (isBitmapValid())
        return false;
    if (!layoutValid)
        layout();
    QImage& target = paintBuffer();
    if (target.isNull()) {
        setBitmapValid(true);
        return false;
    }
    if (!keyImageValid || keyImage.size() != target.size() || keyImage.format() != target.format())
        renderKeyImage(target);

    for (auto& key : keys) {
        key->playing = false;
        key->selected = false;
    }
    const int count = int(keys.size());
    if (owner != nullptr)
        for (int channel : {0, 3})
            for (const Tone& tone : owner->getTones(channel)) {
                const int note = noteOfTone(tone);
                if (note >= 0 && note < count)
                    keys[static_cast<std::size_t>(note)]->selected = true;
            }
    if (dispatcher != nullptr)
        for (int channel = 0; channel < 3; ++channel)
            for (const Tone& tone : dispatcher->getTones(owner, channel)) {
                const int note = noteOfTone(tone);
                if (note >= 0 && note < count)
                    keys[static_cast<std::size_t>(note)]->playing = true;
            }
    keyStates.assign(keys.size(), 0);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keyStates[i] = std::uint8_t(2 * int(keys[i]->selected) + int(keys[i]->playing));
    if (!lastKeyStates.empty() && lastKeyStates == keyStates) {
        setBitmapValid(true);
        return false;
    }
    lastKeyStates = keyStates;
    setBitmapValid(true);
    std::memcpy(target.bits(), keyImage.constBits(), std::size_t(target.sizeInBytes()));

    redrawFlags.assign(keys.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keyStates[i] == 0)
            continue;
        any = true;
        redrawFlags[i] = 1;
        if (keys[i]->isBlack == 0) {
            if (i > 0 && keys[i - 1]->isBlack != 0)
                redrawFlags[i - 1] = 1;
            if (i + 1 < keys.size() && keys[i + 1]->isBlack != 0)
                redrawFlags[i + 1] = 1;
        }
    }
    if (!any)
        return true;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(pianoFont());
    painter.setPen(ColorTable::getColor(keyTextEntry));
    const QFontMetrics metrics(painter.font());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (redrawFlags[i] != 0 && keys[i]->isBlack == pass)
                keys[i]->draw(&painter, metrics);
    drawEdgeLine(&painter, target);
    return true;
}

int Keyboard::keyAt(QPoint point) const
{
    const QPointF p(point);
    for (int pass = 1; pass >= 0; --pass)
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i]->isBlack == pass && keys[i]->bounds.contains(p))
                return int(i);
    return -1;
}

void Keyboard::playNote(int note)
{
    if (dispatcher != nullptr)
        dispatcher->addTone(this, 0, noteTone(note), true);
}

void Keyboard::stopNote(int note, bool apply)
{
    if (dispatcher != nullptr)
        dispatcher->removeTone(this, 0, noteTone(note), apply);
}

void Keyboard::mousePress(QPoint point, Qt::KeyboardModifiers modifiers)
{
    if (pressing)
        return;
    const int key = keyAt(point);
    if (key < 0)
        return;
    pressing = true;
    pressedKey = key;
    PianoKey& k = *keys[static_cast<std::size_t>(key)];
    if (modifiers & Qt::ControlModifier) {
        k.selected = !k.selected;
        if (dispatcher != nullptr)
            dispatcher->updateTone(this, 0, noteTone(k.note), k.selected, false);
    } else {
        playNote(k.note);
    }
    requestUpdate();
}

void Keyboard::mouseRelease()
{
    if (!pressing)
        return;
    pressing = false;
    if (pressedKey >= 0) {
        stopNote(firstNote + pressedKey, true);
        pressedKey = -1;
    }
    requestUpdate();
}

void Keyboard::mouseMove(QPoint point)
{
    if (pressing) {
        const int key = keyAt(point);
        if (key >= 0 && key != pressedKey) {
            if (pressedKey >= 0)
                stopNote(firstNote + pressedKey, false);
            pressedKey = key;
            playNote(keys[static_cast<std::size_t>(key)]->note);
            requestUpdate();
            CursorManager::setCursor(10);
            return;
        }
        if (key < 0 && pressedKey >= 0) {
            stopNote(firstNote + pressedKey, true);
            pressedKey = -1;
            requestUpdate();
            return;
        }
    }
    CursorManager::setCursor(10);
}

KeyboardInput::KeyboardInput(Keyboard* keyboard) : RhiChildWindowInput(keyboard) {}

bool KeyboardInput::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return RhiChildWindowInput::event(event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* keyboard = static_cast<Keyboard*>(owner());
    const QPointF pos = mouse->position();
    const auto clampRound = [](double v) {
        return int(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX)));
    };
    const QPoint point(clampRound(pos.x()), clampRound(pos.y()));
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton)
            keyboard->mousePress(point, mouse->modifiers());
    } else if (type == QEvent::MouseButtonRelease) {
        if (mouse->button() == Qt::LeftButton)
            keyboard->mouseRelease();
    } else {
        keyboard->mouseMove(point);
    }
    return true;
}
