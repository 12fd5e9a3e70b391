#pragma once
// The input level meter and volume slider of the real program's toolbar as the program holds it,
// read through its accessible node (LevelMeterSliderAccessible): what the meter's last paint
// showed, whether it listens, the volume the slider stands at and where its handle is, and the
// slider's rectangle on the screen. Read this way, a check sees what the program has drawn
// whatever the machine's theme and however far the painting of a loaded machine lags behind.
#include "AccessibleTexts.h"
#include "ProgramRun.h"
#include "ProgramState.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

class InputLevelFacts
{
public:
    struct Meter
    {
        ProgramState::Facts facts;
        QRect rect; ///< the slider on the screen

        bool listening() const { return facts.text(QStringLiteral("input")) == QStringLiteral("listening"); }
        bool volumeControl() const { return facts.text(QStringLiteral("volume control")) == QStringLiteral("yes"); }
        double bar() const { return facts.number(QStringLiteral("bar")); }
        /// The level drawn in dB; NaN while the bar is empty.
        double levelDb() const { return facts.number(QStringLiteral("level")); }
        double volume() const { return facts.number(QStringLiteral("volume")); }
        bool handleDown() const { return facts.text(QStringLiteral("handle down")) == QStringLiteral("yes"); }
        /// The handle's centre on the screen.
        QPoint handleCentre() const
        {
            return rect.topLeft() + QPoint(int(std::lround(facts.number(QStringLiteral("handle")))), rect.height() / 2);
        }
        /// The distance in pixels between the handle's centres at 0 and at 100 percent.
        double travel() const
        {
            const QStringList parts = facts.text(QStringLiteral("handle travel")).split(QLatin1Char(' '));
            return parts.size() >= 3 ? parts[2].toDouble() - parts[0].toDouble() : 0.0;
        }
        /// Where the handle stands between the ends of its travel, 0..1.
        double handleFraction() const
        {
            const QStringList parts = facts.text(QStringLiteral("handle travel")).split(QLatin1Char(' '));
            const double t = travel();
            return parts.size() >= 3 && t > 0.0 ? (facts.number(QStringLiteral("handle")) - parts[0].toDouble()) / t : -1.0;
        }
    };

    explicit InputLevelFacts(AccessibleTexts& bus) : m_bus(bus) {}

    /// The meter of the main window's toolbar; nothing while it is not in the program's tree.
    std::optional<Meter> read()
    {
        if (!m_node || !m_bus.descriptionOf(*m_node))
            m_node = find();
        if (!m_node)
            return std::nullopt;
        const std::optional<QString> description = m_bus.descriptionOf(*m_node);
        if (!description)
            return std::nullopt;
        return Meter{ProgramState::Facts::parse(*description), m_bus.extentsOf(*m_node).value_or(QRect())};
    }

    /// Reads until `holds` accepts the meter or `ms` pass; the last meter read, nothing when the
    /// meter was never found.
    template <typename Holds>
    std::optional<Meter> waitFor(Holds holds, int ms)
    {
        std::optional<Meter> last;
        ProgramRun::waitUntil([&] {
            if (std::optional<Meter> now = read())
                last = now;
            return last && holds(*last);
        }, ms);
        return last;
    }

    /// The facts as read, for a failure message.
    static std::string describe(const std::optional<Meter>& meter)
    {
        if (!meter)
            return "no \"Input level\" node in the program's accessibility tree";
        QString text;
        for (const auto& [key, value] : meter->facts.values)
            text += key + QStringLiteral(": ") + value + QStringLiteral("; ");
        return text.toStdString();
    }

private:
    /// The node named "Input level" below the main window (breadth first; the toolbar's controls
    /// come before the document's panes).
    std::optional<AccessibleTexts::Ref> find()
    {
        for (const AccessibleTexts::Ref& root : m_bus.applications())
            for (const AccessibleTexts::Ref& top : m_bus.children(root)) {
                if (!m_bus.nameOf(top).endsWith(QStringLiteral("Lumarel")))
                    continue;
                std::vector<AccessibleTexts::Ref> queue{top};
                for (size_t i = 0; i < queue.size() && i < 3000; ++i) {
                    if (m_bus.nameOf(queue[i]) == QStringLiteral("Input level") &&
                        m_bus.roleOf(queue[i]) == QStringLiteral("slider"))
                        return queue[i];
                    for (const AccessibleTexts::Ref& child : m_bus.children(queue[i]))
                        queue.push_back(child);
                }
            }
        return std::nullopt;
    }

    AccessibleTexts& m_bus;
    std::optional<AccessibleTexts::Ref> m_node;
};
