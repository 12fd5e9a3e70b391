#pragma once
// The engine's listener bases as Qt interfaces, so that qobject_cast and qt_metacast answer the
// listener names ("AppEngineListener", "CustomUIListener", "Options::OptionsChangeListener") for
// the GPU window and the document windows that implement them.
#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/filestore/CustomUIListener.h"

#include <QObject>

Q_DECLARE_INTERFACE(AppEngineListener, "AppEngineListener")
Q_DECLARE_INTERFACE(CustomUIListener, "CustomUIListener")
Q_DECLARE_INTERFACE(Options::OptionsChangeListener, "Options::OptionsChangeListener")
