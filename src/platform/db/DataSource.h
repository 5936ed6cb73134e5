#pragma once

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

#include "platform/db/DataSet.h"

namespace db {

// Binds controls (and detail datasets) to a dataset. A control subscribes to the signals:
//   stateChanged()          the dataset's State changed (opened, closed, edit, insert, browse)
//   dataChanged()           the rows or the current position changed (scroll, open, refresh, post,
//                           delete, filter, range): grids re-read, edits reload their value
//   recordChanged(field)    one value of the current row changed (field null: the whole row)
//   updateData()            Post is about to run: edits write their pending text into their fields
// The dataset does not own its data sources; either may be destroyed first.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::DataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    db::DataSet* DataSet() const { return ds_; }
    void SetDataSet(db::DataSet* dataSet);
    DataSetState State() const { return ds_ ? ds_->State() : dsInactive; }
    // AutoEdit: typing into a control puts the dataset in edit; Edit() is what controls call for it.
    bool AutoEdit = true;
    bool Enabled = true;
    void Edit();

    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&, Field* field)> OnDataChange;  // field null: scroll or whole row
    std::function<void(DataSource&)> OnUpdateData;

    enum class Event { State, Data, Record, Update };  // what the dataset reports (internal)
    // Detail datasets and queries follow their master through links, notified before the controls.
    using Link = std::function<void(Event, Field*)>;
    void addLink(const void* owner, Link link);
    void removeLink(const void* owner);

signals:
    void stateChanged();
    void dataChanged();
    void recordChanged(db::Field* field);
    void updateData();

private:
    friend class DataSet;
    friend struct DataSetPrivate;
    void notify(Event event, Field* field = nullptr);
    void detachQuietly();

    db::DataSet* ds_ = nullptr;
    std::vector<std::pair<const void*, Link>> links_;
};

}  // namespace db
