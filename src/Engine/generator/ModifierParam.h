#pragma once
// Options::ModifierParam: base of the tone generator's modifier records (irregularity noise, sine
// wave, gradient), each of which modulates one quantity (its parameter index, ModifierTargetTable).
// XML: "enabled". apply() dispatches to the matching operation of a Client (the modulation page).
//
// Threads: plain values; the profile that holds them is used on the main thread and copied for
// rendering.

#include "Engine/settings/LoadableFromXML.h"

namespace Options {

class ModifierParam : public LoadableFromXML
{
public:
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void onNoiseParam(int paramIndex) = 0;
        virtual void onSineWaveParam(int paramIndex) = 0;
        virtual void onGradientParam(int paramIndex) = 0;
    };

    explicit ModifierParam(bool enabled = false) : enabled(enabled) {}
    ModifierParam(const ModifierParam&) = default;
    ModifierParam& operator=(const ModifierParam&) = default;
    ~ModifierParam() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    /// The inert base does nothing.
    virtual void apply(Client& client, int paramIndex) const;

    bool enabled = false;
};

} // namespace Options
