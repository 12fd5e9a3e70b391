#pragma once
// FileFormatData: the part of a document's saved settings that remembers how its audio channels
// are read and how its video is turned and mirrored.
//
// The document's slider and settings data reads and writes it in its child element "FileFormat";
// the record keeps the base's element name. Each field has a "not set" value, which a document
// that was never saved with the record keeps.
//
// XML attributes: "channelType" (always written), "rotationDegrees" (only within -360..360),
// "mirrored" (only when 0 or 1 or more). Main thread only, like every settings record.

#include "Engine/settings/LoadableFromXML.h"

class FileFormatData : public LoadableFromXML
{
public:
    /// channelType value meaning "not set".
    static constexpr int channelTypeNotSet = 7;

    /// Channel format of the document's audio: 0 Mono, 1 Stereo, 2 StereoLeft, 3 StereoRight,
    /// 4 AudioLeftEggRight, 5 AudioRightEggLeft; 7 not set.
    int channelType = channelTypeNotSet;
    /// Rotation of the document's video in degrees; outside -360..360 means not set.
    double rotationDegrees = -1000.0;
    /// 1 mirrored, 0 not; negative means not set.
    int mirrored = -1;

    /// "channelType": 0..5 taken, any other number 7, an empty text 0; absent gives 7, except in
    /// merge mode, which keeps the value. "rotationDegrees" and "mirrored" start from not set and
    /// take the attribute when present (also in merge mode).
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;

    void setChannelType(int type) { channelType = type; }
};
