#pragma once
// SettingsSchema: a settings profile -- a named, stored set of settings that the user applies in
// one step -- kept by name in the settings-schema table (element "SettingsSchemaTable", entries
// "SettingsSchema"; the table stores the name). The settings themselves are in the embedded
// profile; `includedContent` says which kinds of settings it holds (bit n: content kind n of
// ProfileContentKinds, 0 to 17).
//
// XML of the "SettingsSchema" element, in writing order (the table writes "name" first):
//   "readOnly", "isDefault"    read when present and not empty (true exactly for "true", otherwise
//                              kept); always written
//   "isVisible"                read when present and not empty; always written. A table takes a
//                              schema only while it is visible.
//   "type"                     0..2; empty or out of range reads as 0 (absent: 0, kept in merge mode)
//   "included"                 the content mask, read when present and not empty; always written
//   "category", "description"  read into the stored forms (absent = empty); the shown forms are
//                              their translations. Written from the shown forms when not empty.
//   "tag"                      read when present and not empty; always written (possibly empty)
//   child "Profile"            the embedded profile's document (a missing child gives an empty one)
//   child "ContentDescription" the content texts (written only when one is not empty)
// Attributes and children the record does not know are kept and written back (RetainedElement).
//
// Threads: main thread only (reading consults the string table).

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/RetainedElement.h"

#include <string>
#include <vector>

class SettingsSchema : public LoadableFromXML
{
public:
    static constexpr const char* tableElementName = "SettingsSchemaTable";
    static constexpr const char* entryElementName = "SettingsSchema";

    SettingsSchema();
    /// A schema made from a loaded settings profile file: the shown category and description, the
    /// content mask, the content texts and the tag come from the file's header, the settings from
    /// its document. The stored category and description stay empty.
    explicit SettingsSchema(const Profile& loaded);
    SettingsSchema(const SettingsSchema&) = default;
    SettingsSchema& operator=(const SettingsSchema&) = default;
    ~SettingsSchema() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// Translates the shown texts again in the current language; an empty stored form leaves its
    /// shown form as it is.
    void translateTexts();
    /// The shown category, or, when it is empty, the kinds of settings the schema holds
    /// (describeContentKinds): the profile lists group schemas by it.
    std::string getCategoryOrContent() const;
    /// The shown description up to its first tab, line feed or carriage return.
    std::string getDescriptionFirstLine() const;
    /// The stored description of content kind `kind` when its bit is set; otherwise empty.
    std::string getContentDescription(int kind) const;
    /// Copies `name`, the shown category and description, the tag, the content mask and the content
    /// texts into the header of the embedded profile, and onto its document (an empty one is made
    /// when there is none), so that saving the profile writes a file importable on its own.
    void fillProfileHeader(const std::string& name);
    /// A table takes the schema only while it is visible.
    bool isAdmittedToSchemaTable() const { return isVisible; }

    // ---- capturing and applying ----
    // Capture and apply go through one registration path: the application hands every record of
    // a content kind to registerForCapture (the record joins the schema's own profile and
    // describes itself) or to registerForApply (the record joins the temporary profile the
    // schema is applied from). Kinds whose bit is not set are refused.

    /// No content: the mask becomes 0 and the content texts are emptied (size 0).
    void clearContent();
    /// Makes `contentDescriptions` contentKindCount entries long, keeping existing entries.
    void resizeContentDescriptions();
    /// When the bit of `kind` is set: the record describes itself into contentDescriptions[kind]
    /// and is registered with the schema's own profile; true. Otherwise false and nothing changes.
    bool registerForCapture(int kind, LoadableFromXML* record);
    /// When `target` is given and the bit of `kind` is set: registers the record with `target`;
    /// true. Otherwise false.
    bool registerForApply(int kind, LoadableFromXML* record, Profile* target) const;
    /// `target`, or the schema's own profile when none is given.
    Profile& registrationTarget(Profile* target);
    /// The embedded profile becomes empty: no document, no records, empty header.
    void resetProfile();
    /// Stores every record registered with the embedded profile into a fresh document, then lets
    /// the profile forget the records (they are live objects). When `previous` (the schema's text
    /// before the capture) is given and the schema's text is unchanged, the tag stays; otherwise
    /// the tag becomes a new UUID text.
    void storeCapturedProfile(const std::string* previous);
    /// The schema as text, the form storeCapturedProfile compares (no version, no root name).
    std::string capturedText();

    /// A schema the user cannot change, rename or delete.
    bool readOnly = false;
    /// A built-in schema (from the built-in defaults; never written to the user's file).
    bool isDefault = false;
    /// Shown in the schema lists.
    bool isVisible = true;
    /// 0 ordinary; 1 applying it also re-lays out the docks and the current view; 2 applying it
    /// first resets the options to their defaults.
    int type = 0;
    /// Bit mask of the content kinds the schema holds (bits 0 to 17).
    long long includedContent = 0;
    /// Category as shown (translated).
    std::string category;
    /// Description as shown (translated).
    std::string description;
    /// Category as stored.
    std::string categorySource;
    /// Description as stored.
    std::string descriptionSource;
    /// Identifier of the captured content (a UUID text); empty for none.
    std::string tag;
    /// One short text per content kind, describing the captured value (contentKindCount entries).
    std::vector<std::string> contentDescriptions;
    /// The settings the schema brings (not applied when read).
    Profile profile{false};
    /// What the element held beyond the above.
    RetainedElement retained;

private:
    /// The profile takes an empty "Profile" element as its document.
    void readEmptyProfile();
};
