#include "platform/db/DataSource.h"

#include <algorithm>

namespace db {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(db::DataSet* dataSet, QObject* parent) : QObject(parent) { SetDataSet(dataSet); }

// A data source that goes away only leaves its dataset: re-reading detail datasets or firing their events
// now would run handlers whose objects may already be gone (a form's members die in reverse order).
DataSource::~DataSource() { detachQuietly(); }

void DataSource::Edit() {
    if (AutoEdit && ds_ && ds_->State() == dsBrowse)
        ds_->Edit();
}

void DataSource::addLink(const void* owner, Link link) {
    removeLink(owner);
    links_.emplace_back(owner, std::move(link));
}

void DataSource::removeLink(const void* owner) {
    links_.erase(std::remove_if(links_.begin(), links_.end(), [&](const auto& l) { return l.first == owner; }),
                 links_.end());
}

void DataSource::notify(Event event, Field* field) {
    if (!Enabled)
        return;
    // A link may remove itself (a detail re-linked by a handler), so walk a copy.
    const auto links = links_;
    for (const auto& l : links)
        l.second(event, field);
    switch (event) {
    case Event::State:
        emit stateChanged();
        if (OnStateChange)
            OnStateChange(*this);
        break;
    case Event::Data:
        emit dataChanged();
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case Event::Record:
        emit recordChanged(field);
        if (OnDataChange)
            OnDataChange(*this, field);
        break;
    case Event::Update:
        emit updateData();
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    }
}

}  // namespace db
