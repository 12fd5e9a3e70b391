#include "Engine/session/FilterParamProxy.h"

#include "Engine/session/FilterParamEditorDataBase.h"

namespace {

class ProxyTypeFilterParam final : public FilterParamProxy::ProxyType
{
    static Options::FilterParamBase& at(FilterParamEditorDataBase& o, int i) { return o.filterParams[size_t(i)]; }
    static const Options::FilterParamBase& at(const FilterParamEditorDataBase& o, int i)
    {
        return o.filterParams[size_t(i)];
    }

public:
    bool hasBandwidth() const override { return true; }
    bool hasGain() const override { return true; }
    bool hasIntensity() const override { return true; }
    double frequency(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).frequency; }
    double bandwidth(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).bandwidth; }
    double gain(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).gain; }
    double intensity(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).intensity; }
    bool isEnabled(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).enabled; }
    void setFrequency(FilterParamEditorDataBase& o, int i, double v) const override { at(o, i).frequency = v; }
    void setBandwidth(FilterParamEditorDataBase& o, int i, double v) const override { at(o, i).bandwidth = v; }
    void setGain(FilterParamEditorDataBase& o, int i, double v) const override { at(o, i).gain = v; }
    // A resonance's level is shown, not edited here.
    void setIntensity(FilterParamEditorDataBase&, int, double) const override {}
    void setEnabled(FilterParamEditorDataBase& o, int i, bool flag) const override { at(o, i).enabled = flag; }
};

class ProxyTypeFrequencyFilter final : public FilterParamProxy::ProxyType
{
    static FrequencyFilter& at(FilterParamEditorDataBase& o, int i) { return o.frequencyFilters[size_t(i)]; }
    static const FrequencyFilter& at(const FilterParamEditorDataBase& o, int i)
    {
        return o.frequencyFilters[size_t(i)];
    }
    static void setEdges(FrequencyFilter& f, double centre, double width)
    {
        f.lowerFrequency = static_cast<float>(centre - width / 2.0);
        f.upperFrequency = static_cast<float>(centre + width / 2.0);
    }

public:
    bool hasBandwidth() const override { return true; }
    bool hasGain() const override { return true; }
    bool hasIntensity() const override { return false; }
    double frequency(const FilterParamEditorDataBase& o, int i) const override
    {
        return (double(at(o, i).lowerFrequency) + double(at(o, i).upperFrequency)) / 2.0;
    }
    double bandwidth(const FilterParamEditorDataBase& o, int i) const override
    {
        return double(at(o, i).upperFrequency) - double(at(o, i).lowerFrequency);
    }
    double gain(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).strength; }
    double intensity(const FilterParamEditorDataBase&, int) const override { return 0.0; }
    bool isEnabled(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).enabled; }
    void setFrequency(FilterParamEditorDataBase& o, int i, double v) const override
    {
        setEdges(at(o, i), v, bandwidth(o, i));
    }
    void setBandwidth(FilterParamEditorDataBase& o, int i, double v) const override
    {
        setEdges(at(o, i), frequency(o, i), v);
    }
    void setGain(FilterParamEditorDataBase& o, int i, double v) const override
    {
        at(o, i).strength = static_cast<float>(v);
    }
    void setIntensity(FilterParamEditorDataBase&, int, double) const override {}
    void setEnabled(FilterParamEditorDataBase& o, int i, bool flag) const override { at(o, i).enabled = flag; }
};

class ProxyTypeRuler final : public FilterParamProxy::ProxyType
{
    static RulerData::Entry& at(FilterParamEditorDataBase& o, int i) { return o.rulers[size_t(i)]; }
    static const RulerData::Entry& at(const FilterParamEditorDataBase& o, int i) { return o.rulers[size_t(i)]; }

public:
    bool hasBandwidth() const override { return false; }
    bool hasGain() const override { return false; }
    bool hasIntensity() const override { return true; }
    double frequency(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).value; }
    double bandwidth(const FilterParamEditorDataBase&, int) const override { return 0.0; }
    double gain(const FilterParamEditorDataBase&, int) const override { return 0.0; }
    double intensity(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).intensity; }
    bool isEnabled(const FilterParamEditorDataBase&, int) const override { return true; }
    void setFrequency(FilterParamEditorDataBase& o, int i, double v) const override
    {
        at(o, i).value = static_cast<float>(v);
    }
    void setBandwidth(FilterParamEditorDataBase&, int, double) const override {}
    void setGain(FilterParamEditorDataBase&, int, double) const override {}
    void setIntensity(FilterParamEditorDataBase& o, int i, double v) const override
    {
        at(o, i).intensity = static_cast<float>(v);
    }
    void setEnabled(FilterParamEditorDataBase&, int, bool) const override {}
};

class ProxyTypeSlider final : public FilterParamProxy::ProxyType
{
    static Slider& at(FilterParamEditorDataBase& o, int i) { return o.sliders[size_t(i)]; }
    static const Slider& at(const FilterParamEditorDataBase& o, int i) { return o.sliders[size_t(i)]; }

public:
    bool hasBandwidth() const override { return false; }
    bool hasGain() const override { return false; }
    bool hasIntensity() const override { return false; }
    double frequency(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).fundamental; }
    double bandwidth(const FilterParamEditorDataBase&, int) const override { return 0.0; }
    double gain(const FilterParamEditorDataBase&, int) const override { return 0.0; }
    double intensity(const FilterParamEditorDataBase&, int) const override { return 0.0; }
    bool isEnabled(const FilterParamEditorDataBase& o, int i) const override { return at(o, i).enabled; }
    void setFrequency(FilterParamEditorDataBase& o, int i, double v) const override
    {
        at(o, i).setFrequency(false, static_cast<float>(v));
    }
    void setBandwidth(FilterParamEditorDataBase&, int, double) const override {}
    void setGain(FilterParamEditorDataBase&, int, double) const override {}
    void setIntensity(FilterParamEditorDataBase&, int, double) const override {}
    void setEnabled(FilterParamEditorDataBase& o, int i, bool flag) const override { at(o, i).enabled = flag; }
};

const ProxyTypeFilterParam filterParamKind{};
const ProxyTypeFrequencyFilter frequencyFilterKind{};
const ProxyTypeRuler rulerKind{};
const ProxyTypeSlider sliderKind{};

} // namespace

const FilterParamProxy::ProxyType& FilterParamProxy::getProxyTypeForType(int type)
{
    switch (type) {
    case FrequencyFilterType:
        return frequencyFilterKind;
    case RulerType:
        return rulerKind;
    case SliderType:
        return sliderKind;
    default:
        return filterParamKind;
    }
}

FilterParamProxy::FilterParamProxy(int type, int index, FilterParamEditorDataBase* owner)
    : type(type), index(index), owner(owner), proxyType(&getProxyTypeForType(type))
{
}
