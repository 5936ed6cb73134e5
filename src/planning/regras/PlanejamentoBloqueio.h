#pragma once

namespace db {
class DataSet;
}

namespace common {
class Sessao;
}

namespace planning {

// Before any change of an occupational planning: a locked planning (PlanejOcupBloq "0") of the workplace
// being planned (`posto` other than 0: that workplace of the company the main window's workplaces belong to) or of the
// company itself (`posto` 0: its `cliAdAdm` row), as stored now, ends the operation with its message; so does a planning past its validity
// while the open planning wizard says so and the system parameters forbid changing it.
void VerificaPlanejBloq(common::Sessao& sessao, int posto, const db::DataSet& cliAdAdm);

}  // namespace planning
