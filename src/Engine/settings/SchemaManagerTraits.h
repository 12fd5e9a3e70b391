#pragma once
// The policy tags of the schema tables and what a table asks of its record type.
//
// Category policy: IsCategorized or IsNotCategorized. It changes nothing in the table itself; it
// selects whether editors list the entries under category headers, and only categorised tables
// offer SchemaManager::categoryName.
// Name policy: TranslateNames, the only one: built-in names are shown through the content-name
// translation of the string table.
//
// A record type T of a table provides:
//   - default construction, copy construction and copy assignment;
//   - readXML / writeXML of its own element (LoadableFromXML);
//   - the bool members readOnly and isDefault;
//   - optionally `bool isAdmittedToSchemaTable() const`: a record answering false is dropped when
//     a table reads it (types with a visibility flag answer that flag); without it every record is
//     admitted;
//   - for categorised tables the std::string member `category` (the shown, translated category);
//   - optionally `clearContent()`: the empty fallback entry a table makes when it read none is
//     cleared with it (a settings schema then holds no kinds of settings);
//   - optionally `translateTexts()` or `retranslate()`, which re-derives the record's shown texts
//     in the current language (called by SchemaManager::retranslateNames);
//   - its table element name and its entry element name, through SchemaRecordElementNames<T>:
//     by default the static members T::tableElementName and T::entryElementName.

#include <string>

/// Category policy: entries are listed under category headers.
struct IsCategorized
{
};
/// Category policy: entries are listed flat, by display name.
struct IsNotCategorized
{
};
/// Name policy: built-in names are shown translated.
struct TranslateNames
{
};

/// The two XML element names of a record type's table.
template <class T>
struct SchemaRecordElementNames
{
    static std::string table() { return T::tableElementName; }
    static std::string entry() { return T::entryElementName; }
};

namespace SchemaRecordTraits {

/// The admission test applied after a record has read its element.
template <class T>
bool admits(const T& record)
{
    if constexpr (requires { record.isAdmittedToSchemaTable(); })
        return record.isAdmittedToSchemaTable();
    else
        return true;
}

/// Empties the fallback entry's content, when its type has any.
template <class T>
void clearContent(T& record)
{
    if constexpr (requires { record.clearContent(); })
        record.clearContent();
}

/// Lets the record re-derive its shown texts in the current language, when its type can.
template <class T>
void retranslate(T& record)
{
    if constexpr (requires { record.translateTexts(); })
        record.translateTexts();
    else if constexpr (requires { record.retranslate(); })
        record.retranslate();
}

} // namespace SchemaRecordTraits
