#include "dialogs/customize/CustomizeAmbitusDataCtrl.h"

#include "core/StringTable.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QColor>

namespace AmbitusDataCtrlDetail {
constexpr int colorTypeCount = 5;
constexpr int startToEndColor = 3;

int rowId(int low, int range)
{
    return static_cast<int>((static_cast<unsigned>(range) << 16) | static_cast<unsigned>(low));
}

QColor colorOf(int packed)
{
    const auto v = static_cast<unsigned>(packed);
    return QColor(int(v & 0xFFu), int((v >> 8) & 0xFFu), int((v >> 16) & 0xFFu));
}
} // namespace AmbitusDataCtrlDetail

namespace AmbDetail = AmbitusDataCtrlDetail;

CustomizeAmbitusDataCtrl::CustomizeAmbitusDataCtrl(QWidget* parent) : CustomizeUIPropertyCtrl(parent) {}

CustomizeAmbitusDataCtrl::~CustomizeAmbitusDataCtrl()
{
    deleteBindings();
}

QtVariantProperty* CustomizeAmbitusDataCtrl::addBound(QtProperty* parent, const QString& label, const QVariant& value)
{
    return static_cast<QtVariantProperty*>(addProperty(parent, label, value));
}

void CustomizeAmbitusDataCtrl::setAmbitusData(const Options::AmbitusData& data, const std::string& profileName)
{
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    clear();
    manager->clear();
    deleteBindings();
    clearPropertyIds();
    clearPropertyIndexes();
    m_rangeGroups.clear();
    m_rangeNameRows.clear();
    if (&data != &m_ambitusData)
        m_ambitusData = data;

    Options::AmbitusData& d = m_ambitusData;
    QtProperty* root = addGroupProperty(nullptr, QString::fromStdString(profileName));
    bind<StringPropertyDataBinding>(addProperty(root, StringTable::STR_SET_CATEGORY, QString::fromStdString(d.category)),
                                    &d.category);
    bind<StringPropertyDataBinding>(
        addProperty(root, StringTable::STR_SET_DESCRIPTION, QString::fromStdString(d.description)), &d.description);
    QtProperty* rangeType = addEnumProperty(
        root, tr("Range type"), {tr("Inner and outer end"), tr("Single frequency"), tr("Period plus octave")},
        d.displayMode);
    setPropertyId(rangeType, rangeTypeId);
    bind<IntPropertyDataBinding>(rangeType, &d.displayMode);
    bind<BoolPropertyDataBinding>(addProperty(root, StringTable::STR_SET_SINGING_VOICE_RANGES, d.displayVoiceRanges),
                                  &d.displayVoiceRanges);
    bind<BoolPropertyDataBinding>(addProperty(root, StringTable::STR_SET_STAFF_LINES_CLEF, d.displayNoteLines),
                                  &d.displayNoteLines);
    bind<IntPropertyDataBinding>(addProperty(root, tr("Number of Tracks"), d.numTracks), &d.numTracks);
    if (d.displayMode != Options::AmbitusData::DisplayByBounds) {
        bind<DoublePropertyDataBinding>(addProperty(root, StringTable::STR_SET_CENT_RADIUS, d.centRadius),
                                        &d.centRadius);
        bind<BoolPropertyDataBinding>(addProperty(root, StringTable::STR_SET_REPEAT_OCTAVES, d.repeatAllOctaves),
                                      &d.repeatAllOctaves);
        bind<BoolPropertyDataBinding>(
            addProperty(root, StringTable::STR_SET_CENT_DISTANCE_LABELS, d.showCentDistOnLabels),
            &d.showCentDistOnLabels);
    }
    for (int i = 0; i < int(d.ranges.size()); ++i)
        addRangeRows(root, i);

    if (client != nullptr)
        client->onPropertiesRebuilt();
    suppressNotifications = keptSuppress;
}

