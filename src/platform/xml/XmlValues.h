#pragma once
// Text form of typed attribute values, shared by every XML-persisted record.
//
// Numbers are always written and read with "." as the decimal point and without grouping,
// whatever the process or Qt default locale is: formatting and parsing never consult the locale,
// so these functions are safe on any thread (the element they touch must belong to that thread).
//
// Writers take the attribute (get or create it on the element first) or the element and a name.
//   int, unsigned, long long, unsigned long long, long, unsigned long: decimal ("-12", "42")
//   bool: "true" or "false"
//   double: fixed with 15 decimals, float: the value widened to double, fixed with 6 decimals;
//     then trailing "0"s after the point are removed while one digit remains after it:
//     2.5 -> "2.5", 3.0 -> "3.0", 0.1 -> "0.1", -0.25 -> "-0.25", 1e-7f -> "0.0".
//     Non-finite values (inf, nan) have no written form: the writers leave the attribute as it
//     was (the element forms create none), and formatDouble/formatFloat answer an empty text.
//
// Readers take the target by reference:
//   - an absent (null) attribute answers false and leaves the target unchanged;
//   - a present attribute with an empty value answers true and leaves the target unchanged;
//   - otherwise the text is converted, the target assigned and true answered.
//   Conversions take the leading number of the text as the C library does (blanks before it are
//   skipped, text after it is ignored, no number gives 0): int as atoi (clamped to the int range),
//   unsigned as strtoul kept in 32 bits (so "-1" gives 4294967295), 64-bit and long types as
//   strtoll/strtoull/strtol, double as strtod, float as atof narrowed to float; bool is true only
//   for exactly "true" ("True" and "1" give false).
//   A double or float text whose number is not finite ("inf", "nan", "Infinity", "1e400", a
//   float beyond +-3.4e38) is refused like a value out of range: true, target unchanged.
//   String readers answer false and leave the target unchanged for an absent or empty attribute.

#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlElement.h"

#include <QString>

#include <string>
#include <string_view>

// ---- writers on an attribute ----
void setXmlInt(XmlAttribute attribute, int value);
void setXmlUnsigned(XmlAttribute attribute, unsigned int value);
void setXmlInt64(XmlAttribute attribute, long long value);
void setXmlUInt64(XmlAttribute attribute, unsigned long long value);
void setXmlLong(XmlAttribute attribute, long value);
void setXmlULong(XmlAttribute attribute, unsigned long value);
void setXmlBool(XmlAttribute attribute, bool value);
void setXmlDouble(XmlAttribute attribute, double value);
void setXmlFloat(XmlAttribute attribute, float value);

// ---- the same on an element's attribute of that name (got or created) ----
void setXmlInt(XmlElement element, std::string_view name, int value);
void setXmlUnsigned(XmlElement element, std::string_view name, unsigned int value);
void setXmlInt64(XmlElement element, std::string_view name, long long value);
void setXmlUInt64(XmlElement element, std::string_view name, unsigned long long value);
void setXmlLong(XmlElement element, std::string_view name, long value);
void setXmlULong(XmlElement element, std::string_view name, unsigned long value);
void setXmlBool(XmlElement element, std::string_view name, bool value);
void setXmlDouble(XmlElement element, std::string_view name, double value);
void setXmlFloat(XmlElement element, std::string_view name, float value);
void setXmlString(XmlElement element, std::string_view name, std::string_view value);

/// Sets the attribute to "true" only when the flag is set; otherwise writes nothing.
void setXmlTrueIfSet(XmlElement element, std::string_view name, bool flag);
/// Sets the attribute to the text only when the text is not empty; otherwise writes nothing.
void setXmlStringIfNotEmpty(XmlElement element, std::string_view name, std::string_view text);
/// Writes the attributes "cx" and "cy" in decimal.
void setXmlSize(XmlElement element, long cx, long cy);

// ---- readers on an attribute ----
bool getXmlInt(int& target, const XmlAttribute& attribute);
bool getXmlUnsigned(unsigned int& target, const XmlAttribute& attribute);
bool getXmlInt64(long long& target, const XmlAttribute& attribute);
bool getXmlUInt64(unsigned long long& target, const XmlAttribute& attribute);
bool getXmlLong(long& target, const XmlAttribute& attribute);
bool getXmlBool(bool& target, const XmlAttribute& attribute);
bool getXmlDouble(double& target, const XmlAttribute& attribute);
bool getXmlFloat(float& target, const XmlAttribute& attribute);
bool getXmlNonEmptyString(std::string& target, const XmlAttribute& attribute);
bool getXmlQString(QString& target, const XmlAttribute& attribute);

// ---- the same on an element's attribute of that name ----
bool getXmlInt(int& target, const XmlElement& element, std::string_view name);
bool getXmlUnsigned(unsigned int& target, const XmlElement& element, std::string_view name);
bool getXmlInt64(long long& target, const XmlElement& element, std::string_view name);
bool getXmlUInt64(unsigned long long& target, const XmlElement& element, std::string_view name);
bool getXmlLong(long& target, const XmlElement& element, std::string_view name);
bool getXmlBool(bool& target, const XmlElement& element, std::string_view name);
bool getXmlDouble(double& target, const XmlElement& element, std::string_view name);
bool getXmlFloat(float& target, const XmlElement& element, std::string_view name);
bool getXmlNonEmptyString(std::string& target, const XmlElement& element, std::string_view name);
bool getXmlQString(QString& target, const XmlElement& element, std::string_view name);

/// Reads "cx" and "cy"; each is assigned only when its attribute is present and not empty.
void getXmlSize(const XmlElement& element, long& cx, long& cy);

namespace XmlValues {
/// The written forms, for callers that need the text itself.
std::string formatDouble(double value);
std::string formatFloat(float value);
/// The read conversions on a bare text (see above). parseDouble is strtod's conversion itself:
/// it answers infinities and NaN; the attribute readers refuse them.
int parseInt(std::string_view text);
double parseDouble(std::string_view text);
/// True when the whole text (blanks around it aside) is a number no setting may hold: "inf",
/// "nan", "1e400" and their spellings. Other texts, "Information" among them, answer false.
bool isNonFiniteNumber(std::string_view text);
} // namespace XmlValues
