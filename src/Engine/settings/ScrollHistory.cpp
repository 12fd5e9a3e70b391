#include "Engine/settings/ScrollHistory.h"

#include "core/IOFiles.h"

#include <QSaveFile>

#include <array>
#include <charconv>
#include <string>

ScrollHistory::~ScrollHistory() = default;

bool ScrollHistory::exportText(const QString& path) const
{
    if (!IO::createParentFolder(path))
        return false;

    std::string text = "pos;time\n";
    std::array<char, 400> buffer{};
    for (const Tick& tick : ticks) {
        text += std::to_string(tick.pos);
        text += ';';
        const auto result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), tick.time, std::chars_format::fixed, 7);
        text.append(buffer.data(), result.ptr);
        text += '\n';
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ScrollHistory::readXML(const XmlElement& element)
{
    ticks.clear();
    for (const XmlElement& child : element.childElements("Tick")) {
        Tick tick;
        getXmlInt(tick.pos, child, "pos");
        getXmlDouble(tick.time, child, "time");
        ticks.push_back(tick);
    }
}

void ScrollHistory::writeXML(XmlElement element)
{
    for (const Tick& tick : ticks) {
        XmlElement child = element.appendChild("Tick");
        setXmlInt(child, "pos", tick.pos);
        setXmlDouble(child, "time", tick.time);
    }
}

std::string ScrollHistory::getElementName() const
{
    return "ScrollHistory";
}
