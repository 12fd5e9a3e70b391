#include "views/ScaleTexts.h"

#include <QCoreApplication>

#include <array>

namespace ScaleTexts_detail {
std::array<QString, static_cast<size_t>(ScaleText::Count)>& texts()
{
    static std::array<QString, static_cast<size_t>(ScaleText::Count)> storage;
    return storage;
}
bool& built()
{
    static bool value = false;
    return value;
}
} // namespace ScaleTexts_detail

void updateScaleTexts(bool force)
{
    using namespace ScaleTexts_detail;
    if (built() && !force)
        return;
    auto& t = texts();
    t[static_cast<size_t>(ScaleText::Time)] = QCoreApplication::translate("ScaleWindow", "Time (s)");
    t[static_cast<size_t>(ScaleText::Frequency)] = QCoreApplication::translate("ScaleWindow", "Frequency (Hz)");
    t[static_cast<size_t>(ScaleText::Level)] = QCoreApplication::translate("ScaleWindow", "Level (dB)");
    built() = true;
}

QString scaleText(ScaleText which)
{
    updateScaleTexts(false);
    return ScaleTexts_detail::texts()[static_cast<size_t>(which)];
}
