// The maker's web addresses and the feedback mail address: settings of section "LINKS" with our
// defaults, so that a reseller can point them elsewhere without a new build.
#pragma once

#include <QString>

class TReg;

struct THelpLinks {
    QString WebSite = QStringLiteral("https://www.korvane.com");
    QString FeedbackAddress = QStringLiteral("plenmark-feedback@korvane.com");

    // The stored addresses; an empty or missing value keeps the default.
    static THelpLinks Read(const TReg &store);

    QString HomePage() const;     // "Visit us on the web", the start screen's address
    QString ProductsPage() const; // "Korvane Industrial Products"
    QString SoftwarePage() const; // "Korvane Software Tools"
    static QString FeedbackSubject();
    static QString FeedbackBody();
    // The feedback link's target: mailto with the subject and the body.
    QString FeedbackMailto() const;
};
