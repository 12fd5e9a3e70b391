#pragma once
// The release version of the settings XML format, written on the root of every saved document.

#include "core/BuildVersion.h"

class XmlDocument;

namespace XmlReleaseVersion {
/// The format version this program writes and the newest it reads: a number of the format, not of
/// the program (it changes only when the format does).
constexpr int current = 7;
/// The program's build, written beside it ("build" attribute): a file of a newer build is told
/// apart by it.
constexpr int build = BuildVersion::build;
} // namespace XmlReleaseVersion

/// The root element's "releaseVersion" read as atoi of its text; 0 when the document has no root
/// or the attribute is absent or empty.
int getDocumentReleaseVersion(const XmlDocument& document);
