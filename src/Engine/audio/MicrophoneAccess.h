#pragma once
// MicrophoneAccess: whether recording from a microphone is allowed now, asked before a recording
// starts.
//
// Linux has no per-application microphone permission, so the system check answers "authorised".
// Tests install a check of their own to see the other answers.
//
// Threads: main thread (the denial message is shown there).

#include <functional>

namespace MicrophoneAccess {

/// Authorisation states of audio capture.
enum class Status : int {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};

/// The current state as the system reports it (Authorized on Linux, unless a check is installed).
Status authorizationStatus();

/// Installs the check that authorizationStatus answers and the action that asks the user (null:
/// the system's). Returns nothing; pass nulls to restore the system's.
void installForTesting(std::function<Status()> status, std::function<void()> askUser);

} // namespace MicrophoneAccess

/// Whether recording from a microphone is allowed now. Authorised: true. Not yet determined: asks
/// the system (which answers later) and returns false. Denied or restricted: shows string-table
/// text 61, "Access to microphone denied.", as an error message and returns false.
bool requestMicrophoneAccess();
