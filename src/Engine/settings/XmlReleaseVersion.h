#pragma once
// The release version of the settings XML format, written on the root of every saved document.

class XmlDocument;

namespace XmlReleaseVersion {
/// The format version this program writes and the newest it reads.
constexpr int current = 7;
/// The build number written beside it ("build" attribute; never interpreted when reading).
constexpr int build = 10106;
} // namespace XmlReleaseVersion

/// The root element's "releaseVersion" read as atoi of its text; 0 when the document has no root
/// or the attribute is absent or empty.
int getDocumentReleaseVersion(const XmlDocument& document);
