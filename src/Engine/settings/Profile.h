#pragma once
// A settings document: one XML document held in memory, a registry of live settings records
// (LoadableFromXML objects, not owned) keyed by their element names, and a small header.
//
// Applying copies child elements of the document into the registered records; storing copies the
// records into the document. The process-wide profile of the application holds every settings
// record: the built-in defaults are loaded and applied to all records, then the user settings file
// is loaded and applied, with LoadableFromXML::mergeMode set, to the records whose elements it
// holds; at exit a copy without document stores every writable record into a fresh document and
// saves it as the user settings file. Settings schemas embed a profile; profile texts are also
// stored inside saved audio files and edit commands.
//
// File form (root "Harvelin"; a root named "Profile" is accepted when loading):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Harvelin [attributes of a loaded root in their places] releaseVersion="7" build="10106"
//             [name=".." tag=".." category=".." description=".." included="<int64>"]>
//     <ContentDescription timeZoom="10.0s" .../>      (kinds with a text, in bit order)
//     <RecordElement .../>                            (one per stored record)
//     <Unclaimed .../>                                (kept until the document is rebuilt)
//   </Harvelin>
//
// Failures:
//   - loadFromString: a malformed text throws XmlParseError; a root "releaseVersion" above 7
//     (InvalidXMLException code 10) or a root that is neither the expected name nor
//     "Harvelin"/"Profile" (code 0, "<%e> is unexpected in this context") throws. In every case
//     the profile is left exactly as it was: document, header, flags and records.
//   - Exceptions of a record's readXML propagate; records read before keep their new values.
//   - saveToFile (inherited) replaces the file atomically and throws IOException on failure.
//
// Threads: main thread only; the profile and the records it points to are not locked.
// Lifetime: registered records must outlive their registration (or be removed with removeItem).

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/ProfileContentKinds.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Profile : public LoadableFromXML
{
public:
    /// One registry entry. `included`: the document holds an element of this name. `item` is null
    /// for an element of the document that no registered record claims.
    struct Entry
    {
        LoadableFromXML* item = nullptr; // not owned
        bool included = false;
    };
    /// Element name -> entry, in byte-wise order of the names.
    using ItemMap = std::map<std::string, Entry>;

    /// The root element name of every profile file.
    static constexpr const char* rootElementName = "Harvelin";
    /// The other root name accepted when loading (the element a settings schema embeds).
    static constexpr const char* alternativeRootName = "Profile";

    /// No document, empty header, empty registry. With `applyOnLoad`, reading the profile
    /// (loadFromString, readXML) also applies it to the registered records.
    explicit Profile(bool applyOnLoad = false);
    /// Copies the header and the registry (items and included flags); with `withDocument` also a
    /// deep copy of the document (none when `other` has none), otherwise no document. The copy's
    /// applyOnLoad is false.
    Profile(const Profile& other, bool withDocument = true);
    /// The header, the registry and always the document (deep copy, or none); applyOnLoad keeps
    /// its value. Self-assignment changes nothing.
    Profile& operator=(const Profile& other);
    ~Profile() override;

    // ---- registry ----
    /// Registers `item` under its getElementName(); an empty name (or null) is ignored. A new
    /// entry starts not included; an existing entry keeps its included flag and now points to
    /// `item` (the last registration wins).
    void addItem(LoadableFromXML* item);
    /// Removes the entry of the item's element name when it points to this very item.
    void removeItem(LoadableFromXML* item);
    /// The entry's included flag; false when there is no entry.
    bool isIncluded(const std::string& elementName) const;
    const ItemMap& items() const { return m_items; }

    // ---- reading ----
    /// readProfile(element, applyOnLoad).
    void readXML(const XmlElement& element) override;
    /// Takes `element` as the document (a copy of it, unless it is already this document's root),
    /// reads the header from its root (giving the root empty "name", "tag", "category",
    /// "description" and "included" attributes when missing), marks exactly the root's child
    /// elements as included (creating item-less entries for unclaimed ones) and, with `apply`,
    /// lets the registered records read their elements.
    void readProfile(const XmlElement& element, bool apply);
    /// Parses `text` (`length` bytes, or up to its zero byte when 0) and reads it as the profile's
    /// document (readProfile with applyOnLoad). The root must be named `expectedRootName` when
    /// given, else "Harvelin" or "Profile". A null or empty text answers false and changes
    /// nothing. Throws as described at the top, leaving the profile unchanged.
    bool loadFromString(const char* text, const char* expectedRootName = nullptr, std::size_t length = 0) override;

    // ---- applying ----
    /// Sets LoadableFromXML::loadedReleaseVersion to the document's "releaseVersion" (0 when
    /// absent), then lets every registered record that is included (or every one, with `all`)
    /// read the root's first child of its name, in key order. A missing element leaves the record
    /// untouched. Nothing without a document.
    void applyItems(bool all);
    /// Lets each of this profile's records whose name is an included entry of `other` read the
    /// first child of that name of other's root, or an empty element when there is none.
    /// Nothing when `other` has no document.
    void applyItemsFrom(const Profile& other);

    // ---- storing ----
    /// Creates a fresh document with root "Harvelin" when there is none or `rebuild` is set, then
    /// writeItems(root, all).
    void storeItems(bool all, bool rebuild);
    /// For every registered record in key order that is included (or every one, with `all`) and
    /// answers true to isWritable: removes root's first child of its name, appends a new one and
    /// lets the record write into it. Rewritten records therefore move behind the elements that
    /// were not rewritten.
    void writeItems(XmlElement root, bool all);
    /// When there is a document and `element` is not its root and has no child nodes: copies the
    /// root's attributes and child nodes into `element`; otherwise writes nothing. saveToString and
    /// saveToFile thus write the document under a fresh "Harvelin" root.
    void writeXML(XmlElement element) override;
    /// Puts the header onto the document's root (with `withVersion` first releaseVersion 7 and
    /// build 10106; then name, tag, category, description each when not empty; included when not 0;
    /// the "ContentDescription" child) and replaces `out` by the whole document's text. Without a
    /// document, nothing happens and `out` keeps its text.
    void writeHeader(std::string& out, bool withVersion);

    /// "Harvelin".
    std::string getElementName() const override;

    // ---- copying elements ----
    /// Copies `source` into `target` (with `asChild`, into a new child of `target` with the
    /// source's name): attributes got or created and set, child elements copied recursively,
    /// comments kept as comments, texts trimmed of blanks, tabs, CR and LF and appended (texts
    /// that meet join into one).
    static void copyElement(const XmlElement& source, XmlElement target, bool asChild);
    /// Copies the element of `source`'s document addressed by `path` (element names joined by
    /// ".", below the root) into the same place of this document, replacing the first element of
    /// that name there. Creates this document (root named like the source's) and the intermediate
    /// elements as needed. False when `source` has no document or no such element.
    bool copyElementFrom(const Profile& source, const std::string& path);

    // ---- document ----
    bool hasDocument() const { return m_document != nullptr; }
    /// The document, or null when the profile has none.
    XmlDocument* document() { return m_document.get(); }
    const XmlDocument* document() const { return m_document.get(); }
    /// The document's root, or a null element when there is no document.
    XmlElement rootElement() const;
    bool applyOnLoad() const { return m_applyOnLoad; }

    // ---- header ----
    std::string name;                             ///< "name" of the root as stored
    std::string displayName;                      ///< name translated (content-name table)
    std::string category;                         ///< "category", display form
    std::string description;                      ///< "description", display form
    std::string tag;                              ///< "tag": identifier of the content (UUID text)
    long long includedContent = 0;                ///< "included": mask of content kinds (64 bits)
    std::vector<std::string> contentDescriptions; ///< one text per content kind (18 once read)

private:
    void copyHeaderAndRegistry(const Profile& other);

    std::unique_ptr<XmlDocument> m_document;
    ItemMap m_items;
    bool m_applyOnLoad = false;
};
