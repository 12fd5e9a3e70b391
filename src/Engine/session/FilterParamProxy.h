#pragma once
// FilterParamProxy: one row of the filter-parameter table. Four kinds of record have a frequency
// and can be switched on and off (the tone generator's resonances, frequency filters, rulers and
// note sliders); a proxy names one record by kind and position in its owner's list and reads and
// writes it through the shared, stateless ProxyType of its kind, so the table treats all rows
// alike. What a kind lacks reads 0 and ignores writes:
//   filter parameter  frequency, bandwidth, gain, intensity (read only), enabled
//   frequency filter  centre and width of its edges, strength as gain, enabled
//   ruler             value as frequency, intensity; always enabled
//   slider            fundamental frequency, enabled
//
// Threads: plain values; whoever holds the owner guards it.

class FilterParamEditorDataBase;

class FilterParamProxy
{
public:
    enum Type { FilterParamType = 0, FrequencyFilterType = 1, RulerType = 2, SliderType = 3 };

    /// The operations of one kind of record; every call names the record by owner and index.
    class ProxyType
    {
    public:
        virtual ~ProxyType() = default;
        virtual bool hasBandwidth() const = 0;
        virtual bool hasGain() const = 0;
        virtual bool hasIntensity() const = 0;
        virtual double frequency(const FilterParamEditorDataBase& owner, int index) const = 0;
        virtual double bandwidth(const FilterParamEditorDataBase& owner, int index) const = 0;
        virtual double gain(const FilterParamEditorDataBase& owner, int index) const = 0;
        virtual double intensity(const FilterParamEditorDataBase& owner, int index) const = 0;
        virtual bool isEnabled(const FilterParamEditorDataBase& owner, int index) const = 0;
        virtual void setFrequency(FilterParamEditorDataBase& owner, int index, double value) const = 0;
        virtual void setBandwidth(FilterParamEditorDataBase& owner, int index, double value) const = 0;
        virtual void setGain(FilterParamEditorDataBase& owner, int index, double value) const = 0;
        virtual void setIntensity(FilterParamEditorDataBase& owner, int index, double value) const = 0;
        virtual void setEnabled(FilterParamEditorDataBase& owner, int index, bool flag) const = 0;
    };

    /// The process-wide operations of a kind; an unknown type is a filter parameter.
    static const ProxyType& getProxyTypeForType(int type);

    FilterParamProxy(int type, int index, FilterParamEditorDataBase* owner);

    bool hasBandwidth() const { return proxyType->hasBandwidth(); }
    bool hasGain() const { return proxyType->hasGain(); }
    bool hasIntensity() const { return proxyType->hasIntensity(); }
    double frequency() const { return proxyType->frequency(*owner, index); }
    double bandwidth() const { return proxyType->bandwidth(*owner, index); }
    double gain() const { return proxyType->gain(*owner, index); }
    double intensity() const { return proxyType->intensity(*owner, index); }
    bool isEnabled() const { return proxyType->isEnabled(*owner, index); }
    void setFrequency(double value) const { proxyType->setFrequency(*owner, index, value); }
    void setBandwidth(double value) const { proxyType->setBandwidth(*owner, index, value); }
    void setGain(double value) const { proxyType->setGain(*owner, index, value); }
    void setIntensity(double value) const { proxyType->setIntensity(*owner, index, value); }
    void setEnabled(bool flag) const { proxyType->setEnabled(*owner, index, flag); }

    int type;
    int index;
    FilterParamEditorDataBase* owner;
    const ProxyType* proxyType;
};
