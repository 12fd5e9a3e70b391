#pragma once
// Two process-wide slots through which one part of the program installs the factory that another
// part uses, without a build-time link between them. Each slot keeps a non-owning pointer, is
// filled at most once (the first registration wins; later ones change nothing) and is never
// cleared; the creators installed live until process exit.
//
// Threads: registration on the main thread during start-up, before any session exists.

#include "Engine/audio/ClockDriftGeneratorBase.h"
#include "Engine/audio/RecordingDestination.h"

#include <string>

/// Installs the creator of recording destinations unless one is installed already.
void registerRecordingDestinationCreator(RecordingDestination::Creator* creator);

/// The installed creator's new destination (owned by the caller), arguments passed unchanged.
/// Null when no creator is installed (start-up installs one before the first session).
RecordingDestination* createRecordingDestination(Options::SkarnelOptions* options,
                                                 DeviceOptionsManagerBase* deviceOptions,
                                                 CommandHistory* history);

/// Installs the creator of clock-drift generators unless one is installed already.
void registerClockDriftGeneratorCreator(ClockDriftGeneratorBase::Creator* creator);

/// Null when no creator is installed, else the creator's new generator (owned by the caller).
ClockDriftGeneratorBase* createClockDriftGenerator(const std::string& folder, double durationHours,
                                                   int height, double frameRate, int codec);
