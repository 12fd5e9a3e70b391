#pragma once
// Reading an enumerated integer attribute with a range check and a fallback, so that an unknown
// or damaged value never fails a settings load.
//
// getXmlIntInRange(target, element, name, count, fallback):
//   - attribute present, empty value: target = fallback;
//   - present: v = atoi(value); target = v when 0 <= v < count (answers true), else fallback;
//   - absent: target = fallback, except while the settings-loading flag (merge mode) is set, when
//     the target keeps its value.
// Answers true only when the attribute's own value was taken.
// Threads: any (touches only the element and the target); merge mode is the main thread's flag.

#include "platform/xml/XmlElement.h"

#include <string_view>

bool getXmlIntInRange(int& target, const XmlElement& element, std::string_view name, int count, int fallback);
