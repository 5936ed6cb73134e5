#pragma once

#include <functional>

#include "platform/db/DataSet.h"

namespace common {

// A window's own step around one event of a shared table while the guard lives; the table's handler alone again
// when it ends. The step is handed the table's handler (empty when it has none) to run where it belongs: the
// CAT window's check of its report after the report's edit rule held the employee, the absence window seeing
// the CAT window's posts after their own handler.
class EventoEncadeado {
public:
    using Passo = std::function<void(db::DataSet& ds, const db::DataSet::Event& proprio)>;

    EventoEncadeado(db::DataSet::Event& evento, Passo passo);
    ~EventoEncadeado();
    EventoEncadeado(const EventoEncadeado&) = delete;
    EventoEncadeado& operator=(const EventoEncadeado&) = delete;

private:
    db::DataSet::Event& evento_;
    db::DataSet::Event anterior_;
};

}  // namespace common
