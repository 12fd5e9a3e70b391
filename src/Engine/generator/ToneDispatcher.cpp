#include "Engine/generator/ToneDispatcher.h"

#include "Engine/generator/MidiInputSource.h"
#include "Engine/generator/TonePlayer.h"
#include "Engine/generator/ToneSelectionOwner.h"

#include <QMetaObject>

#include <algorithm>

namespace ToneDispatcherDetail {

std::vector<Tone>::iterator firstNotBelow(std::vector<Tone>& list, int32_t key)
{
    return std::lower_bound(list.begin(), list.end(), key, [](const Tone& t, int32_t k) { return t.key < k; });
}

bool holdsKey(std::vector<Tone>& list, int32_t key)
{
    const auto at = firstNotBelow(list, key);
    return at != list.end() && at->key == key;
}

// Removes every entry with the key; answers whether there was one.
bool eraseKey(std::vector<Tone>& list, int32_t key)
{
    const auto from = firstNotBelow(list, key);
    auto to = from;
    while (to != list.end() && to->key == key)
        ++to;
    if (from == to)
        return false;
    list.erase(from, to);
    return true;
}

const std::vector<Tone>& emptyList()
{
    static const std::vector<Tone> empty;
    return empty;
}

} // namespace ToneDispatcherDetail

ToneDispatcher::ToneDispatcher() = default;

ToneDispatcher::~ToneDispatcher() = default;

// ---------------------------------------------------------------- listeners

