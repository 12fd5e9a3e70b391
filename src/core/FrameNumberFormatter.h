#pragma once
// Time texts for rulers, cursors, selections and progress texts.
//
// A FrameNumberFormatter picks one unit once, from the largest time it will have to show, so that
// every text of one display has the same shape:
//   unit 0, seconds:              "12.35"  (right-aligned in decimals + 3 characters, "s" suffix)
//   unit 1, minutes and seconds:  "1:05.3" colon style, "1m05.3" letter style
//   unit 2, hours, min., seconds: "1:02:05.3" colon style, "1h02m05.3" letter style
// With 0 decimals the time is rounded to whole seconds ("65", "1:05", "1:02:05").
// A negative time in the minutes or hours unit is written as a minus sign before the text of its
// magnitude ("-1:05.0").
//
// All times are in seconds. Decimal texts follow the formatter's locale: the one given to
// setLocale, else the system locale without group separators, looked up at each call.
//
// Threads: the unit objects are stateless and shared, so formatters may live on any thread; one
// formatter is not synchronised and belongs to one thread at a time.

#include <QLocale>
#include <QString>

#include <string>

class FrameNumberFormatter
{
public:
    // One unit's way of writing a time. The three implementations hold no data; one shared
    // instance of each serves every formatter.
    class Type
    {
    public:
        virtual ~Type() = default;
        // The time with `decimals` decimals (at least 1), in `locale`; `unitSuffix` appends the
        // letter of the last field.
        virtual QString formatDecimal(int decimals, bool unitSuffix, bool colonStyle,
                                      const QLocale& locale, double seconds) const = 0;
        // A whole number of seconds, always in the colon style, digits not localised.
        virtual QString formatInteger(int seconds, bool unitSuffix) const = 0;
    };

    // Unit indices for setUnit.
    enum { UnitSeconds = 0, UnitMinutes = 1, UnitHours = 2 };

    // `allowSeconds` lets a maximum below 60 s pick the seconds unit (else minutes);
    // `colonStyle` picks "1:05.3" over "1m05.3"; `maximumSeconds` is the largest time to show.
    FrameNumberFormatter(bool allowSeconds, bool colonStyle, double maximumSeconds);

    // Picks the unit again for a new largest time: seconds below 60 s when allowed, minutes while
    // the whole minutes stay below 60, hours from 3600 s on.
    void setMaximum(bool allowSeconds, double maximumSeconds);
    // Sets the unit directly (UnitSeconds, UnitMinutes, UnitHours); other values are clamped.
    void setUnit(int unit);
    // The unit in use: UnitSeconds, UnitMinutes or UnitHours.
    int getUnit() const { return m_unit; }

    // Formats with this locale from now on instead of the system locale.
    void setLocale(const QLocale& newLocale);
    // The locale set by setLocale, else the system locale without group separators.
    QLocale locale() const;

    // The time `seconds` with `decimals` decimals (0: rounded to whole seconds, halves away from
    // zero); `unitSuffix` appends the unit letter ("s", "m" or "h") where the unit writes one.
    QString format(int decimals, bool unitSuffix, double seconds) const;
    // The same text as UTF-8 into `buffer`: nothing is written when `size` is 0 or less (or the
    // buffer is null); otherwise at most size - 1 bytes and a terminating NUL.
    void formatToBuffer(char* buffer, int size, int decimals, bool unitSuffix,
                        double seconds) const;
    // The same text as UTF-8.
    std::string formatStd(int decimals, bool unitSuffix, double seconds) const;

private:
    class SecondsType;
    class MinutesType;
    class HoursType;

    void pickUnit(bool allowSeconds, double maximumSeconds);

    int m_unit = UnitSeconds;
    const Type* m_seconds;
    const Type* m_minutes;
    const Type* m_hours;
    const Type* m_current;
    bool m_colonStyle;
    bool m_hasLocale = false;
    QLocale m_locale;
};

// A short duration for dialogs and progress texts: "12.5s" below a minute (one decimal, system
// locale without group separators), else rounded to whole seconds as "2m 05s" or "1h 02m 05s".
// Empty for 0, negative or undefined (NaN) durations.
QString formatDuration(double seconds);
