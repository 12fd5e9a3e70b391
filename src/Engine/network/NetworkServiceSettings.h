#pragma once
// The addresses of the outside services the program talks to, and the tool service's access
// token. Each is a QSettings value (group "NetworkServices") with a built-in default, so that a
// test or an installation can point the program at other hosts.
//
// Threads: any (QSettings is reentrant; each call makes its own object).

#include <QString>

namespace NetworkServiceSettings {

/// Base address of the GitHub REST API, without a trailing slash ("GitHubApi").
QString gitHubApi();
/// The tool-information service ("ToolService").
QString toolService();
/// The tool-information service's access token ("ToolServiceToken"). Never log it.
QString toolServiceToken();
/// The version service; a GET of it answers with "<version>...</version>" ("VersionService").
QString versionService();
/// The web site the new-version dialog links to ("WebSite").
QString webSite();
/// The support web page; empty: the caller's own (translated) address ("SupportPage").
QString supportPage();
/// The support-request endpoint; a multipart POST of the support form goes there ("SupportService").
QString supportService();
/// The key the support form signs its text fields with; the support server knows the same key
/// ("SupportRequestKey"). Never log it.
QString supportRequestKey();
/// The support mail address offered when a request cannot be sent ("SupportMail").
QString supportMail();
/// Base URL of the sample media ("SampleBaseUrl"); by default the file URL of the samples installed
/// with the program (<program folder>/../share/lumarel/samples/).
QString sampleBaseUrl();
/// Where the piano SoundFont is downloaded from ("SoundFontUrl"), and the size in bytes and
/// lowercase SHA-256 the downloaded file must have ("SoundFontSize", "SoundFontSha256").
QString soundFontUrl();
qint64 soundFontSize();
QString soundFontSha256();
/// The most bytes a download may bring when its size is not known beforehand ("DownloadLimitBytes",
/// default 512 MiB: well above the piano SoundFont and the outside tools).
qint64 downloadLimitBytes();
/// Seconds without any data after which a download fails ("DownloadStallSeconds", default 30).
int downloadStallSeconds();

} // namespace NetworkServiceSettings