void CustomizeAmbitusDataCtrl::addRangeRows(QtProperty* root, int i)
{
    Options::AmbitusData& d = m_ambitusData;
    Options::AmbitusData::Range& range = d.ranges[size_t(i)];
    QtProperty* group = addGroupProperty(root, QString::fromStdString(range.displayName));
    setPropertyId(group, i);
    m_rangeGroups.push_back(group);

    QtProperty* name = addProperty(group, tr("Name"), QString::fromStdString(range.displayName));
    bind<StringPropertyDataBinding>(name, &range.displayName);
    m_rangeNameRows.push_back(name);
    bind<IntPropertyDataBinding>(addProperty(group, tr("Track"), range.track), &range.track);

    const bool byBounds = d.displayMode == Options::AmbitusData::DisplayByBounds;
    if (byBounds) {
        if (range.color >= AmbDetail::colorTypeCount || range.color < 0)
            range.color = 0;
        QtProperty* colorType = addEnumProperty(group, tr("Color Type"),
                                                {tr("Overtone"), tr("Voice"), tr("Custom Color"),
                                                 tr("Start color to end color"), tr("Transparent")},
                                                range.color);
        setPropertyId(colorType, AmbDetail::rowId(structuralRowId, i));
        bind<IntPropertyDataBinding>(colorType, &range.color);
    }
    const bool twoColors = range.color == AmbDetail::startToEndColor;
    if (!byBounds || range.color == 2 || twoColors) {
        QtProperty* color = addProperty(group, twoColors ? tr("Start Color") : tr("Color"),
                                        AmbDetail::colorOf(range.customColor));
        setPropertyId(color, AmbDetail::rowId(colorRowId, i));
        bind<ColorPropertyDataBinding>(color, &range.customColor);
        if (twoColors) {
            QtProperty* end = addProperty(group, tr("End Color"), AmbDetail::colorOf(range.endColor));
            setPropertyId(end, AmbDetail::rowId(colorRowId, i));
            bind<ColorPropertyDataBinding>(end, &range.endColor);
        }
    }
    if (byBounds) {
        bind<DoublePropertyDataBinding>(addProperty(group, tr("Outer End"), range.outerEnd), &range.outerEnd);
        bind<DoublePropertyDataBinding>(addProperty(group, tr("Inner End"), range.innerEnd), &range.innerEnd);
        bind<DoublePropertyDataBinding>(addProperty(group, tr("Inner Start"), range.innerStart), &range.innerStart);
        bind<DoublePropertyDataBinding>(addProperty(group, tr("Outer Start"), range.outerStart), &range.outerStart);
    } else if (d.displayMode == Options::AmbitusData::DisplayByCenter) {
        bind<DoublePropertyDataBinding>(addProperty(group, tr("Frequency (Hz)"), range.center), &range.center);
    } else {
        const int label = range.octave >= 0 ? StringTable::STR_SET_PERIOD_PLUS_OCTAVE : StringTable::STR_SET_FREQUENCY_HZ;
        bind<DoublePropertyDataBinding>(addProperty(group, label, range.period), &range.period);
        bind<IntPropertyDataBinding>(addProperty(group, StringTable::STR_SET_OCTAVE, range.octave), &range.octave);
    }
}

void CustomizeAmbitusDataCtrl::refreshAmbitusData(const Options::AmbitusData& data)
{
    // The bindings point into m_ambitusData's ranges: copy field by field so that no range moves.
    Options::AmbitusData& d = m_ambitusData;
    if (&data == &d) {
        const bool keptSuppress = suppressNotifications;
        suppressNotifications = true;
        writeBindingsToProperties();
        suppressNotifications = keptSuppress;
        return;
    }
    const bool sameShape = data.ranges.size() == d.ranges.size();
    if (!sameShape) {
        // Not the shape the rows were built for: rebuild under the root's present name.
        const QList<QtProperty*> top = properties();
        setAmbitusData(data, top.isEmpty() ? std::string() : top.front()->propertyName().toStdString());
        return;
    }
    for (size_t i = 0; i < d.ranges.size(); ++i)
        d.ranges[i] = data.ranges[i];
    d.category = data.category;
    d.description = data.description;
    d.categorySource = data.categorySource;
    d.descriptionSource = data.descriptionSource;
    d.rangeBorder = data.rangeBorder;
    d.readOnly = data.readOnly;
    d.isDefault = data.isDefault;
    d.isVisible = data.isVisible;
    d.displayVoiceRanges = data.displayVoiceRanges;
    d.displayNoteLines = data.displayNoteLines;
    d.showCentDistOnLabels = data.showCentDistOnLabels;
    d.repeatAllOctaves = data.repeatAllOctaves;
    d.displayMode = data.displayMode;
    d.centRadius = data.centRadius;
    d.numTracks = data.numTracks;
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    writeBindingsToProperties();
    suppressNotifications = keptSuppress;
}

void CustomizeAmbitusDataCtrl::getAmbitusData(Options::AmbitusData& out)
{
    const std::string oldCategory = m_ambitusData.category;
    const std::string oldDescription = m_ambitusData.description;
    readBindingsFromProperties();
    // A text the user typed is stored as typed.
    if (m_ambitusData.category != oldCategory)
        m_ambitusData.categorySource = m_ambitusData.category;
    if (m_ambitusData.description != oldDescription)
        m_ambitusData.descriptionSource = m_ambitusData.description;
    m_ambitusData.applyDisplayMode(true);
    out = m_ambitusData;
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    for (QtProperty* nameRow : m_rangeNameRows) {
        if (QtProperty* group = parentProperty(nameRow))
            group->setPropertyName(static_cast<QtVariantProperty*>(nameRow)->value().toString());
    }
    suppressNotifications = keptSuppress;
}
