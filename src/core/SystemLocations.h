#pragma once
// Small questions about the machine and the running program: the data and user folders, the
// program's own folder, the user's name, installed memory and the user's date formats.
//
// Folder texts use forward slashes; a folder the platform does not report is the empty text.
//
// Thread contract: the folder and date queries keep no state and may be called from any thread.
// The bundle path is written once by the application object before other threads exist and only
// read afterwards; isMacOS11OrLater caches its answer (two racing first calls store the same value).

#include <QDate>
#include <QString>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// The writable application-data folder with a trailing "/"; empty when the platform reports none.
QString appDataFolder();

// The user's documents, pictures and movies folders (XDG user folders), no trailing slash.
QString documentsFolder();
std::string documentsFolderStd();
QString picturesFolder();
std::string picturesFolderStd();
QString moviesFolder();

// The system's applications folder, the fixed text "/Applications". Nothing is written inside it.
QString applicationsFolder();

// The application's own folder (the executable's folder on Linux), recorded by the application
// object at start-up. Empty before setBundlePath. Nothing of the program's output is written there.
void setBundlePath(const QString& path);
QString bundlePath();

// The environment variable "USER" (local 8-bit encoding); empty when not set.
QString userName();

// The run of ASCII digits at the very start of the text, read as a base-10 int. No value when the
// text does not start with a digit; a present 0 when the run does not fit into an int.
std::optional<int> leadingNumber(const QString& text);

// Installed memory in bytes; 0 when it cannot be read.
uint64_t physicalMemoryBytes();

// Whether the system offers the current desktop generation's look and interfaces. Asked once per
// process and cached. Always true on Linux (see SystemLocations.cpp).
bool isMacOS11OrLater();

// The date in the system locale's long format.
QString formatSystemLongDate(QDate date);

// The date part of the broken-down time in the user's default locale ("%x").
std::string formatLocalDate(const std::tm& time);

// The address of a process-wide word that is zero and never written; the views' drawing context
// stores it as its native handle.
void* sharedNullHandle();
