/*
 * Builds what a band holds: its one child band and its labels and fields. It also finds a control
 * by name, case-insensitively, first in this band and then down its chain of children.
 */
#include "platform/report/Band.h"

namespace report {

Band& Band::AddChild(const QString& name, double heightMm) {
    // A second call replaces the earlier child, destroying it with its controls.
    child_ = std::make_unique<Band>(BandType::Child, name, heightMm);
    return *child_;
}

Label& Band::AddLabel(const QString& name, QRectF boxMm, const QString& caption) {
    return Add<Label>(name, boxMm, caption);
}

DBText& Band::AddField(const QString& name, QRectF boxMm, db::DataSet& dataSet, const QString& field) {
    return Add<DBText>(name, boxMm, &dataSet, field);
}

Control* Band::FindControl(const QString& name) const {
    for (const auto& c : controls_)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return child_ ? child_->FindControl(name) : nullptr;
}

}  // namespace report
