#pragma once
// The content hash of a schema record: the SHA-256 digest (32 bytes) of the record's XML text as
// saveToString writes it without version attributes, root override or "name" attribute. Two
// records with equal settings, category, description and flags hash alike whatever their names,
// so an importer recognises a profile it already holds under another name.
//
// Threads: main thread only, like the records.

#include <QByteArray>

class LoadableFromXML;

/// Writes `record` (a throw-away copy: writing is not const in the record base) and hashes the text.
QByteArray schemaContentHash(LoadableFromXML& record);
