#pragma once

#include <QString>

namespace reports {

// Stored numbers as the documents print them, in the masks of the edits that took them. Nothing stored prints
// nothing.

// The CNAE class in "9999-9" and, when the company has one, its sub-class after a slash ("2511-0/01").
QString CNAEImpresso(const QString& classe, const QString& subclasse = {});

// The social-security number in "999.99999.99-9"; a value that is not eleven digits (typed elsewhere or by
// an older program) prints as stored.
QString NITImpresso(const QString& nit);

// The CBO occupation in "9999-99" ("7825-10"); a value that is not six digits prints as stored.
QString CBOImpresso(const QString& cbo);

}  // namespace reports
