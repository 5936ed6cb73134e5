/*
 * Puts a step in place of a dataset event and hands that step the handler it replaced; destruction
 * puts the handler back.
 */
#include "common/EventoEncadeado.h"

#include <utility>

namespace common {

EventoEncadeado::EventoEncadeado(db::DataSet::Event& evento, Passo passo) : evento_(evento), anterior_(evento) {
    // The lambda holds its own copy of the old handler, so each event call still reaches it.
    evento_ = [anterior = anterior_, passo = std::move(passo)](db::DataSet& ds) { passo(ds, anterior); };
}

EventoEncadeado::~EventoEncadeado() { evento_ = anterior_; }

}  // namespace common
