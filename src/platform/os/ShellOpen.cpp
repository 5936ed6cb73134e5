#include "platform/os/ShellOpen.h"

#include "platform/os/DesktopHandler.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace os {

namespace {

bool hasBlankOrControl(const QString& s) {
    for (const QChar c : s)
        if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return true;
    return false;
}

// A DNS-style host name with at least two labels; letters beyond ASCII are allowed (IDN).
bool isHostName(const QString& host) {
    const QStringList labels = host.split('.');
    if (labels.size() < 2)
        return false;
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith('-') || label.endsWith('-'))
            return false;
        for (const QChar c : label)
            if (!c.isLetterOrNumber() && c != '-')
                return false;
    }
    return true;
}

std::optional<QUrl> webUrl(const QString& text) {
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    url.setScheme(scheme);
    return url;
}

std::optional<QUrl> mailUrl(const QString& address) {
    // One plain address: the local part of RFC 5322's dot-atom, a host name for the domain. Query
    // headers (subject, body, attach) are refused: a stored text must not choose what a mail client does.
    static const QRegularExpression local(QStringLiteral(R"(^[A-Za-z0-9!#$%&'*+=^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+=^_`{|}~-]+)*$)"));
    const qsizetype at = address.lastIndexOf('@');
    if (at <= 0 || address.indexOf('@') != at)
        return std::nullopt;
    const QString user = address.left(at);
    const QString domain = address.mid(at + 1);
    if (!local.match(user).hasMatch() || !isHostName(domain))
        return std::nullopt;
    QUrl url;
    url.setScheme("mailto");
    url.setPath(address);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace

std::optional<QUrl> safeShellUrl(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || hasBlankOrControl(t))
        return std::nullopt;

    static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    static const QRegularExpression hostPort(QStringLiteral("^[^:/?#]+:[0-9]+([/?#]|$)"));
    const auto schemeMatch = schemeRe.match(t);
    if (schemeMatch.hasMatch() && !hostPort.match(t).hasMatch()) {
        const QString scheme = schemeMatch.captured(1).toLower();
        if (scheme == "http" || scheme == "https")
            return webUrl(t);
        if (scheme == "mailto")
            return mailUrl(t.mid(schemeMatch.capturedLength()));
        return std::nullopt;
    }

    // A bare host, optionally with port and path: taken as http.
    static const QRegularExpression bare(QStringLiteral("^([^:/?#]+)(:[0-9]{1,5})?([/?#].*)?$"));
    const auto m = bare.match(t);
    if (!m.hasMatch() || !isHostName(m.captured(1)))
        return std::nullopt;
    return webUrl(QStringLiteral("http://") + t);
}

UrlOpener desktopOpener() {
    return onlyWithHandler([](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

bool openUrl(const QString& text, const UrlOpener& opener) {
    const auto url = safeShellUrl(text);
    if (!url || !opener)
        return false;
    return opener(*url);
}

} // namespace os