void ToneDispatcher::addListener(MidiInputSource* listener)
{
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void ToneDispatcher::removeListener(MidiInputSource* listener)
{
    const auto at = std::find(listeners.begin(), listeners.end(), listener);
    if (at != listeners.end())
        listeners.erase(at);
}

void ToneDispatcher::notifyListeners(MidiInputSource* sender, int channel, int kind)
{
    // A listener may unregister others (a view closing) while it is told: walk a snapshot and
    // skip whoever left meanwhile.
    const std::vector<MidiInputSource*> snapshot = listeners;
    for (MidiInputSource* listener : snapshot) {
        if (listener == sender || std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            continue;
        listener->onTonesChanged(currentOwner, channel, kind);
    }
}

void ToneDispatcher::notifyAllListeners(int kind)
{
    notifyListeners(nullptr, allChannels, kind);
}

// ---------------------------------------------------------------- players and owner

void ToneDispatcher::setPlayer(int channel, TonePlayer* player)
{
    if (validChannel(channel))
        players[static_cast<size_t>(channel)] = player;
}

TonePlayer* ToneDispatcher::getPlayer(int channel) const
{
    return validChannel(channel) ? players[static_cast<size_t>(channel)] : nullptr;
}

void ToneDispatcher::clearPlayers()
{
    players.fill(nullptr);
}

void ToneDispatcher::setOwner(ToneSelectionOwner* owner)
{
    currentOwner = owner;
    if (selectionPlayback)
        playSelection();
    else
        clearAll(false);
}

void ToneDispatcher::forgetOwner(ToneSelectionOwner* owner)
{
    if (owner == currentOwner)
        currentOwner = nullptr;
}

const std::vector<Tone>& ToneDispatcher::getTones(const ToneSelectionOwner* owner, int channel) const
{
    if (!validChannel(channel) || (owner && owner != currentOwner))
        return ToneDispatcherDetail::emptyList();
    return playing[static_cast<size_t>(channel)];
}

std::vector<Tone>& ToneDispatcher::ownerList(int channel)
{
    return currentOwner->getTones(channel);
}

void ToneDispatcher::handToPlayer(int channel, const std::vector<Tone>& tones)
{
    if (TonePlayer* player = players[static_cast<size_t>(channel)])
        player->setTones(tones);
}

// ---------------------------------------------------------------- playing lists

void ToneDispatcher::addTone(MidiInputSource* sender, int channel, const Tone& tone, bool notify)
{
    if (!validChannel(channel) || pending.key == tone.key)
        return;
    // The pending tone is set before the observer hears of it, so that the observer, too, cannot
    // add the same tone again from inside the call. Unless the observer replaced it, it is
    // emptied again at the end.
    const bool ownPending = pending.key < 0;
    if (ownPending)
        pending = tone;
    if (observer)
        observer->onToneAdding(channel, pending, tone);
    const bool clearPending = ownPending && pending == tone;

    std::vector<Tone>& list = playing[static_cast<size_t>(channel)];
    const auto at = ToneDispatcherDetail::firstNotBelow(list, tone.key);
    if (at == list.end() || at->key != tone.key) {
        list.insert(at, tone);
        if (notify) {
            handToPlayer(channel, list);
            notifyListeners(sender, channel, ToneAdded);
        }
    } else if (TonePlayer* player = players[static_cast<size_t>(channel)]) {
        player->playTone(tone);
    }
    if (clearPending)
        pending = Tone();
}

void ToneDispatcher::removeTone(MidiInputSource* sender, int channel, const Tone& tone, bool notify)
{
    if (!validChannel(channel))
        return;
    if (selectionPlayback && currentOwner && ToneDispatcherDetail::holdsKey(ownerList(channel), tone.key))
        return; // a selected tone keeps sounding while the selection plays
    std::vector<Tone>& list = playing[static_cast<size_t>(channel)];
    if (!ToneDispatcherDetail::eraseKey(list, tone.key))
        return;
    if (notify) {
        handToPlayer(channel, list);
        notifyListeners(sender, channel, ToneRemoved);
    }
    if (observer)
        observer->onToneRemoved(channel, list.empty());
}

void ToneDispatcher::clearChannel(int channel, bool notify)
{
    if (!validChannel(channel))
        return;
    playing[static_cast<size_t>(channel)].clear();
    if (TonePlayer* player = players[static_cast<size_t>(channel)])
        player->stopAll(true);
    if (notify)
        notifyAllListeners(TonesChanged);
}

void ToneDispatcher::setVolume(MidiInputSource* sender, int kind)
{
    for (int channel : {0, 1})
        handToPlayer(channel, playing[static_cast<size_t>(channel)]);
    notifyListeners(sender, allChannels, kind);
}

// ---------------------------------------------------------------- selection

void ToneDispatcher::updateTone(MidiInputSource* sender, int channel, const Tone& tone, bool select, bool exclusive)
{
    if (!currentOwner || !validChannel(channel))
        return;
    std::vector<Tone>& list = ownerList(channel);
    if (select) {
        if (exclusive) {
            if (list.size() == 1 && list.front().key == tone.key)
                return;
            for (int c = 0; c < channelCount; ++c)
                ownerList(c).clear();
        }
        const auto at = ToneDispatcherDetail::firstNotBelow(list, tone.key);
        if (at != list.end() && at->key == tone.key)
            return;
        list.insert(at, tone);
        if (selectionPlayback)
            addTone(sender, channel, tone, true);
        else
            notifyListeners(sender, channel, TonesChanged);
    } else {
        if (!ToneDispatcherDetail::eraseKey(list, tone.key))
            return;
        if (selectionPlayback)
            removeTone(sender, channel, tone, true);
        else
            notifyListeners(sender, channel, TonesChanged);
    }
}

void ToneDispatcher::clearSelection(bool notify)
{
    if (!currentOwner)
        return;
    for (int channel = 0; channel < channelCount; ++channel)
        ownerList(channel).clear();
    if (notify)
        notifyAllListeners(TonesChanged);
}

void ToneDispatcher::setTones(MidiInputSource* sender, int channel, ToneSelectionOwner* owner)
{
    if (!owner || owner != currentOwner || !validChannel(channel))
        return;
    std::vector<Tone>& list = ownerList(channel);
    const std::vector<MidiInputSource*> snapshot = listeners;
    for (MidiInputSource* listener : snapshot) {
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            continue;
        if (listener->interceptTones(channel, list, owner))
            break;
    }
    playing[static_cast<size_t>(channel)] = list;
    handToPlayer(channel, list);
    notifyListeners(sender, channel, TonesChanged);
}

void ToneDispatcher::playSelection()
{
    if (!currentOwner)
        return;
    selectionPlayback = true;
    for (int channel = 0; channel < channelCount; ++channel) {
        playing[static_cast<size_t>(channel)] = ownerList(channel);
        handToPlayer(channel, playing[static_cast<size_t>(channel)]);
    }
    notifyAllListeners(TonesChanged);
}

void ToneDispatcher::clearAll(bool immediate)
{
    selectionPlayback = false;
    for (int channel = 0; channel < channelCount; ++channel) {
        playing[static_cast<size_t>(channel)].clear();
        if (TonePlayer* player = players[static_cast<size_t>(channel)])
            player->stopAll(immediate);
    }
    notifyAllListeners(TonesChanged);
}

// ---------------------------------------------------------------- MIDI input

void ToneDispatcher::queueMidiInput(const unsigned char* message, std::size_t size)
{
    if (!message || size < 3)
        return;
    const unsigned char status = message[0];
    const int key = message[1];
    const int velocity = message[2];
    const bool noteOn = status == 0x90 && velocity > 0;
    const bool noteOff = status == 0x80 || (status == 0x90 && velocity == 0);
    if (!noteOn && !noteOff)
        return;
    const int noteIndex = std::max(key, 12) - 12;
    // The tone itself is made on the hub's thread: its frequency comes from the user's converter,
    // which that thread rebuilds.
    midiNotes.push(noteOn, noteIndex);
}

void ToneDispatcher::applyMidiNote(bool noteOn, int noteIndex)
{
    Tone tone;
    tone.setNote(noteIndex, noteIndex);
    if (noteOn)
        addTone(nullptr, 0, tone, true);
    else
        removeTone(nullptr, 0, tone, true);
}
