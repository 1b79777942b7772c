/*
 * Builds web page addresses and a feedback mailto link from a site and a mail address. Read takes
 * both from the settings store and keeps the struct's defaults for any that are missing. Each page
 * joins the site, stripped of trailing slashes, with a fixed path, so a stored site with or
 * without a final slash gives the same address.
 */
#include "THelpLinks.h"

#include "PlenmarkVersion.h"
#include "TReg.h"

#include <QUrl>
#include <QUrlQuery>

namespace
{
const QString LinksSection = QStringLiteral("LINKS");
const QString WebSiteValue = QStringLiteral("WEBSITE");
const QString FeedbackValue = QStringLiteral("FEEDBACKMAIL");
const QString ProductsPath = QStringLiteral("/products/drives/industrial-ac-drives");
const QString SoftwarePath =
    QStringLiteral("/products/drives/industrial-ac-drives/industrial-software-tools");

QString withoutTrailingSlash(QString url)
{
    // This loops, so a site ending in "//" loses both slashes. An all-slash value becomes empty,
    // and the page is then the bare path.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
} // namespace

THelpLinks THelpLinks::Read(const TReg &store)
{
    THelpLinks links;
    // The value is trimmed first, so a whitespace-only entry counts as missing and the default
    // stays.
    const QString site = store.ReadString(LinksSection, WebSiteValue, QString()).trimmed();
    if (!site.isEmpty()) links.WebSite = site;
    const QString address = store.ReadString(LinksSection, FeedbackValue, QString()).trimmed();
    if (!address.isEmpty()) links.FeedbackAddress = address;
    return links;
}

QString THelpLinks::HomePage() const
{
    return withoutTrailingSlash(WebSite) + QLatin1Char('/');
}

QString THelpLinks::ProductsPage() const
{
    return withoutTrailingSlash(WebSite) + ProductsPath;
}

QString THelpLinks::SoftwarePage() const
{
    return withoutTrailingSlash(WebSite) + SoftwarePath;
}

QString THelpLinks::FeedbackSubject()
{
    return QStringLiteral("Report: Korvane Plenmark - Industrial Version: ") + QLatin1String(PlenmarkVersion);
}

QString THelpLinks::FeedbackBody()
{
    return QStringLiteral(
        "Enter your comments, suggestions or bug findings below, thank you for your feedback.");
}

QString THelpLinks::FeedbackMailto() const
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(FeedbackAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), FeedbackSubject());
    query.addQueryItem(QStringLiteral("body"), FeedbackBody());
    url.setQuery(query);
    // FullyEncoded percent-encodes spaces and other reserved characters in the subject and body,
    // so the link stays one valid URL.
    return url.toString(QUrl::FullyEncoded);
}
