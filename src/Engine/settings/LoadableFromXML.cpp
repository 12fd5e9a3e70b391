#include "Engine/settings/LoadableFromXML.h"

#include "Engine/settings/ScopedCLocale.h"
#include "Engine/settings/XmlReleaseVersion.h"
#include "core/IOFileContents.h"
#include "core/IOFiles.h"
#include "core/NMException.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

int LoadableFromXML::loadedReleaseVersion = 2;
LoadableFromXML::MergeModeFlag LoadableFromXML::mergeMode;

static_assert(LoadableFromXML::currentReleaseVersion == XmlReleaseVersion::current);
static_assert(LoadableFromXML::buildNumber == XmlReleaseVersion::build);

namespace LoadableFromXMLImpl {

XmlTextPlace placeOf(const XmlParseError& error)
{
    return XmlTextPlace{error.line(), error.column(), error.offset()};
}

// The longest byte-order mark (UTF-32), which the decoded text does not keep.
constexpr qint64 longestByteOrderMark = 4;

} // namespace LoadableFromXMLImpl

LoadableFromXML::~LoadableFromXML() = default;

bool LoadableFromXML::readElement(const XmlElement& element)
{
    readXML(element);
    return true;
}

bool LoadableFromXML::loadFromString(const char* text, const char* childName, std::size_t length)
{
    ScopedCLocale scope;
    if (length == 0)
        length = text ? std::strlen(text) : 0;
    if (length == 0)
        return false;

    // The whole text is parsed before anything of the record is touched: a malformed document or
    // a newer format throws with the record unchanged.
    const XmlDocument document = XmlDocument::parse(std::string_view(text, length), elementLimits());
    const XmlElement root = document.root();

    int version = XmlReleaseVersion::current;
    const XmlAttribute versionAttribute = root.findAttribute("releaseVersion");
    if (!versionAttribute.isEmpty())
        version = XmlValues::parseInt(versionAttribute.value());
    loadedReleaseVersion = version;
    if (version > XmlReleaseVersion::current)
        throw InvalidXMLException(root.name(), XmlTextPlace{root.line(), root.column(), root.offset()},
                                  InvalidXMLException::NewerFileVersion, std::to_string(version));

    if (childName) {
        const XmlElement child = root.findChild(childName);
        if (child)
            readXML(child);
    } else {
        readXML(root);
    }
    return true;
}

bool LoadableFromXML::loadFromFile(const char* path, const char* childName)
{
    if (!path)
        return false;
    const std::string fileName(path);

    // Only a regular file is read, and only up to the parser's limit (and the longest byte-order
    // mark, which decoding drops): a larger file is refused by its size before a byte of it is
    // read, and one that grows or reports no size while it is read is refused once past the limit.
    // A UTF-16 or UTF-32 file of that size, which might have shrunk below the limit when decoded,
    // is refused too; this program writes UTF-8 only.
    std::string text;
    int error = 0;
    switch (IO::readText(path, XmlDocument::maxInputBytes + LoadableFromXMLImpl::longestByteOrderMark, text, error)) {
    case RegularFile::Status::Ok:
        break;
    case RegularFile::Status::NotRegular:
        // A pipe, device or folder: said so plainly, never waited on or read without end.
        throw IOException("ERROR: Could not open file: " + fileName + " for reading. " +
                          IO::unreadableFileText(RegularFile::Status::NotRegular, error).toStdString());
    case RegularFile::Status::TooLarge:
        throw InvalidXMLException(XmlDocument::inputTooLargeError(), fileName, std::string());
    case RegularFile::Status::Missing:
    case RegularFile::Status::Refused:
    case RegularFile::Status::ReadFailed:
        return false;
    }
    preprocessText(text);
    try {
        return loadFromString(text.c_str(), childName, text.size());
    } catch (const XmlParseError& error) {
        throw InvalidXMLException(error.message(), LoadableFromXMLImpl::placeOf(error), fileName, text);
    } catch (InvalidXMLException& error) {
        InvalidXMLException::addFileContext(error, fileName, text);
        throw;
    }
}

XmlElementLimits LoadableFromXML::elementLimits() const
{
    return XmlElementLimits();
}

bool LoadableFromXML::loadFromFileName(const std::string& path)
{
    return loadFromFile(path.c_str(), nullptr);
}

void LoadableFromXML::preprocessText(std::string&)
{
}

bool LoadableFromXML::loadFromFileWithFallback(const char* path, const char* fallbackPath)
{
    try {
        if (loadFromFile(path, nullptr))
            return false;
        // A missing or unreadable first file answers false rather than throwing; it must still
        // fall back, or the shipped copy would never be used when the data folder has none.
        if (!fallbackPath)
            return false;
        loadFromFile(fallbackPath, nullptr);
        return true;
    } catch (const IOException&) {
        if (!fallbackPath)
            return false;
        loadFromFile(fallbackPath, nullptr);
        return true;
    } catch (const NMException& error) {
        std::cout << error.what() << std::endl;
        return false;
    }
}

void LoadableFromXML::writeXML(XmlElement)
{
}

void LoadableFromXML::saveToString(std::string& out, bool withVersion, const char* rootName, const char* nameValue)
{
    ScopedCLocale scope;
    XmlDocument document(rootName ? std::string(rootName) : getElementName());
    XmlElement root = document.root();
    XmlElement target = rootName ? root.getOrCreateChild(getElementName()) : root;
    if (nameValue)
        target.getOrCreateAttribute("name").setValue(nameValue);
    writeXML(target);
    if (withVersion) {
        setXmlInt(root, "releaseVersion", XmlReleaseVersion::current);
        setXmlInt(root, "build", XmlReleaseVersion::build);
    }
    out = document.toString();
}

void LoadableFromXML::saveToFile(const char* path, const char* rootName, const char* nameValue)
{
    const std::string fileName(path ? path : "");
    // The folder is created first; a failure shows up as the writer's IOException below.
    IO::createParentFolder(fileName.c_str());
    std::string text;
    saveToString(text, true, rootName, nameValue);
    IO::writeTextFile(fileName, text);
}

bool LoadableFromXML::isWritable() const
{
    return true;
}

std::string LoadableFromXML::getElementName() const
{
    return "Element";
}

std::string LoadableFromXML::getDescription() const
{
    return std::string();
}

bool LoadableFromXML::tryLoadFromString(LoadableFromXML& record, const char* text)
{
    try {
        record.loadFromString(text, nullptr, 0);
        return true;
    } catch (...) {
        return false;
    }
}
