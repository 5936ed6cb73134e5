#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace os {

// The program hands stored texts (a company's web site, an e-mail address) to the desktop. Only these
// open: an http or https URL, a bare host such as "www.empresa.com.br" (taken as http, with an optional
// port and path), or "mailto:" with one plain address. Anything else (another scheme, user names or
// passwords inside a web address, mailto headers such as attachments, blanks or control characters)
// gives no URL.
std::optional<QUrl> safeShellUrl(const QString& text);

// How a checked URL reaches the desktop; tests pass their own so that no browser opens.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener desktopOpener();

// Opens the text when safeShellUrl accepts it; false when it is refused or the opener fails.
bool openUrl(const QString& text, const UrlOpener& opener = desktopOpener());

} // namespace os
